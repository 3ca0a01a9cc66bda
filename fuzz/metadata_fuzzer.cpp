// The photo metadata reader on the bytes of a picture file: the segments it keeps, and the
// caption and date taken read from them through Exiv2. Nothing a file holds may escape as
// an exception; what comes out keeps the reader's promises (a bounded block, a caption on
// one line of valid UTF-8, a date within the calendar), the same each time.
#include <cstdio>

#include "fuzz_support.h"
#include "metadata/metadata_segments.h"
#include "metadata/photo_details.h"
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
    MemoryFile again(bytes);
    PM_FUZZ_CHECK(pm::ReadPhotoDetails(again.get()) == first);
    return 0;
}
