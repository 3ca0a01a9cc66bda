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
    // Stays -1 when the program could not be started or was ended by a signal.
    int exitCode = -1;
    std::string output;  // standard output and standard error, as the terminal got them
};

// Runs pelmora-cli with its standard streams on a new pseudo-terminal columns wide.
TerminalRun RunOnTerminal(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                          unsigned short columns = 100) {
    const std::string program = (test::BuiltAppDir() / "pelmora-cli").string();
    std::vector<std::string> argvStore = {program};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    // execv wants writable strings and a null pointer at the end. The pointers lead into
    // argvStore, which must not change from here on.
    std::vector<char*> argv;
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    winsize size{};
    size.ws_col = columns;
    size.ws_row = 30;
    int master = -1;
    // The child gets the terminal as its standard input, output and error; the parent reads what
    // is written there from master. The size is set at the start, so the program finds the wanted
    // width with its first question.
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        // Set after the fork, so the environment of the test process stays as it is.
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        execv(program.c_str(), argv.data());
        // Reached if execv failed. _exit leaves without running the exit handlers or flushing the
        // buffers that the child has copied from the test process.
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0) return run;
    char buffer[4096];
    // Reads to the end before waiting: a program that fills the terminal's buffer would block, and
    // waitpid would then not return.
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

// An album of two sections, Walk with three pictures and Lake with one; the counts the tests look
// for in the progress line, such as "picture 1 of 3" and "section 2 of 2", come from here. App and
// Site are strings because they go straight into argument lists.
class ProgressTerminal : public ::testing::Test {
protected:
    ProgressTerminal() {
        test::WriteText(dir_ / "app" / "themes" / "plain" / "this.theme", "[Main]\r\nName=Plain\r\n");
        std::filesystem::create_directories(dir_ / "app" / "preview");
        for (int i = 0; i < 3; ++i) {
            test::WriteJpeg(dir_ / "photos" / "walk" / ("p" + std::to_string(i) + ".jpg"),
                            test::PatternPicture(64, 48));
        }
        test::WriteJpeg(dir_ / "photos" / "lake" / "l.jpg", test::PatternPicture(64, 48));
        // Must be set before the new command below, which runs with it.
        env_ = {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}};
        auto made = test::RunCli(
            {"--app-dir", App(), "new", Album().string(), "--section", "Walk", (dir_ / "photos" / "walk").string(),
             "--section", "Lake", (dir_ / "photos" / "lake").string()},
            env_);
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }
    std::string App() const { return (dir_ / "app").string(); }
    std::filesystem::path Album() const { return dir_ / "walk.pma"; }
    std::string Site() const { return (dir_ / "site").string(); }

    test::TempFolder dir_;
    std::map<std::string, std::string> env_;
};

TEST_F(ProgressTerminal, ABuildShowsWhereItStandsOnOneLineAndErasesIt) {
    // 140 columns leave room for the longest of these texts uncut.
    const auto run = RunOnTerminal({"--app-dir", App(), "build", Album().string(), Site()}, env_, 140);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The parts start with a carriage return because the line is drawn over itself. The time stops
    // at "0:0", without its last digit, so a step may come at up to nine seconds.
    for (const char* part : {
             "\rBuilding section... [Walk]  Generating Thumbnail images...  section 1 of 2, picture 1 of 3  elapsed "
             "0:0",
             "\rCopying Files  section 1 of 2, picture 3 of 3  elapsed 0:0",
             "\rBuilding section... [Lake]  Generating pages...  section 2 of 2  elapsed 0:0",
             "\rGenerating index page...  elapsed 0:0",
         }) {
        EXPECT_NE(run.output.find(part), std::string::npos) << part << " in\n" << run.output;
    }
    // The result comes after the line was wiped, on a line of its own.
    const std::string result = (dir_ / "site" / "index.html").string();
    const std::size_t at = run.output.rfind(result);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Guards the subtraction below, which would wrap around for a smaller position.
    ASSERT_GE(at, 141u);
    // 141 characters: a carriage return, 139 blanks and another carriage return. That is one
    // column less than the terminal has, as filling the last one could move the cursor to the next
    // line.
    EXPECT_EQ(run.output.substr(at - 141, 141), "\r" + std::string(139, ' ') + "\r") << run.output;
    EXPECT_EQ(run.output.substr(at + result.size()), "\r\n");  // the terminal's end of line
}

TEST_F(ProgressTerminal, EveryLineFitsTheTerminal) {
    const auto run = RunOnTerminal({"--app-dir", App(), "build", Album().string(), Site()}, env_, 50);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string result = (dir_ / "site" / "index.html").string();
    const std::string drawn = run.output.substr(0, run.output.rfind(result));
    // Cuts the output at the carriage returns. find gives npos after the last one, which min turns
    // into the end of the text. Two returns in a row make an empty piece, which is not counted as
    // a line.
    std::size_t start = 0, lines = 0;
    while (start < drawn.size()) {
        const std::size_t end = std::min(drawn.find('\r', start), drawn.size());
        EXPECT_LE(end - start, 49u) << drawn.substr(start, end - start);
        lines += end > start ? 1 : 0;
        start = end + 1;
    }
    // Without this the loop would also pass when nothing at all was drawn.
    EXPECT_GT(lines, 5u);
    // "Copying Files", two blanks and this text make 45 characters and fit into 49. With "
    // elapsed 0:00" it would be 59, so the line has to be shortened, and the counts must survive
    // that.
    EXPECT_NE(drawn.find("section 1 of 2, picture 3 of 3"), std::string::npos) << drawn;
}

TEST_F(ProgressTerminal, QuietOnATerminalLeavesOnlyErrors) {
    // The option is given before the command in its short form here and after the arguments in its
    // long form below; both must work.
    const auto quiet = RunOnTerminal({"--app-dir", App(), "-q", "build", Album().string(), Site()}, env_);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    // Quiet changes what is shown, not what is done.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "site" / "index.html"));

    const auto failed = RunOnTerminal(
        {"--app-dir", App(), "build", Album().string(), Site(), "--sections", "Nowhere", "--quiet"}, env_);
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.output, "The album has no section called \"Nowhere\".\r\n");
}

// RunCli collects the output without a terminal. No progress is drawn then, and the result ends in
// a plain line end without the carriage return a terminal adds.
TEST_F(ProgressTerminal, NothingButTheResultWhenStandardErrorIsNoTerminal) {
    const auto run = test::RunCli({"--app-dir", App(), "build", Album().string(), Site()}, env_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, (dir_ / "site" / "index.html").string() + "\n");
}

}  // namespace
}  // namespace pm
