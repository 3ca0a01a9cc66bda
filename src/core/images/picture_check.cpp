#include "images/picture_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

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

// Walks the markers from the start of image to the start of the first scan, skipping
// each segment's body: only the marker codes, the segment lengths and the frame header's
// size are read. The picture data after the scan header is not looked at: a file cut in
// it is left to the decoder, since telling it from a file that carries data after its end
// marker (as motion photos do) would mean reading the whole file.
HeaderRead ReadHeader(std::ifstream& in) {
    in.seekg(2);
    bool frame = false;
    for (int segments = 0; segments < 10000; ++segments) {
        int byte = in.get();
        if (byte == EOF) return HeaderRead::CutShort;
        if (byte != 0xFF) continue;  // stray bytes before a marker, which libjpeg skips too
        do {
            byte = in.get();
        } while (byte == 0xFF);
        if (byte == EOF) return HeaderRead::CutShort;
        if (byte == 0x00 || byte == 0x01 || (byte >= 0xD0 && byte <= 0xD7)) continue;  // no length
        if (byte == 0xD9) return HeaderRead::NoFrame;  // the end before any picture data
        const int high = in.get();
        const int low = in.get();
        if (low == EOF) return HeaderRead::CutShort;
        const int length = (high << 8) | low;
        if (length < 2) return HeaderRead::NoFrame;
        const bool startOfFrame = byte >= 0xC0 && byte <= 0xCF && byte != 0xC4 && byte != 0xC8 && byte != 0xCC;
        if (startOfFrame) {
            // Precision, then height and width: a picture of no rows or columns is none.
            std::array<std::uint8_t, 5> size{};
            in.read(reinterpret_cast<char*>(size.data()), size.size());
            if (in.gcount() != static_cast<std::streamsize>(size.size())) return HeaderRead::CutShort;
            if (length < 8 || (size[1] == 0 && size[2] == 0) || (size[3] == 0 && size[4] == 0))
                return HeaderRead::NoFrame;
            frame = true;
            in.seekg(length - 2 - static_cast<int>(size.size()), std::ios::cur);
        } else {
            if (byte == 0xDA && !frame) return HeaderRead::NoFrame;
            in.seekg(length - 2, std::ios::cur);
        }
        if (!in.good() || in.peek() == EOF) return HeaderRead::CutShort;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) return {PictureFault::Unreadable, {}};

    Bytes head(16);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (!StartsWith(head, {0xFF, 0xD8})) {
        const std::string format = OtherPictureFormat(head);
        if (!format.empty()) return {PictureFault::OtherFormat, format};
        return {PictureFault::NotAPicture, {}};
    }
    if (!StartsWith(head, {0xFF, 0xD8, 0xFF})) return {PictureFault::NotAPicture, {}};
    in.clear();
    switch (ReadHeader(in)) {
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
