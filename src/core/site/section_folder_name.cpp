/*
 * Decides whether a section's name can serve as a folder name and whether two sections of an album
 * would share one folder. The check of a single section runs the name test first and then compares
 * it with the other sections, and the album-wide check repeats this section by section. Nothing
 * here touches the disk, and the first clash or bad name ends the check with an exception.
 */
#include "site/section_folder_name.h"

#include <cctype>

#include "platform/error.h"

namespace pm {

bool IsSingleFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Plain char may be signed: without the cast the bytes of a non-ASCII UTF-8 letter would
        // be negative, count as below 0x20 and be refused.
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

bool SameFolderName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void CheckSectionFolder(const Album& album, const Section& section) {
    CheckSectionFolderName(section.name);
    for (const Section& other : album.sections) {
        // Told apart by address, so section must be the album's own element; a copy of it would
        // clash with its original.
        if (&other != &section && SameFolderName(other.name, section.name)) {
            throw Error("The sections \"" + section.name + "\" and \"" + other.name +
                        "\" would be built into one folder. Give one of them another name with Add Section, "
                        "then move its pictures there.");
        }
    }
}

void CheckSectionFolders(const Album& album) {
    for (const Section& section : album.sections) CheckSectionFolder(album, section);
}

}  // namespace pm
