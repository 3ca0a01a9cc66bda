// The photo metadata reader on the bytes of a picture file: the segments it keeps, and the
// caption and date taken read from them through Exiv2. Nothing a file holds may escape as
// an exception; what comes out keeps the reader's promises (a bounded block, a caption on
// one line of valid UTF-8, a date within the calendar), the same each time. And the removal
// of a photo's location: a file it rewrites keeps its picture data byte for byte, is read
// again as a whole head with nothing left to remove, and decodes to the same pixels (or is
// refused by libjpeg alike).
#include <cstdio>
#include <optional>
#include <vector>

#include "fuzz_support.h"
#include "images/jpeg_reader.h"
#include "metadata/location_removal.h"
#include "metadata/metadata_segments.h"
#include "metadata/photo_details.h"
#include "platform/error.h"
#include "platform/text_codec.h"

namespace {

// The bytes as a read-only stream, as the reader gets a file.
class MemoryFile {
public:
    explicit MemoryFile(std::string& bytes)
        : file_(::fmemopen(bytes.empty() ? nullptr : bytes.data(), bytes.size(), "rb")) {}
    ~MemoryFile() {
        if (file_) std::fclose(file_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_;
};

void CheckCaption(const std::string& caption) {
    PM_FUZZ_CHECK(pm::IsValidUtf8(caption));
    PM_FUZZ_CHECK(pm::Utf8Length(caption) <= pm::kMaxPhotoCaption);
    PM_FUZZ_CHECK_EQ(pm::DropControlCharacters(caption), caption);
    PM_FUZZ_CHECK(caption.find_first_of("\t\r\n") == std::string::npos);
    PM_FUZZ_CHECK(caption.empty() || (caption.front() != ' ' && caption.back() != ' '));
}

std::optional<pm::MetadataHead> HeadOf(std::string& bytes) {
    MemoryFile file(bytes);
    return file.get() ? pm::ReadMetadataHead(file.get()) : std::nullopt;
}

// Every row libjpeg decodes from the file, nothing when it refuses it (or the picture is
// too large to decode here).
std::optional<std::vector<std::uint8_t>> Pixels(const std::string& bytes) {
    static const std::filesystem::path source = pm::fuzz::Scratch() / "work" / "photo.jpg";
    pm::fuzz::WriteScratchFile(source, bytes);
    try {
        pm::JpegReader reader(source);
        const pm::PictureSize size = reader.size();
        if (size.width < 1 || size.height < 1 || std::int64_t{size.width} * size.height > 4'000'000)
            return std::nullopt;
        reader.Start();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 3);
        for (int y = 0; y < size.height; ++y)
            reader.ReadRow(pixels.data() + static_cast<std::size_t>(y) * size.width * 3);
        reader.Finish();
        return pixels;
    } catch (const pm::Error&) {
        return std::nullopt;
    }
}

void CheckLocationRemoval(std::string& bytes) {
    const std::optional<pm::MetadataHead> head = HeadOf(bytes);
    if (!head) return;
    const pm::LocationRemoval removal = pm::RemoveLocation(*head);
    PM_FUZZ_CHECK(pm::RemoveLocation(*head).outcome == removal.outcome);
    if (removal.outcome != pm::LocationRemoval::Outcome::Removed) return;
    PM_FUZZ_CHECK(removal.replacements.size() == head->segments.size());
    std::string rewritten = pm::WithReplacedSegments(bytes, *head, removal.replacements);
    const std::optional<pm::MetadataHead> again = HeadOf(rewritten);
    PM_FUZZ_CHECK(again.has_value());
    PM_FUZZ_CHECK(rewritten.substr(again->pictureStart) == bytes.substr(head->pictureStart));
    PM_FUZZ_CHECK(pm::RemoveLocation(*again).outcome == pm::LocationRemoval::Outcome::NothingToRemove);
    PM_FUZZ_CHECK(Pixels(rewritten) == Pixels(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(pm::fuzz::Bytes(data, size));
    if (bytes.empty()) return 0;  // fmemopen takes no empty buffer
    {
        MemoryFile file(bytes);
        if (const auto segments = pm::ReadMetadataSegments(file.get())) {
            PM_FUZZ_CHECK(segments->size() <= pm::kMaxMetadataBytes);
            PM_FUZZ_CHECK(segments->starts_with("\xFF\xD8") && segments->ends_with("\xFF\xD9"));
        }
    }
    pm::PhotoDetails first;
    {
        MemoryFile file(bytes);
        first = pm::ReadPhotoDetails(file.get());
    }
    CheckCaption(first.caption);
    if (first.dateTaken) {
        const pm::DateTaken& d = *first.dateTaken;
        PM_FUZZ_CHECK(d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31);
        PM_FUZZ_CHECK(d.hour <= 23 && d.minute <= 59 && d.second <= 60);
    }
    {
        MemoryFile again(bytes);
        PM_FUZZ_CHECK(pm::ReadPhotoDetails(again.get()) == first);
    }
    CheckLocationRemoval(bytes);
    return 0;
}
