#include "support/tagged_photo.h"

#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"

namespace pm::test {

std::string RunExiftool(const std::filesystem::path& path, const std::vector<std::string>& tags) {
    if (tags.empty()) return {};
    std::vector<std::string> args{"-q", "-q", "-overwrite_original", "-m"};
    args.insert(args.end(), tags.begin(), tags.end());
    args.push_back(path.string());
    const ProcessResult result = RunProcess("/usr/bin/exiftool", args);
    if (result.exitCode == 0) return {};
    return "exiftool " + testing::PrintToString(tags) + " failed (" + std::to_string(result.exitCode) +
           "): " + result.err;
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
