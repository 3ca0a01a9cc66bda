#pragma once
// Photos carrying metadata for tests: a small JPEG written with libjpeg, then tagged by
// exiftool (Debian's libimage-exiftool-perl), so the tags come from another program than
// the one that reads them.
#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

// Runs exiftool with tagging arguments ("-IPTC:Caption-Abstract=Harbour", ...) on the file,
// in place. Returns what went wrong, empty when exiftool tagged the file.
std::string RunExiftool(const std::filesystem::path& path, const std::vector<std::string>& tags);

// The same, failing the (GoogleTest) test when exiftool fails.
void TagPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags);

// A new small JPEG at path (seed varies its pixels), tagged with tags (none: no metadata).
void WriteTaggedPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags, unsigned seed = 1);

}  // namespace pm::test
