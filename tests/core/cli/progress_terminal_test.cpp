// The progress bar of pelmora-cli appears on a terminal, and only there.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm {
namespace {

struct TerminalRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error, as the terminal got them
};

// Runs pelmora-cli with its standard streams on a new pseudo-terminal.
TerminalRun RunOnTerminal(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    const std::string program = (test::BuiltAppDir() / "pelmora-cli").string();
    std::vector<std::string> argvStore = {program};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0) return run;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO once the program has ended
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgressTerminal : public ::testing::Test {
protected:
    ProgressTerminal() {
        test::WriteText(dir_ / "app" / "themes" / "plain" / "this.theme", "[Main]\r\nName=Plain\r\n");
        std::filesystem::create_directories(dir_ / "app" / "preview");
        for (int i = 0; i < 3; ++i) {
            test::WriteJpeg(dir_ / "photos" / ("p" + std::to_string(i) + ".jpg"), test::PatternPicture(64, 48));
        }
        env_ = {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}};
        auto made = test::RunCli({"--app-dir", (dir_ / "app").string(), "new", Album().string(), "--section", "Walk",
                                  (dir_ / "photos").string()},
                                 env_);
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }
    std::filesystem::path Album() const { return dir_ / "walk.pma"; }

    test::TempFolder dir_;
    std::map<std::string, std::string> env_;
};

TEST_F(ProgressTerminal, ABuildDrawsItsBarOnATerminalAndErasesIt) {
    const auto run = RunOnTerminal(
        {"--app-dir", (dir_ / "app").string(), "build", Album().string(), (dir_ / "site").string()}, env_);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\rBuilding section... [Walk] ["), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\rGenerating index page..."), std::string::npos) << run.output;
    // The result comes after the bar was wiped, on a line of its own.
    const std::string result = (dir_ / "site" / "index.html").string();
    const std::size_t at = run.output.rfind(result);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output[at - 1], '\r');
    EXPECT_EQ(run.output.substr(at + result.size()), "\r\n");  // the terminal's end of line
}

TEST_F(ProgressTerminal, NothingButTheResultWhenStandardErrorIsNoTerminal) {
    const auto run =
        test::RunCli({"--app-dir", (dir_ / "app").string(), "build", Album().string(), (dir_ / "site").string()}, env_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, (dir_ / "site" / "index.html").string() + "\n");
}

}  // namespace
}  // namespace pm
