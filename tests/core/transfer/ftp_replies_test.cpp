// Reading the server's reply lines: the greeting of a new connection and the refusal kept for
// error messages.
#include "transfer/ftp_replies.h"

#include <gtest/gtest.h>

#include <vector>

namespace pm {
namespace {

TEST(FtpReplies, OnlyTheFirstLineOfANewConnectionIsItsGreeting) {
    const struct {
        std::vector<const char*> lines;
        std::vector<bool> greetings;
    } cases[] = {
        {{"220 ready\r\n", "220 again\r\n"}, {true, false}},
        {{"\r\n", "220 ready\r\n"}, {false, true}},  // no line yet
        {{"421 Too many connections\r\n", "220 ready\r\n"}, {false, false}},
        {{"220-Welcome\r\n", "220 ready\r\n"}, {true, false}},
        {{"22 short\n"}, {false}},
    };
    for (const auto& c : cases) {
        FtpReplies replies;
        EXPECT_FALSE(replies.Read("220 before the connection\r\n"));
        replies.AwaitGreeting();
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(replies.Read(c.lines[i]), c.greetings[i]) << c.lines[0] << " line " << i;
    }
    FtpReplies closed;
    closed.AwaitGreeting();
    closed.StopAwaitingGreeting();
    EXPECT_FALSE(closed.Read("220 ready\r\n")) << "the connection closed before its greeting";
}

TEST(FtpReplies, KeepsTheLastRefusalWithoutItsLineEnd) {
    FtpReplies replies;
    EXPECT_EQ(replies.LastRefusal(), "");
    const struct {
        const char* line;
        const char* refusal;
    } steps[] = {
        {"331 Password required\r\n", ""},
        {"530 Authentication failed.\r\n", "530 Authentication failed."},
        {"230 Login successful.\r\n", "530 Authentication failed."},
        {"421 Timeout.\n\n", "421 Timeout."},
        {"\r\n", "421 Timeout."},
    };
    for (const auto& step : steps) {
        replies.Read(step.line);
        EXPECT_EQ(replies.LastRefusal(), step.refusal) << step.line;
    }
    replies.ClearRefusal();
    EXPECT_EQ(replies.LastRefusal(), "");
}

TEST(FtpReplies, AReplyOfSeveralLinesIsKeptWhole) {
    const struct {
        std::vector<const char*> lines;
        const char* refusal;
    } cases[] = {
        // pure-ftpd on a full disk
        {{"451-Error during write to file\r\n", "451-No space left on device\r\n",
          "451 0.000 seconds (measured here), 0.00 bytes per second\r\n"},
         "451 Error during write to file No space left on device 0.000 seconds (measured here), 0.00 bytes per "
         "second"},
        // middle lines without the code, one with a code of its own
        {{"550-The folder\r\n", "  cannot be made\r\n", "250 not the end\r\n", "550 End\r\n"},
         "550 The folder   cannot be made 250 not the end End"},
        // a reply of several lines that is no refusal leaves the one before
        {{"530 Denied\r\n", "211-Features:\r\n", " UTF8\r\n", "211 End\r\n"}, "530 Denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        FtpReplies replies;
        for (const char* line : c.lines) replies.Read(line);
        EXPECT_EQ(replies.LastRefusal(), c.refusal);
    }
}

}  // namespace
}  // namespace pm
