// The tests run the programs on an application folder of their own, never on the build's:
// a person may use the programs from there, and a theme or an album index they made
// there must neither show in a test nor be changed by one.
#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/shipped_app_folder.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
};

TEST(OwnAppFolder, WhatAPersonMadeInTheBuildsFolderNeitherShowsNorChanges) {
    // A build's application folder as a person leaves it after using the programs there:
    // a theme of their own and a preview of their album.
    test::TempFolder dir;
    const fs::path used = dir / "app";
    fs::copy(test::BuiltAppDir(), used, fs::copy_options::recursive);
    test::WriteText(used / "themes" / "Mine" / "this.theme", "[Main]\r\nName=A Theme Of Mine\r\n");
    test::WriteText(used / "preview" / "index.html", "my preview");
    const ScopedEnv built("PELMORA_BUILD_APP_DIR", used.string());

    const auto listed = test::RunCli({"themes"}, {{"XDG_CONFIG_HOME", (dir / "config").string()}});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("Classic White"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("A Theme Of Mine"), std::string::npos) << listed.out;
    // A preview goes into the test's own folder.
    test::WriteJpeg(dir / "photos" / "a.jpg", test::PatternPicture(32, 24));
    const fs::path album = dir / "trip.pma";
    const std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", (dir / "config").string()}};
    ASSERT_EQ(
        test::RunCli(
            {"new", album.string(), "--theme", "Classic White", "--section", "Beach", (dir / "photos").string()}, env)
            .exitCode,
        0);
    const auto r = test::RunCli({"preview", album.string(), "--index"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::ReadText(used / "preview" / "index.html"), "my preview");
    EXPECT_TRUE(fs::exists(test::ShippedAppDir() / "preview" / "index.html"));
    EXPECT_FALSE(fs::exists(test::ShippedAppDir() / "themes" / "Mine"));
}

}  // namespace
}  // namespace pm
