/*
 * Tags and lists photos by running exiftool as a separate process. Tagging goes from
 * WriteTaggedPhoto through TagPhoto to RunExiftool, which hands back a message instead of failing
 * the test itself. The listing functions share RunExiftoolListing and differ in the tags they
 * select and in how they cut its output.
 */
#include "support/tagged_photo.h"

#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"

namespace pm::test {

std::string RunExiftool(const std::filesystem::path& path, const std::vector<std::string>& tags) {
    // Without a tag to write exiftool would list the file instead, so nothing runs and the photo
    // stays as it is.
    if (tags.empty()) return {};
    std::vector<std::string> args{"-q", "-q", "-overwrite_original", "-m"};
    args.insert(args.end(), tags.begin(), tags.end());
    args.push_back(path.string());
    const ProcessResult result = RunProcess("/usr/bin/exiftool", args);
    if (result.exitCode == 0) return {};
    return "exiftool " + testing::PrintToString(tags) + " failed (" + std::to_string(result.exitCode) +
           "): " + result.err;
}

const std::vector<std::string> kExiftoolLocationTags = {
    "-gps:all",
    "-xmp-exif:all",
    "-iptc:City",
    "-iptc:Province-State",
    "-iptc:Country-PrimaryLocationName",
    "-iptc:Country-PrimaryLocationCode",
    "-iptc:Sub-location",
    "-xmp-photoshop:City",
    "-xmp-photoshop:State",
    "-xmp-photoshop:Country",
    "-xmp-iptcCore:Location",
    "-xmp-iptcCore:CountryCode",
    "-xmp-iptcExt:LocationShown*",
    "-xmp-iptcExt:LocationCreated*",
};

namespace {

std::string RunExiftoolListing(const std::filesystem::path& path, const std::vector<std::string>& selection) {
    // -G1 puts the group in brackets and -s gives the tag's name rather than its description:
    // "IPTCDigest", not "IPTC Digest", which the word match in ExiftoolTagsBesidesLocation relies
    // on. -a keeps duplicates.
    std::vector<std::string> args{"-a", "-G1", "-s", "-q", "-q"};
    args.insert(args.end(), selection.begin(), selection.end());
    args.push_back(path.string());
    const ProcessResult result = RunProcess("/usr/bin/exiftool", args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

}  // namespace

std::string ExiftoolLocation(const std::filesystem::path& path) {
    return RunExiftoolListing(path, kExiftoolLocationTags);
}

std::vector<std::string> ExiftoolTags(const std::filesystem::path& path) {
    const std::string listing =
        RunExiftoolListing(path, {"-all", "--System:all", "--ExifTool:ExifToolVersion", "--File:all"});
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines are dropped and a last line without a newline is kept: "a\n\nb" gives "a" and
    // "b".
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        if (end > start) lines.push_back(listing.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ExiftoolTagsBesidesLocation(const std::filesystem::path& path) {
    std::vector<std::string> kept;
    // The words are looked for in the whole line, value included, so a caption holding "City" is
    // left out as well.
    for (const std::string& line : ExiftoolTags(path)) {
        bool location = false;
        for (const char* word :
             {"GPS", "City", "State", "Country", "Sub-location", "Location", "IPTCDigest", "XMPToolkit"})
            location = location || line.find(word) != std::string::npos;
        if (!location) kept.push_back(line);
    }
    return kept;
}

void TagPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags) {
    const std::string problem = RunExiftool(path, tags);
    ASSERT_EQ(problem, "");
}

void WriteTaggedPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags, unsigned seed) {
    WriteJpeg(path, PatternPicture(24, 16, seed));
    TagPhoto(path, tags);
}

}  // namespace pm::test
