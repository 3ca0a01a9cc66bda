// The user's own application folder of an installed program: made from the installed
// data, refreshed by a newer version without losing anything the user made or changed,
// and without following a link planted in it.
#include "platform/user_app_folder.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// The version is part of the text, so comparing a whole theme file also tells which install it
// came from.
std::string FactoryTheme(const std::string& name, const std::string& version) {
    return "[Main]\r\nName=" + name + "\r\nFactory=1\r\nVersion=" + version + "\r\n";
}

// The installed data of a version: a factory theme "Classic" (and "Modern" from 1.31 on),
// the help pages and a sample.
void Install(const fs::path& installed, const std::string& version) {
    // Starts from nothing, so no file of the previous version lingers in the installed data.
    fs::remove_all(installed);
    test::WriteText(installed / "VERSION", version + "\n");
    test::WriteText(installed / "themes" / "Classic" / "this.theme", FactoryTheme("Classic", version));
    test::WriteText(installed / "themes" / "Classic" / "i1.jpg", "top picture " + version);
    // Missing from 1.30 so that a user can make a theme of this name first and the clash comes
    // only with the refresh.
    if (version != "1.30")
        test::WriteText(installed / "themes" / "Modern" / "this.theme", FactoryTheme("Modern", version));
    test::WriteText(installed / "help" / "index.htm", "help " + version);
    test::WriteText(installed / "samples" / "Coast.pma", "[Album]\r\n");
}

// The installed data is the source, app is the user's folder under test, and outside is where the
// planted links lead and where nothing may change.
struct Folders {
    fs::path installed, app, outside;
};

