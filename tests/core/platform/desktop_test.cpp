/*
 * Checks the starting of programs apart from the caller and the reporting of openers that fail.
 * Small shell scripts take the place of the desktop's opener: they exit with a chosen status, and
 * most of them record their argument first. Outcomes arrive through callbacks that may run on
 * another thread, so the tests take them under a mutex and wait on a condition variable with a
 * time limit.
 */
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "support/temp_folder.h"

namespace pm {
namespace {

TEST(SpawnDetached, RunsTheProgramWithItsArgumentsUntouchedByAnyShell) {
    test::TempFolder dir;
    // A target full of shell syntax must arrive as one argument and run nothing else.
    const std::string name = "a b;$(touch injected)|'\"*.txt";
    ASSERT_TRUE(SpawnDetached("touch", {(dir / name).string()}));
    // A true result only says that the program started, so the file is looked for up to 200 times,
    // 10 ms apart, about two seconds in all.
    for (int i = 0; i < 200 && !std::filesystem::exists(dir / name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(dir / name));
    // A shell would have run the substitution in its working folder, hence the check of the bare
    // relative name too.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
}

TEST(SpawnDetached, SaysWhenTheProgramCannotStart) { EXPECT_FALSE(SpawnDetached("/nonexistent/program", {"x"})); }

// An opener script that exits with status, after writing its argument beside itself.
std::string OpenerScript(const test::TempFolder& dir, const std::string& name, int status) {
    const auto path = dir / name;
    // $0 is the script's own path, so the script named works leaves its argument in works.seen.
    // printf adds no newline, which allows an exact comparison.
    test::WriteText(path, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.seen\"\nexit " + std::to_string(status) + "\n");
    ::chmod(path.c_str(), 0755);
    return path.string();
}

// Collects the failures an opener reports, waiting a bounded time for them.
struct FailureLog {
    // Guards targets, which the handler fills while the test may be reading.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> targets;

    // The handler captures this, so the log must outlive the last call of it.
    XdgDesktopOpener::FailureHandler Handler() {
        return [this](const std::string& target) {
            std::lock_guard lock(mutex);
            targets.push_back(target);
            changed.notify_all();
        };
    }
    bool WaitForOne() {
        std::unique_lock lock(mutex);
        // The condition is tested before any waiting, so a failure reported earlier still counts.
        // False means that ten seconds passed without one.
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return !targets.empty(); });
    }
};

TEST(SpawnWatched, TellsAnOpenerThatFailsOrIsMissingFromOneThatWorks) {
    test::TempFolder dir;
    const struct {
        const char* what;
        std::string opener;
        bool succeeded;
    } cases[] = {
        {"no browser registered", OpenerScript(dir, "fails", 3), false},
        {"opener missing", (dir / "no-such-opener").string(), false},
        {"browser started", OpenerScript(dir, "works", 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<bool> result;
        // The callback refers to locals of this round, so its result must have arrived before they
        // go out of scope.
        SpawnWatched(c.opener, {"/tmp/album preview/index.html"}, 20, [&](bool succeeded) {
            std::lock_guard lock(mutex);
            result = succeeded;
            changed.notify_all();
        });
        // wait_for gives up the lock while it waits, which lets the callback in.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.succeeded);
    }
    EXPECT_EQ(test::ReadText(dir / "works.seen"), "/tmp/album preview/index.html") << "one argument, untouched";
}

TEST(XdgDesktopOpener, HandsTheTargetOfAFailedOpenToItsHandler) {
    test::TempFolder dir;
    FailureLog log;
    {
        // The opener is destroyed at the end of this block, before the failure is awaited, so the
        // report must arrive without it.
        XdgDesktopOpener opener(log.Handler(), OpenerScript(dir, "fails", 4));
        opener.Open("http://example.invalid/album/index.html");
    }
    ASSERT_TRUE(log.WaitForOne());
    std::lock_guard lock(log.mutex);
    EXPECT_EQ(log.targets, std::vector<std::string>{"http://example.invalid/album/index.html"});
}

TEST(XdgDesktopOpener, OpenDoesNotWaitForTheOpener) {
    test::TempFolder dir;
    // The opener fails only once the test has gone on past Open; had Open waited for it,
    // it would have given up waiting and succeeded.
    const auto slow = dir / "slow";
    const auto go = dir / "go";
    // The script looks for the go file 100 times, 0.1 s apart, and exits with 0 after about ten
    // seconds. Only the file leads to status 3.
    test::WriteText(
        slow, "#!/bin/sh\nfor i in $(seq 100); do [ -e '" + go.string() + "' ] && exit 3; sleep 0.1; done\nexit 0\n");
    ::chmod(slow.c_str(), 0755);
    FailureLog log;
    XdgDesktopOpener opener(log.Handler(), slow.string());
    opener.Open("page.html");
    test::WriteText(go, "");
    EXPECT_TRUE(log.WaitForOne());
}

TEST(NoBrowserMessage, GivesTheTargetOnALineOfItsOwn) {
    const std::string text = NoBrowserMessage("/home/ann/site/index.html");
    EXPECT_NE(text.find("No web browser could be started"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "/home/ann/site/index.html");
}

}  // namespace
}  // namespace pm
