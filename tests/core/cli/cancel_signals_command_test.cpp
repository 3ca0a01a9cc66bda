// Ctrl-C and SIGTERM of pelmora-cli are a Cancel: the build stops at the next file,
// leaves none of its hidden files behind and exits as the signal would have it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// pelmora-cli started with args, its standard error into errFile; the caller waits for it.
pid_t StartCli(const std::vector<std::string>& args, const fs::path& errFile) {
    std::vector<std::string> store{(test::BuiltAppDir() / "pelmora-cli").string()};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = ::open("/dev/null", O_RDWR);
        ::dup2(none, 0);
        ::dup2(none, 1);
        ::dup2(err, 2);
        // The test runner may have left the signals ignored or blocked for its children.
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        sigset_t none_blocked;
        sigemptyset(&none_blocked);
        ::sigprocmask(SIG_SETMASK, &none_blocked, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

std::vector<std::string> HiddenFiles(const fs::path& folder) {
    std::vector<std::string> hidden;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(".")) hidden.push_back(it->path().string());
    return hidden;
}

TEST(CancelSignals, ABuildStopsAtTheNextFileAndRemovesItsHiddenFiles) {
    test::TempFolder dir;
    const fs::path app = dir / "app";
    test::WriteText(app / "themes" / "green" / "this.theme", "[Main]\r\nName=Green\r\n");
    // Enough pictures that the build is still making them when the signal comes.
    const std::string photo = test::EncodeJpeg(test::PatternPicture(1600, 1200));
    for (int i = 0; i < 150; ++i)
        test::WriteText(dir / "photos" / ("photo" + std::to_string(1000 + i) + ".jpg"), photo);
    const fs::path album = dir / "trip.pma";
    const std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", (dir / "config").string()}};
    ASSERT_EQ(test::RunCli({"--app-dir", app.string(), "new", album.string(), "--theme", "Green", "--section", "Beach",
                            (dir / "photos").string()},
                           env)
                  .exitCode,
              0);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);

    struct Case {
        int signal;
        int exitStatus;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        const fs::path site = dir / ("site" + std::to_string(c.signal));
        const pid_t pid = StartCli({"--app-dir", app.string(), "build", album.string(), site.string()}, dir / "err");
        ASSERT_GT(pid, 0);
        // Once the first picture is in place, the build is well into its pictures.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(site / "Beach" / "p0.jpg") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ::kill(pid, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);
        const std::string err = test::ReadText(dir / "err");
        EXPECT_TRUE(err.ends_with("Cancelled.\n")) << err;
        EXPECT_EQ(HiddenFiles(site), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(site / "index.html")) << "the build stopped before its end";
    }
}

}  // namespace
}  // namespace pm
