#include "support/tagged_photo.h"

#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"

namespace pm::test {

void TagPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags) {
    if (tags.empty()) return;
    std::vector<std::string> args{"-q", "-q", "-overwrite_original", "-m"};
    args.insert(args.end(), tags.begin(), tags.end());
    args.push_back(path.string());
    const ProcessResult result = RunProcess("/usr/bin/exiftool", args);
    ASSERT_EQ(result.exitCode, 0) << "exiftool " << testing::PrintToString(tags) << ": " << result.err;
}

void WriteTaggedPhoto(const std::filesystem::path& path, const std::vector<std::string>& tags, unsigned seed) {
    WriteJpeg(path, PatternPicture(24, 16, seed));
    TagPhoto(path, tags);
}

}  // namespace pm::test
