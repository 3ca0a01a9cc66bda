#pragma once
// Photos carrying metadata for tests: a small JPEG written with libjpeg, then tagged by
// exiftool (Debian's libimage-exiftool-perl), so the tags come from another program than
// the one that reads them.
#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

// The location fields a published photo must not carry, as exiftool's tag names.
extern const std::vector<std::string> kExiftoolLocationTags;

// Runs exiftool with tagging arguments ("-IPTC:Caption-Abstract=Harbour", ...) on the file,
// in place. Returns what went wrong, empty when exiftool tagged the file.
std::string RunExiftool(const std::filesystem::path& path, const std::vector<std::string>& tags);

// The same, failing the (GoogleTest) test when exiftool fails.
void TagPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags);

// A new small JPEG at path (seed varies its pixels), tagged with tags (none: no metadata).
void WriteTaggedPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags, unsigned seed = 1);

// What exiftool finds of a position in the file: every GPS tag, XMP's exif group, and the
// places IPTC and XMP name. One "[Group] Tag : value" line each; empty when there is none.
std::string ExiftoolLocation(const std::filesystem::path& path);

// Every tag exiftool lists in the file ("-a -G1"), one "[Group] Tag : value" line each,
// leaving out what describes the file rather than the photo (its name, size, dates). The
// warnings exiftool has about the file ("[ExifTool] Warning : Invalid XMP") are among them.
std::vector<std::string> ExiftoolTags(const std::filesystem::path& path);

// ExiftoolTags without the location fields, nor what a rewrite of the metadata changes by
// itself: the IPTC digest (then stale) and the name of the XMP toolkit that wrote it.
std::vector<std::string> ExiftoolTagsBesidesLocation(const std::filesystem::path& path);

}  // namespace pm::test
