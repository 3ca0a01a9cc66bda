#pragma once
// Exif blocks that tag a JPEG file with an Orientation, for the tests of upright pictures.
#include <string>
#include <vector>

namespace pm::test {

inline void Put16(std::string& out, unsigned value, bool bigEndian) {
    const char high = static_cast<char>((value >> 8) & 0xFF);
    const char low = static_cast<char>(value & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

inline void Put32(std::string& out, unsigned value, bool bigEndian) {
    Put16(out, bigEndian ? value >> 16 : value & 0xFFFF, bigEndian);
    Put16(out, bigEndian ? value & 0xFFFF : value >> 16, bigEndian);
}

struct Entry {
    unsigned tag, type, count, value;
};

// An Exif block with one image directory of the given entries.
inline std::string ExifBlock(const std::vector<Entry>& entries, bool bigEndian) {
    std::string out("Exif\0\0", 6);
    out += bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
    Put32(out, 8, bigEndian);
    Put16(out, static_cast<unsigned>(entries.size()), bigEndian);
    for (const Entry& e : entries) {
        Put16(out, e.tag, bigEndian);
        Put16(out, e.type, bigEndian);
        Put32(out, e.count, bigEndian);
        // A SHORT sits in the first two bytes of the value field.
        Put16(out, e.value, bigEndian);
        Put16(out, 0, bigEndian);
    }
    Put32(out, 0, bigEndian);  // no next directory
    return out;
}

inline std::string OrientationBlock(unsigned value, bool bigEndian) {
    // A resolution entry before it, as cameras write, so that the search has to step on.
    return ExifBlock({{0x011A, 5, 1, 0}, {0x0112, 3, 1, value}}, bigEndian);
}

// jpeg with an APP1 marker of payload right after its start-of-image marker.
inline std::string WithApp1(const std::string& jpeg, const std::string& payload) {
    std::string marker("\xFF\xE1", 2);
    const std::size_t length = payload.size() + 2;
    marker += static_cast<char>(length >> 8);
    marker += static_cast<char>(length & 0xFF);
    return jpeg.substr(0, 2) + marker + payload + jpeg.substr(2);
}

}  // namespace pm::test
