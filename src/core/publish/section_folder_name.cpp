/*
 * Tests a section name byte by byte for use as a single folder name and turns a refusal into an
 * Error that quotes it.
 */
#include "publish/section_folder_name.h"

#include "platform/error.h"

namespace pm {

bool IsSingleFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; with the cast, the UTF-8 bytes of an accented letter are accepted.
        const auto byte = static_cast<unsigned char>(c);
        // Control characters cannot be typed into a name and would break a listing line.
        if (byte < 0x20 || byte == 0x7F) return false;
        switch (c) {
            case '\\':
            case '/':
            case ':':
            case '*':
            case '?':
            case '"':
            case '<':
            case '>':
            case '|': return false;
            default: break;
        }
    }
    return true;
}

void CheckSectionFolderName(const std::string& name) {
    if (!IsSingleFolderName(name)) {
        throw Error("The section \"" + name +
                    "\" cannot be built: its name must be a single folder name, not empty, not \".\" or \"..\", "
                    "and without any of \\ / : * ? \" < > |.");
    }
}

}  // namespace pm
