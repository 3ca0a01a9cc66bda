#include "images/picture_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <system_error>

#include "platform/file_handles.h"

namespace pm {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool StartsWith(const Bytes& head, std::initializer_list<int> magic, std::size_t at = 0) {
    if (head.size() < at + magic.size()) return false;
    std::size_t i = at;
    for (int b : magic) {
        if (head[i++] != static_cast<std::uint8_t>(b)) return false;
    }
    return true;
}

bool HasText(const Bytes& head, std::size_t at, const char* text) {
    const std::size_t n = std::strlen(text);
    return head.size() >= at + n && std::memcmp(head.data() + at, text, n) == 0;
}

// The picture formats a file named ".jpg" most often turns out to be.
std::string OtherPictureFormat(const Bytes& head) {
    if (StartsWith(head, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return "PNG";
    if (HasText(head, 0, "GIF87a") || HasText(head, 0, "GIF89a")) return "GIF";
    if (HasText(head, 0, "BM") && StartsWith(head, {0, 0, 0, 0}, 6)) return "BMP";  // reserved words are 0
    if (StartsWith(head, {'I', 'I', 42, 0}) || StartsWith(head, {'M', 'M', 0, 42})) return "TIFF";
    if (HasText(head, 0, "RIFF") && HasText(head, 8, "WEBP")) return "WebP";
    if (HasText(head, 4, "ftyp")) {
        for (const char* brand : {"heic", "heix", "hevc", "heim", "heis", "mif1", "msf1"})
            if (HasText(head, 8, brand)) return "HEIC";
        if (HasText(head, 8, "avif") || HasText(head, 8, "avis")) return "AVIF";
    }
    if (StartsWith(head, {0x00, 0x00, 0x00, 0x0C, 'j', 'P', ' ', ' '})) return "JPEG 2000";
    return {};
}

enum class HeaderRead { Whole, CutShort, NoFrame };

// The file's bytes by position, read a window at a time: nearly every camera's header,
// thumbnail included, fits the first window, so it costs one read. A position past the
// window reads the window that starts there, which skips a large segment unread.
class FileWindow {
public:
    static constexpr std::size_t kBytes = 64 * 1024;

    explicit FileWindow(int fd) : fd_(fd), bytes_(new std::uint8_t[kBytes]) {}

    // The byte at position, or EOF where the file ends there (or cannot be read there).
    int At(std::int64_t position) {
        if (position < start_ || position >= start_ + filled_) Fill(position);
        if (position >= start_ + filled_) return EOF;
        return bytes_[static_cast<std::size_t>(position - start_)];
    }

private:
    void Fill(std::int64_t position) {
        start_ = position;
        filled_ = 0;
        while (filled_ < static_cast<std::int64_t>(kBytes)) {
            const auto wanted = static_cast<ssize_t>(kBytes) - static_cast<ssize_t>(filled_);
            const ssize_t got = ::pread(fd_, bytes_.get() + filled_, static_cast<std::size_t>(wanted),
                                        static_cast<off_t>(start_ + filled_));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            filled_ += got;
            if (got < wanted) break;  // the end of a file, which a regular file reads short only at
        }
    }

    int fd_;
    std::unique_ptr<std::uint8_t[]> bytes_;  // not cleared: only what was read is looked at
    std::int64_t start_ = 0;
    std::int64_t filled_ = 0;
};

// Walks the markers from the start of image to the start of the first scan, skipping
// each segment's body: only the marker codes, the segment lengths and the frame header's
// size are looked at. The picture data after the scan header is not looked at: a file cut in
// it is left to the decoder, since telling it from a file that carries data after its end
// marker (as motion photos do) would mean reading the whole file.
HeaderRead ReadHeader(FileWindow& file) {
    std::int64_t at = 2;
    const auto next = [&] { return file.At(at++); };
    bool frame = false;
    for (int segments = 0; segments < 10000; ++segments) {
        int byte = next();
        if (byte == EOF) return HeaderRead::CutShort;
        if (byte != 0xFF) continue;  // stray bytes before a marker, which libjpeg skips too
        do {
            byte = next();
        } while (byte == 0xFF);
        if (byte == EOF) return HeaderRead::CutShort;
        if (byte == 0x00 || byte == 0x01 || (byte >= 0xD0 && byte <= 0xD7)) continue;  // no length
        if (byte == 0xD9) return HeaderRead::NoFrame;  // the end before any picture data
        const int high = next();
        const int low = high == EOF ? EOF : next();
        if (low == EOF) return HeaderRead::CutShort;
        const int length = (high << 8) | low;
        if (length < 2) return HeaderRead::NoFrame;
        const std::int64_t segmentEnd = at + length - 2;
        const bool startOfFrame = byte >= 0xC0 && byte <= 0xCF && byte != 0xC4 && byte != 0xC8 && byte != 0xCC;
        if (startOfFrame) {
            // Precision, then height and width: a picture of no rows or columns is none.
            std::array<int, 5> size{};
            for (int& b : size) {
                b = next();
                if (b == EOF) return HeaderRead::CutShort;
            }
            if (length < 8 || (size[1] == 0 && size[2] == 0) || (size[3] == 0 && size[4] == 0))
                return HeaderRead::NoFrame;
            frame = true;
        } else if (byte == 0xDA && !frame) {
            return HeaderRead::NoFrame;
        }
        at = segmentEnd;
        if (file.At(at) == EOF) return HeaderRead::CutShort;
        if (byte == 0xDA) return HeaderRead::Whole;
    }
    return HeaderRead::NoFrame;
}

}  // namespace

PictureCheck CheckPictureFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return {PictureFault::Missing, {}};
    if (!std::filesystem::is_regular_file(status)) return {PictureFault::NotAFile, {}};
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd) return {PictureFault::Unreadable, {}};

    FileWindow file(fd.get());
    Bytes head;
    for (std::int64_t at = 0; at < 16; ++at) {
        const int byte = file.At(at);
        if (byte == EOF) break;
        head.push_back(static_cast<std::uint8_t>(byte));
    }
    if (!StartsWith(head, {0xFF, 0xD8})) {
        const std::string format = OtherPictureFormat(head);
        if (!format.empty()) return {PictureFault::OtherFormat, format};
        return {PictureFault::NotAPicture, {}};
    }
    if (!StartsWith(head, {0xFF, 0xD8, 0xFF})) return {PictureFault::NotAPicture, {}};
    switch (ReadHeader(file)) {
        case HeaderRead::Whole: return {};
        case HeaderRead::CutShort: return {PictureFault::CutShort, {}};
        case HeaderRead::NoFrame: return {PictureFault::NotAPicture, {}};
    }
    return {};
}

std::string PictureFaultText(const std::string& path, const PictureCheck& check) {
    switch (check.fault) {
        case PictureFault::None: return {};
        case PictureFault::Missing: return path + " cannot be found";
        case PictureFault::NotAFile: return path + " is not a file";
        case PictureFault::Unreadable: return path + " cannot be read";
        case PictureFault::OtherFormat: return path + " is a " + check.format + " picture, not a JPEG file";
        case PictureFault::NotAPicture: return path + " is not a picture";
        case PictureFault::CutShort: return path + " is cut short";
    }
    return {};
}

std::vector<PictureFaultEntry> FindPictureFaults(const std::vector<std::string>& paths) {
    std::vector<PictureFaultEntry> faults;
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        if (!seen.insert(path).second) continue;
        const PictureCheck check = CheckPictureFile(path);
        if (!check.Usable()) faults.push_back({path, PictureFaultText(path, check)});
    }
    return faults;
}

}  // namespace pm
