/*
 * Produces a photo's bytes without its location, or copies the file unchanged when there is none
 * to remove. The metadata head is read first and decides the outcome; the whole file is loaded
 * into memory only when segments must be replaced. Whatever cannot be handled ends in an Error
 * instead of a copy.
 */
#include "metadata/location_free_copy.h"

#include <cerrno>
#include <cstring>

#include "metadata/location_removal.h"
#include "platform/error.h"
#include "platform/regular_file.h"

namespace pm {
namespace {

std::string ReadWhole(std::FILE* file, const std::filesystem::path& photo) {
    std::string bytes;
    char buffer[64 * 1024];
    // The stream is shared with the metadata reading before it, so the copy must start again from
    // the first byte.
    if (std::fseek(file, 0, SEEK_SET) != 0)
        throw Error("Cannot read \"" + photo.string() + "\": " + std::strerror(errno) + ".");
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, n);
        // A short read means either the end of the file or a failure; ferror below tells them
        // apart.
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file)) throw Error("Cannot read \"" + photo.string() + "\": " + std::strerror(errno) + ".");
    return bytes;
}

}  // namespace

std::optional<std::string> LocationFreeBytes(const std::filesystem::path& photo) {
    const OpenedStream opened = OpenRegularFileStream(photo);
    if (!opened.file) throw Error("Cannot read \"" + photo.string() + "\": " + opened.problem + ".");
    const std::optional<MetadataHead> head = ReadMetadataHead(opened.file.get());
    // A head that could not be read counts as Unremovable, so it reaches the throw below and is
    // not mistaken for a photo without a location.
    const LocationRemoval removal =
        head ? RemoveLocation(*head)
             : LocationRemoval{.outcome = LocationRemoval::Outcome::Unremovable, .replacements = {}};
    switch (removal.outcome) {
        case LocationRemoval::Outcome::NothingToRemove: return std::nullopt;
        case LocationRemoval::Outcome::Removed:
            // Read through the same opening, so the offsets are those of the bytes copied.
            return WithReplacedSegments(ReadWhole(opened.file.get(), photo), *head, removal.replacements);
        case LocationRemoval::Outcome::Unremovable: break;
    }
    throw Error("Cannot remove the location from \"" + photo.string() +
                "\": its metadata cannot be read or written anew (it is damaged, passes " +
                std::to_string(kMaxMetadataBytes / 1024) +
                " KB, or holds a position in extended XMP). Turn off \"Remove location from published photos\" (or "
                "give pelmora-cli --keep-location) to publish it as it is.");
}

void CopyWithoutLocation(const std::filesystem::path& from, const std::filesystem::path& to, DiskSync sync) {
    // The bytes are complete before writing starts, so an Error from LocationFreeBytes leaves the
    // destination untouched.
    if (const std::optional<std::string> bytes = LocationFreeBytes(from))
        WriteFileAtomic(to, *bytes, sync);
    else
        CopyFileReplacing(from, to, sync);
}

}  // namespace pm