TEST(UserAppFolder, ARefreshKeepsWhatTheUserMadeOrChangedAndFollowsNoLink) {
    // Each case runs through the same loop below: spoil acts on a folder made from 1.30, notice is
    // what the refresh to 1.31 must return, and check runs after 1.31 and again after 1.32, which
    // is why it takes the version.
    struct Case {
        const char* what;
        std::function<void(const Folders&)> spoil;  // what the user (or a planted link) did under 1.30
        std::string notice;                         // what the refresh says, once
        std::function<void(const Folders&, const std::string& version)> check;  // after version
    } cases[] = {
        {"nothing changed", [](const Folders&) {}, "",
         [](const Folders& f, const std::string& v) {
             // An untouched factory theme is updated in place, so no copy appears beside it.
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic" / "this.theme"), FactoryTheme("Classic", v));
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic" / "i1.jpg"), "top picture " + v);
             EXPECT_FALSE(fs::exists(f.app / "themes" / "Classic (factory)"));
         }},
        {"a factory theme edited",
         [](const Folders& f) { test::WriteText(f.app / "themes" / "Classic" / "this.theme", "mine"); },
         "Your theme \"Classic\" was kept as it is; the new factory theme of that name is in \"Classic (factory)\".\n",
         [](const Folders& f, const std::string& v) {
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic" / "this.theme"), "mine");
             // A changed theme is kept as a whole: this picture was not edited, yet it stays at
             // 1.30 rather than being mixed with the new version's files.
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic" / "i1.jpg"), "top picture 1.30");
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic (factory)" / "this.theme"),
                       FactoryTheme("Classic", v));
         }},
        {"a file added to a factory theme",
         [](const Folders& f) { test::WriteText(f.app / "themes" / "Classic" / "notes.txt", "mine"); },
         "Your theme \"Classic\" was kept as it is; the new factory theme of that name is in \"Classic (factory)\".\n",
         [](const Folders& f, const std::string& v) {
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic" / "notes.txt"), "mine");
             // An added file is enough to make the theme the user's: this.theme was never edited
             // and still stays at 1.30.
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic" / "this.theme"), FactoryTheme("Classic", "1.30"));
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic (factory)" / "i1.jpg"), "top picture " + v);
         }},
        {"a theme of the user's under a name a new factory theme takes",
         [](const Folders& f) {
             // Under 1.30 no factory theme has this name, so the folder is wholly the user's when
             // 1.31 brings its own "Modern".
             test::WriteText(f.app / "themes" / "Modern" / "this.theme", "[Main]\r\nName=My Modern\r\n");
             test::WriteText(f.app / "themes" / "Modern" / "i2.jpg", "my picture");
         },
         "Your theme \"Modern\" was kept as it is; the new factory theme of that name is in \"Modern (factory)\".\n",
         [](const Folders& f, const std::string& v) {
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Modern" / "this.theme"), "[Main]\r\nName=My Modern\r\n");
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Modern" / "i2.jpg"), "my picture");
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Modern (factory)" / "this.theme"), FactoryTheme("Modern", v));
         }},
        {"a link planted at a theme's folder",
         [](const Folders& f) {
             // The real folder has to go first, since the link takes its name.
             fs::remove_all(f.app / "themes" / "Classic");
             fs::create_directory_symlink(f.outside, f.app / "themes" / "Classic");
         },
         "Your theme \"Classic\" was kept as it is; the new factory theme of that name is in \"Classic (factory)\".\n",
         [](const Folders& f, const std::string& v) {
             // The link itself is kept like a changed theme, and the new factory files go into a
             // real folder beside it.
             EXPECT_TRUE(fs::is_symlink(f.app / "themes" / "Classic"));
             EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic (factory)" / "this.theme"),
                       FactoryTheme("Classic", v));
         }},
        {"a link planted at the help folder",
         [](const Folders& f) {
             fs::remove_all(f.app / "help");
             fs::create_directory_symlink(f.outside, f.app / "help");
         },
         "",
         [](const Folders& f, const std::string& v) {
             // Help is not kept for the user as themes are: the link gives way to a real folder,
             // without a notice. The status is taken without following links, because a link to a
             // folder would otherwise pass as one.
             EXPECT_EQ(fs::symlink_status(f.app / "help").type(), fs::file_type::directory);
             EXPECT_EQ(test::ReadText(f.app / "help" / "index.htm"), "help " + v);
         }},
        {"a link planted at a help page",
         [](const Folders& f) {
             fs::remove(f.app / "help" / "index.htm");
             fs::create_symlink(f.outside / "profile", f.app / "help" / "index.htm");
         },
         "",
         [](const Folders& f, const std::string& v) {
             // The same for a single page: the link is replaced by a regular file, while the
             // profile it pointed to is checked in the loop below.
             EXPECT_FALSE(fs::is_symlink(f.app / "help" / "index.htm"));
             EXPECT_EQ(test::ReadText(f.app / "help" / "index.htm"), "help " + v);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        const Folders f{dir / "share", dir / "app", dir / "outside"};
        // These are the files a refresh would overwrite if it wrote through a link: profile
        // through the planted help page, this.theme through the planted theme folder.
        test::WriteText(f.outside / "profile", "export PATH=/usr/bin\n");
        test::WriteText(f.outside / "this.theme", "someone else's");
        Install(f.installed, "1.30");
        // The first call fills the folder from the installed data and has nothing to report.
        EXPECT_EQ(PrepareUserAppFolder(f.installed, f.app), "");
        EXPECT_EQ(test::ReadText(f.app / "samples" / "Coast.pma"), "[Album]\r\n");
        c.spoil(f);
        // The installed data has no saves folder, so this album stands for files that only the
        // user's folder knows.
        test::WriteText(f.app / "saves" / "trip.pma", "my album");

        Install(f.installed, "1.31");
        EXPECT_EQ(PrepareUserAppFolder(f.installed, f.app), c.notice);
        c.check(f, "1.31");
        EXPECT_EQ(test::ReadText(f.outside / "profile"), "export PATH=/usr/bin\n") << "nothing outside changes";
        EXPECT_EQ(test::ReadText(f.outside / "this.theme"), "someone else's");
        // These names would turn up here if help pages or theme pictures had been copied through a
        // linked folder.
        EXPECT_FALSE(fs::exists(f.outside / "index.htm"));
        EXPECT_FALSE(fs::exists(f.outside / "i1.jpg"));
        EXPECT_EQ(test::ReadText(f.app / "saves" / "trip.pma"), "my album");
        // The marker repeats the installed VERSION file, line end included.
        EXPECT_EQ(test::ReadText(f.app / ".installed-version"), "1.31\n");
        // With the version unchanged, a second call stays silent even though the kept theme still
        // differs from the factory one.
        EXPECT_EQ(PrepareUserAppFolder(f.installed, f.app), "") << "said once";

        // A later version still keeps the user's theme, and refreshes the copy beside it.
        Install(f.installed, "1.32");
        (void)PrepareUserAppFolder(f.installed, f.app);
        // The same check with the next version: an edited "Classic" must still read "mine", while
        // its factory copy has moved on from Version=1.31 to Version=1.32.
        c.check(f, "1.32");
        // Only the cases that kept a "Classic" of the user's have this copy; the others skip the
        // check.
        if (fs::exists(f.app / "themes" / "Classic (factory)")) {
            EXPECT_EQ(test::ReadText(f.app / "themes" / "Classic (factory)" / "this.theme"),
                      FactoryTheme("Classic", "1.32"));
        }
        // The existing copy is reused. A second one would mean that the refresh took its own
        // earlier copy for a theme of the user's.
        EXPECT_FALSE(fs::exists(f.app / "themes" / "Classic (factory 2)"));
    }
}

}  // namespace
}  // namespace pm
