// A folder the programs cannot make is reported with the reason it could not be made,
// not with the error of the step after it, which finds the folder missing.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Runs pelmora-cli with a read-only file system mounted on readOnly (an empty tmpfs in a
// mount namespace of its own), so that every folder made under it fails as on a
// write-protected disk. nullopt where the system lets no such namespace be made.
std::optional<test::ProcessResult> RunOnReadOnly(const fs::path& readOnly, const std::vector<std::string>& args,
                                                 const std::map<std::string, std::string>& env) {
    std::vector<std::string> call = {"-rm",
                                     "sh",
                                     "-c",
                                     "mount -t tmpfs -o ro tmpfs \"$0\" || exit 99; exec \"$@\"",
                                     readOnly.string(),
                                     (test::BuiltAppDir() / "pelmora-cli").string()};
    call.insert(call.end(), args.begin(), args.end());
    test::ProcessResult r = test::RunProcess("/usr/bin/unshare", call, env);
    if (r.exitCode == 99 || r.err.find("unshare failed") != std::string::npos) return std::nullopt;
    return r;
}

TEST(FolderCreation, AFolderThatCannotBeMadeIsReportedWithItsOwnReason) {
    test::TempFolder dir;
    const fs::path app = dir / "app";
    test::WriteText(app / "themes" / "green" / "this.theme", "[Main]\r\nName=Green\r\n");
    test::WriteJpeg(dir / "photos" / "a.jpg", test::PatternPicture(32, 24));
    const fs::path album = dir / "trip.pma";
    const std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", (dir / "config").string()}};
    ASSERT_EQ(test::RunCli({"--app-dir", app.string(), "new", album.string(), "--theme", "Green", "--section", "Beach",
                            (dir / "photos").string()},
                           env)
                  .exitCode,
              0);
    std::string text = test::ReadText(album);
    text.insert(text.find("ftppassword=") + 12, "secret");
    test::WriteText(album, text);
    fs::create_directories(dir / "ro");

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string error;
    } cases[] = {
        // The key that protects the saved password lives in a folder of the settings.
        {"the settings folder",
         {"resave", album.string(), (dir / "out.pma").string()},
         {{"XDG_CONFIG_HOME", (dir / "ro" / "config").string()}},
         "Cannot create the folder \"" + (dir / "ro" / "config").string() + "\": Read-only file system.\n"},
        {"the build folder",
         {"--app-dir", app.string(), "build", album.string(), (dir / "ro" / "site").string()},
         env,
         "Cannot create the folder " + (dir / "ro" / "site").string() + ": Read-only file system\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = RunOnReadOnly(dir / "ro", c.args, c.env);
        if (!r) GTEST_SKIP() << "no mount namespace can be made here";
        EXPECT_EQ(r->exitCode, 1);
        EXPECT_EQ(r->err, c.error);
    }
}

TEST(FolderCreation, AFileInThePlaceOfThePreviewFolderIsNamedWithTheReason) {
    test::TempFolder dir;
    const fs::path app = dir / "app";
    test::WriteText(app / "themes" / "green" / "this.theme", "[Main]\r\nName=Green\r\n");
    test::WriteText(app / "preview", "a file");
    test::WriteJpeg(dir / "photos" / "a.jpg", test::PatternPicture(32, 24));
    const fs::path album = dir / "trip.pma";
    const std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", (dir / "config").string()}};
    auto made = test::RunCli({"--app-dir", app.string(), "new", album.string(), "--theme", "Green", "--section",
                              "Beach", (dir / "photos").string()},
                             env);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    auto r = test::RunCli({"--app-dir", app.string(), "preview", album.string(), "--section", "Beach"}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("Cannot create the preview folder " + (app / "preview").string() + ": ", 0), 0u) << r.err;
    EXPECT_GT(r.err.size(), ("Cannot create the preview folder " + (app / "preview").string() + ": \n").size());
}

}  // namespace
}  // namespace pm
