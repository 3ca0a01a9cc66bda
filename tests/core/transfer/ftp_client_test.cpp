// CurlFtpClient against a real FTP server on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/ftp_test_server.h"
#include "support/temp_folder.h"
#include "transfer/curl_ftp_client.h"
#include "transfer/ftp_listing.h"

namespace pm {
namespace {
namespace fs = std::filesystem;
using test::FtpServerOptions;
using test::FtpSilence;
using test::FtpTestServer;
using test::FtpTrickle;
using test::FtpUser;

// Only the three durations are given here, so the other settings, such as listingBytes and
// speedFloor, keep their defaults unless a test changes them in its own copy. Two seconds bounds a
// wait that goes wrong, yet leaves ordinary exchanges on loopback plenty of room.
constexpr FtpLimits kShortLimits{std::chrono::seconds(2), std::chrono::seconds(2), std::chrono::seconds(2)};
// The shortest limits the client takes, for the tests that wait for one to run out.
constexpr FtpLimits kShortestLimits{std::chrono::seconds(1), std::chrono::seconds(1), std::chrono::seconds(1)};

// A file larger than what the socket buffers of both ends can hold.
void WriteHugeFile(const fs::path& path) {
    // One block of 1 MiB is written 64 times, which makes a 64 MiB file while only 1 MiB is held
    // in memory.
    std::ofstream out(path, std::ios::binary);
    const std::string block(1 << 20, 'h');
    for (int i = 0; i < 64; ++i) out << block;
}

// The steady clock never jumps when the system time is set, so the result is real elapsed time,
// with fractions of a second.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the action and hands back the text of the pm::Error it throws, so that a test can search
// it. Other exception types pass through and fail the test. If nothing is thrown, a failure is
// recorded and the result is an empty string, in which the caller's searches find nothing either.
// ADD_FAILURE is used because FAIL would return from the function without a value.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no pm::Error was thrown";
    return {};
}

// GoogleTest builds a new fixture for each test, so no files or connections carry over. The tests
// prepare and check the server's side directly on disk under server.Root(), while the client
// reaches the same folder over FTP; local holds the files to upload. The client starts
// unconnected, because tests log in with different users, modes or listeners. Members are
// destroyed in reverse order, so the client goes before the server it talks to.
class FtpClientTest : public ::testing::Test {
protected:
    FtpTestServer server;
    test::TempFolder local;
    CurlFtpClient client{kShortLimits};
};

TEST_F(FtpClientTest, ConnectsListsAndMakesFolder) {
    test::WriteText(server.Root() / "readme.txt", "hello");
    fs::create_directory(server.Root() / "Summer Holiday");
    client.Connect(server.Login());
    ASSERT_TRUE(client.Connected());

    const std::vector<std::string> lines = client.List();
    // One line for each of the two entries: the blank in the folder's name must not split its
    // line. The assertion stops the test here if the listing is wrong, before the name checks add
    // noise.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(ListingHasFolder(lines, "Summer Holiday"));
    // "Holiday" is the last word of the folder's line, so a check that only looked at how the line
    // ends would wrongly find it.
    EXPECT_FALSE(ListingHasFolder(lines, "Holiday"));
    EXPECT_FALSE(ListingHasFolder(lines, "readme.txt"));  // a file, not a folder

    client.MakeDir("New Section");
    // The new folder is checked twice: on disk, which proves the server made it, and through a
    // second List, which proves the client does not answer from an earlier listing.
    EXPECT_TRUE(fs::is_directory(server.Root() / "New Section"));
    EXPECT_TRUE(ListingHasFolder(client.List(), "New Section"));
    client.Disconnect();
    EXPECT_FALSE(client.Connected());
}

// In a URL '#' starts the fragment, '?' the query and '%' an escape, so a name put into one
// unescaped would be cut short or changed. The blanks and the UTF-8 bytes have to arrive unchanged
// too, both in the folder's name and in the file's.
TEST_F(FtpClientTest, PutsNamesWithSpacesHashPercentAndUtf8IntoSuchAFolder) {
    const std::string folder = "My #1 100% caf\xc3\xa9";
    fs::create_directory(server.Root() / folder);
    client.Connect(server.Login());
    client.ChangeDir(folder);
    // The client reports the plain name, not an escaped form of it.
    EXPECT_EQ(client.CurrentDir(), folder);
    for (const std::string name :
         {"two words.html", "page#2.html", "50%.jpg", "question?.txt", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac.jpg"}) {
        SCOPED_TRACE(name);
        // The same local file is rewritten in each round with the remote name in its content, so a
        // file stored under another round's name would show up as wrong content.
        test::WriteText(local / "source", "content of " + name);
        client.Put(local / "source", name);
        EXPECT_EQ(test::ReadText(server.Root() / folder / name), "content of " + name);
    }
}

// The new content is shorter than the old on purpose. Writing over the start without cutting the
// rest would leave "newolder and much longer page".
TEST_F(FtpClientTest, PutReplacesAnExistingFile) {
    test::WriteText(server.Root() / "index.html", "an older and much longer page");
    test::WriteText(local / "index.html", "new");
    client.Connect(server.Login());
    client.Put(local / "index.html", "index.html");
    EXPECT_EQ(test::ReadText(server.Root() / "index.html"), "new");
}

TEST_F(FtpClientTest, PathsAreRelativeToTheCurrentFolderOrAbsolute) {
    fs::create_directories(server.Root() / "www" / "family" / "Summer");
    test::WriteText(local / "f", "x");
    client.Connect(server.Login());
    // A relative path may have several parts, and the next one is added to it: "www/family" and
    // then "Summer" lead to www/family/Summer. A leading slash starts again from the root, so the
    // later "/www" drops all of that.
    client.ChangeDir("www/family");
    client.ChangeDir("Summer");
    client.Put(local / "f", "deep.txt");
    EXPECT_TRUE(fs::exists(server.Root() / "www" / "family" / "Summer" / "deep.txt"));
    client.ChangeDir("/www");  // the server's root is the login folder here
    client.Put(local / "f", "top.txt");
    EXPECT_TRUE(fs::exists(server.Root() / "www" / "top.txt"));
}

TEST_F(FtpClientTest, WrongPasswordFailsWithTheServersReplyAndClosesTheConnection) {
    FtpLogin login = server.Login();
    login.password = "not the password";
    const std::string text = ErrorText([&] { client.Connect(login); });
    // The error has to carry the server's own words and the address, so that a user can tell a
    // refused login from an unreachable server.
    EXPECT_NE(text.find("530 Authentication failed."), std::string::npos) << text;
    EXPECT_NE(text.find("127.0.0.1"), std::string::npos) << text;
    EXPECT_FALSE(client.Connected());
    // The client is usable again afterwards.
    client.Connect(server.Login());
    EXPECT_TRUE(client.Connected());
}

TEST_F(FtpClientTest, ClosedPortFailsToConnect) {
    FtpLogin login = server.Login();
    login.port = test::ClosedLoopbackPort();
    const std::string text = ErrorText([&] { client.Connect(login); });
    // A closed loopback port turns the connection down at once, so the text must speak of a
    // refusal and not of a time limit running out.
    EXPECT_NE(text.find("refused"), std::string::npos) << text;
    EXPECT_FALSE(client.Connected());
}

// In a URL a slash ends the host, '@' separates a user name from it and '?' begins a query, so
// such text in the host field would point the client elsewhere. The rest of the login is valid,
// and the expected wording shows that the name itself was rejected, not that a lookup or a
// connection failed.
TEST_F(FtpClientTest, HostNamesThatWouldChangeTheAddressAreRefused) {
    for (const std::string host : {"", "example.com/other", "user@example.com", "a b", "host?x"}) {
        SCOPED_TRACE(host);
        FtpLogin login = server.Login();
        login.host = host;
        EXPECT_NE(ErrorText([&] { client.Connect(login); }).find("not a valid host name"), std::string::npos);
    }
}

TEST_F(FtpClientTest, LineBreaksInNamesNeverReachTheServer) {
    client.Connect(server.Login());
    // FTP commands end at a line break, so this name would turn into two commands: one that makes
    // the folder x and one that deletes readme.txt. A lone line feed, as in the next check, is
    // rejected as well, and neither error costs the connection.
    EXPECT_NE(ErrorText([&] { client.MakeDir("x\r\nDELE readme.txt"); }).find("control characters"), std::string::npos);
    EXPECT_NE(ErrorText([&] { client.ChangeDir("a\nb"); }).find("control characters"), std::string::npos);
    EXPECT_TRUE(client.Connected());
}

// A refused change must leave the current folder as it was. The Put at the end proves it: the file
// lands in the server's root, whereas a client that had already noted the new folder would aim at
// "no such folder/still.txt".
TEST_F(FtpClientTest, MissingFolderIsRefusedAndTheConnectionStays) {
    client.Connect(server.Login());
    const std::string text = ErrorText([&] { client.ChangeDir("no such folder"); });
    EXPECT_NE(text.find("550"), std::string::npos) << text;
    EXPECT_NE(text.find("\"no such folder\""), std::string::npos) << text;
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(client.CurrentDir(), "");
    test::WriteText(local / "f", "x");
    client.Put(local / "f", "still.txt");
    EXPECT_TRUE(fs::exists(server.Root() / "still.txt"));
}

TEST_F(FtpClientTest, EmptyFolderNameIsAnError) {
    client.Connect(server.Login());
    EXPECT_THROW(client.ChangeDir(""), Error);
    EXPECT_TRUE(client.Connected());
}

// This user may log in but not make folders. The refusal shows in the error and on disk, and it
// concerns one command only, so the session goes on.
TEST_F(FtpClientTest, RefusedMakeDirectoryCarriesTheReply) {
    client.Connect(server.Login(FtpUser::NoMakeDir));
    const std::string text = ErrorText([&] { client.MakeDir("Section"); });
    EXPECT_NE(text.find("550"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(server.Root() / "Section"));
    EXPECT_TRUE(client.Connected());
}

TEST_F(FtpClientTest, RefusedPutCarriesTheReply) {
    test::WriteText(local / "f", "x");
    client.Connect(server.Login(FtpUser::NoWrite));
    const std::string text = ErrorText([&] { client.Put(local / "f", "f.txt"); });
    EXPECT_NE(text.find("550"), std::string::npos) << text;
    // The remote name stands in quotes in the message, which tells the user which of many uploads
    // failed.
    EXPECT_NE(text.find("\"f.txt\""), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(server.Root() / "f.txt"));
}

TEST_F(FtpClientTest, MissingLocalFileIsReportedWithoutTouchingTheServer) {
    client.Connect(server.Login());
    const std::string text = ErrorText([&] { client.Put(local / "gone.jpg", "gone.jpg"); });
    EXPECT_NE(text.find("gone.jpg"), std::string::npos) << text;
    EXPECT_TRUE(client.Connected());
}

// The fixture does not connect, so these calls meet a client that has never had a connection. They
// must throw instead of connecting by themselves.
TEST_F(FtpClientTest, OperationsNeedAConnection) {
    EXPECT_THROW(client.List(), Error);
    EXPECT_THROW(client.ChangeDir("x"), Error);
    client.Disconnect();  // harmless when not connected
}

TEST_F(FtpClientTest, ProgressEventsCountTheBytes) {
    const std::string content(300000, 'p');
    test::WriteText(local / "big.jpg", content);
    std::vector<std::int64_t> totals, done;
    int ends = 0;
    TransferEvents events;
    events.workBegin = [&](std::int64_t total) { totals.push_back(total); };
    // The listener gets the running total, not the size of each piece. The checks below rely on
    // that: the values never go down, and the last one is the whole file.
    events.work = [&](std::int64_t bytes) { done.push_back(bytes); };
    events.workEnd = [&] { ++ends; };
    client.Connect(server.Login());
    client.Put(local / "big.jpg", "big.jpg", events);
    client.Put(local / "big.jpg", "again.jpg");  // tells nothing to the first put's listeners

    // With braces this is a list holding the single value 300000; parentheses would make 300000
    // zeros. It therefore also checks that the size was announced exactly once, although two files
    // were sent.
    EXPECT_EQ(totals, std::vector<std::int64_t>{300000});
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back(), 300000);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(fs::file_size(server.Root() / "big.jpg"), 300000u);
}

TEST_F(FtpClientTest, AListingIsATransferWithNoSizeAnnounced) {
    fs::create_directory(server.Root() / "Summer Holiday");
    test::WriteText(server.Root() / "readme.txt", "hello");
    std::vector<std::int64_t> totals, done;
    int ends = 0;
    TransferEvents events;
    events.workBegin = [&](std::int64_t total) { totals.push_back(total); };
    events.work = [&](std::int64_t bytes) { done.push_back(bytes); };
    events.workEnd = [&] { ++ends; };
    client.Connect(server.Login());
    const std::vector<std::string> lines = client.List(events);

    // One announcement with the value 0, not an empty list: the size of a listing is not known
    // beforehand, but the begin event still comes.
    EXPECT_EQ(totals, std::vector<std::int64_t>{0});
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(done.empty());
    // The lines come back without their line ends while the byte count includes them, so the sum
    // of their lengths must stay below the last count.
    std::size_t received = 0;
    for (const auto& line : lines) received += line.size();
    EXPECT_GT(done.back(), static_cast<std::int64_t>(received));  // the lines and their line ends
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
}

// The new server folder is empty, so no line arrives, yet begin and end must still come as a pair.
// The work listener is left unset, which the client has to accept.
TEST_F(FtpClientTest, AnEmptyListingStillBeginsAndEndsItsWork) {
    int begins = 0, ends = 0;
    TransferEvents events;
    events.workBegin = [&](std::int64_t) { ++begins; };
    events.workEnd = [&] { ++ends; };
    client.Connect(server.Login());
    EXPECT_TRUE(client.List(events).empty());
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

// Begin is told before the server refuses the file, so the end must follow although Put throws. A
// progress display that opens on the one and closes on the other would otherwise stay open.
TEST_F(FtpClientTest, FailedPutStillEndsItsWork) {
    test::WriteText(local / "f", "x");
    int begins = 0, ends = 0;
    TransferEvents events;
    events.workBegin = [&](std::int64_t) { ++begins; };
    events.workEnd = [&] { ++ends; };
    client.Connect(server.Login(FtpUser::NoWrite));
    EXPECT_THROW(client.Put(local / "f", "f", events), Error);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(FtpClientTest, ConnectionEventsComeOncePerConnection) {
    std::vector<std::string> log;
    ConnectionEvents events;
    events.connected = [&] { log.push_back("connected"); };
    events.disconnected = [&] { log.push_back("disconnected"); };
    client.Connect(server.Login(), events);
    client.List();
    client.Disconnect();
    // The second call finds no connection and must not report another disconnect. The log keeps
    // its two entries through the later connection too, since that one is made without listeners.
    client.Disconnect();
    // The next connection's events are its own.
    client.Connect(server.Login());
    client.Disconnect();
    EXPECT_EQ(log, (std::vector<std::string>{"connected", "disconnected"}));
}

// In active mode the server opens the data connection back to the client, the reverse of passive
// mode. Both directions of transfer are tried: the Put sends a file and the List receives the one
// line for it.
TEST_F(FtpClientTest, ActiveModeWorksToo) {
    FtpLogin login = server.Login();
    login.passive = false;
    test::WriteText(local / "f", "active");
    client.Connect(login);
    client.Put(local / "f", "active.txt");
    EXPECT_EQ(test::ReadText(server.Root() / "active.txt"), "active");
    EXPECT_EQ(client.List().size(), 1u);
}

TEST(FtpRetryTest, PutRefusedOnceIsSentAgainAfterAReconnect) {
    FtpTestServer server(FtpServerOptions{true, FtpSilence::None});
    test::TempFolder local;
    test::WriteText(local / "index.html", "page");
    fs::create_directory(server.Root() / "Section");
    CurlFtpClient client(kShortLimits);
    // A new connection starts in the login folder, so entering again means both logging in and
    // changing the folder. Without the ChangeDir the repeated upload would land in the root
    // instead of Section.
    auto enter = [&] {
        client.Connect(server.Login());
        client.ChangeDir("Section");
    };
    enter();
    int reentries = 0;
    // The callback runs after the failed attempt and has to restore the session before the file is
    // sent again. One call means that the first attempt failed and the second succeeded.
    PutWithRetry(client, local / "index.html", "index.html", {}, [&] {
        ++reentries;
        enter();
    });
    EXPECT_EQ(reentries, 1);
    EXPECT_EQ(test::ReadText(server.Root() / "Section" / "index.html"), "page");
    EXPECT_TRUE(client.Connected());
}

// The server refuses this user's uploads every time, and reconnecting as the same user cannot
// help, so the attempts run out. The last refusal is then thrown on and the client is left closed.
TEST(FtpRetryTest, ThirdFailureStopsWithTheErrorAndCloses) {
    FtpTestServer server;
    test::TempFolder local;
    test::WriteText(local / "index.html", "page");
    CurlFtpClient client(kShortLimits);
    client.Connect(server.Login(FtpUser::NoWrite));
    int reentries = 0;
    const std::string text = ErrorText([&] {
        PutWithRetry(client, local / "index.html", "index.html", {}, [&] {
            ++reentries;
            client.Connect(server.Login(FtpUser::NoWrite));
        });
    });
    EXPECT_NE(text.find("550"), std::string::npos) << text;
    // The callback runs between attempts and not after the last one, so three attempts make two
    // calls.
    EXPECT_EQ(reentries, kStagingPutAttempts - 1);
    EXPECT_FALSE(client.Connected());
}

// The reconnect uses a wrong password and throws from inside the callback. That error ends the
// retries, so the text holds the login's 530 and not the upload's 550, and the callback is not
// called again.
TEST(FtpRetryTest, FailingReconnectStopsAtOnce) {
    FtpTestServer server;
    test::TempFolder local;
    test::WriteText(local / "f", "x");
    CurlFtpClient client(kShortLimits);
    client.Connect(server.Login(FtpUser::NoWrite));
    FtpLogin wrong = server.Login();
    wrong.password = "wrong";
    int reentries = 0;
    const std::string text = ErrorText([&] {
        PutWithRetry(client, local / "f", "f", {}, [&] {
            ++reentries;
            client.Connect(wrong);
        });
    });
    EXPECT_EQ(reentries, 1);
    EXPECT_NE(text.find("530"), std::string::npos) << text;
}

// The parameter is the point at which the server stops answering.
class SilentServerTest : public ::testing::TestWithParam<FtpSilence> {};

TEST_P(SilentServerTest, TimeLimitEndsTheWaitAndClosesTheConnection) {
    FtpTestServer server(FtpServerOptions{false, GetParam()});
    test::TempFolder local;
    CurlFtpClient client(kShortestLimits);
    std::string text;
    // For the transfer case the login has to work, so Connect stays outside ErrorText and only Put
    // may time out. The file has to be huge, since a small one could vanish into the socket
    // buffers without the client noticing that nobody reads.
    if (GetParam() == FtpSilence::Transfer) {
        WriteHugeFile(local / "huge.bin");
        client.Connect(server.Login());
        text = ErrorText([&] { client.Put(local / "huge.bin", "huge.bin"); });
    } else {
        // Depending on the mode the wait ends in Connect or in List, so both run inside the one
        // call that collects the error.
        text = ErrorText([&] {
            client.Connect(server.Login());
            client.List();
        });
    }
    EXPECT_NE(text.find("in time"), std::string::npos) << text;
    EXPECT_FALSE(client.Connected());
}

INSTANTIATE_TEST_SUITE_P(Modes, SilentServerTest,
                         ::testing::Values(FtpSilence::Greeting, FtpSilence::AfterLogin, FtpSilence::Transfer),
                         [](const ::testing::TestParamInfo<FtpSilence>& param) {
                             // GoogleTest needs a different name for each parameter, so a further
                             // mode needs a case of its own here; falling into the default would
                             // give it the name Transfer a second time.
                             switch (param.param) {
                                 case FtpSilence::Greeting: return std::string("Greeting");
                                 case FtpSilence::AfterLogin: return std::string("AfterLogin");
                                 default: return std::string("Transfer");
                             }
                         });

// A server that answers, but slowly enough to hold an upload for hours, fails like one
// that fell silent. The limits here are 1 s, the shortest the client takes, where the
// program uses 60 s; the connect limit is far beyond them, so only the limit under test can
// end the wait.
struct SlowServerCase {
    // Also used as the last part of the test's name, where GoogleTest takes no blanks or
    // punctuation.
    const char* name;
    FtpTrickle trickle;
    const char* operation;  // "cwd", "list" or "put"
    // GoogleTest finds this function by the argument's type and prints the name with it; otherwise
    // it would show the raw bytes of the struct.
    friend void PrintTo(const SlowServerCase& c, std::ostream* out) { *out << c.name; }
};

class SlowServerTest : public ::testing::TestWithParam<SlowServerCase> {};

TEST_P(SlowServerTest, FailsWithinTheLimitAndClosesTheConnection) {
    const SlowServerCase& c = GetParam();
    FtpTestServer server(FtpServerOptions{.trickle = c.trickle});
    test::TempFolder local;
    // 200 entries make a listing of about 13 KB: 50 s at the server's 256 bytes a second.
    for (int i = 0; i < 200; ++i) test::WriteText(server.Root() / ("photo" + std::to_string(i) + ".jpg"), "x");
    fs::create_directory(server.Root() / "Section");
    WriteHugeFile(local / "huge.bin");
    FtpLimits limits;
    limits.connect = std::chrono::seconds(60);
    limits.reply = std::chrono::seconds(1);
    limits.stall = std::chrono::seconds(1);
    // The server moves data at 256 bytes a second, a quarter of this floor, so a transfer counts
    // as stalled although bytes keep coming.
    limits.speedFloor = 1024;
    CurlFtpClient client(limits);
    // Connecting comes before the clock starts and outside ErrorText, so the time and the error
    // measured below belong to the slow operation alone.
    client.Connect(server.Login());

    const auto start = std::chrono::steady_clock::now();
    const std::string text = ErrorText([&] {
        // An operation that matches none of the three words runs nothing, and ErrorText then
        // reports that no error came.
        if (std::string(c.operation) == "cwd") client.ChangeDir("Section");
        if (std::string(c.operation) == "list") client.List();
        if (std::string(c.operation) == "put") client.Put(local / "huge.bin", "huge.bin");
    });
    EXPECT_NE(text.find("in time"), std::string::npos) << text;
    // The reply alone would take about 5 s, the listing 50 s, the upload hours; the
    // averaging of the speed over a few seconds comes on top of the 1 s.
    EXPECT_LT(SecondsSince(start), 15.0) << text;
    EXPECT_FALSE(client.Connected());
}

INSTANTIATE_TEST_SUITE_P(Trickles, SlowServerTest,
                         ::testing::Values(SlowServerCase{"ReplyByteByByte", FtpTrickle::Replies, "cwd"},
                                           SlowServerCase{"ListingBelowTheFloor", FtpTrickle::Data, "list"},
                                           SlowServerCase{"UploadBelowTheFloor", FtpTrickle::Data, "put"}),
                         [](const ::testing::TestParamInfo<SlowServerCase>& param) { return param.param.name; });

TEST(FtpListingLimit, AListingLongerThanTheLimitFailsAndClosesTheConnection) {
    FtpTestServer server(FtpServerOptions{.endlessListing = true});
    FtpLimits limits = kShortLimits;
    // 256 * 1024 is 262144 bytes, which the message below shows as 256.00K.
    limits.listingBytes = 256 * 1024;
    CurlFtpClient client(limits);
    std::int64_t received = 0;
    TransferEvents events;
    // Keeps just the latest running total, which the check below compares with the limit.
    events.work = [&](std::int64_t bytes) { received = bytes; };
    client.Connect(server.Login());
    const std::string text = ErrorText([&] { client.List(events); });
    EXPECT_NE(text.find("Could not list the folder"), std::string::npos) << text;
    EXPECT_NE(text.find("longer than 256.00K"), std::string::npos) << text;
    EXPECT_LE(received, 256 * 1024) << "nothing beyond the limit is kept";
    EXPECT_FALSE(client.Connected());
    // The next operation connects afresh.
    client.Connect(server.Login());
    EXPECT_TRUE(client.Connected());
}

// The limit is inclusive. A first client measures how many bytes the listing takes; then one
// client gets exactly that limit and must read all 30 lines, and another gets one byte less and
// must fail. If the listing took 1980 bytes, the limits would be 1980 and 1979. The server's
// folder must not change in between, or the measured size no longer fits.
TEST(FtpListingLimit, AListingOfExactlyTheLimitIsRead) {
    FtpTestServer server;
    for (int i = 0; i < 30; ++i) test::WriteText(server.Root() / ("photo" + std::to_string(i) + ".jpg"), "x");
    std::int64_t size = 0;
    TransferEvents events;
    events.work = [&](std::int64_t bytes) { size = bytes; };
    {
        CurlFtpClient measuring(kShortLimits);
        measuring.Connect(server.Login());
        ASSERT_EQ(measuring.List(events).size(), 30u);
    }
    // Guards the arithmetic below: with a size of 0, size - 1 would be -1, and the cast to an
    // unsigned type would make it the largest limit there is.
    ASSERT_GT(size, 0);
    // A count of 0 lines marks the case in which List must throw.
    for (const auto& [limit, lines] : {std::pair{size, std::size_t{30}}, std::pair{size - 1, std::size_t{0}}}) {
        SCOPED_TRACE(limit);
        FtpLimits limits = kShortLimits;
        limits.listingBytes = static_cast<std::size_t>(limit);
        CurlFtpClient client(limits);
        client.Connect(server.Login());
        if (lines > 0) {
            EXPECT_EQ(client.List().size(), lines);
        } else {
            EXPECT_THROW(client.List(), Error);
        }
    }
}

// Exceptions never unwind through libcurl: what a listener throws inside a transfer is
// kept, libcurl returns, the connection is closed and the very same exception goes on.
struct ListenerFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ThrowingListenerCase {
    const char* name;
    const char* event;  // the event whose listener throws
    const char* operation;
    friend void PrintTo(const ThrowingListenerCase& c, std::ostream* out) { *out << c.name; }
};

// Each case names one listener that throws and the operation during which it is called.
class ThrowingListenerTest : public ::testing::TestWithParam<ThrowingListenerCase> {};

TEST_P(ThrowingListenerTest, TheListenersExceptionComesOutOfTheOperation) {
    const ThrowingListenerCase& c = GetParam();
    FtpTestServer server;
    test::TempFolder local;
    test::WriteText(server.Root() / "readme.txt", "hello");
    test::WriteText(local / "big.jpg", std::string(300000, 'p'));
    const std::string event = c.event;
    ConnectionEvents connectionEvents;
    TransferEvents transferEvents;
    // The exception carries the event's name, so the catch below can tell that this very
    // listener's exception arrived. A pm::Error put in its place would not be caught there and
    // would fail the test.
    if (event == "connected") connectionEvents.connected = [] { throw ListenerFailure("connected"); };
    if (event == "work") transferEvents.work = [](std::int64_t) { throw ListenerFailure("work"); };
    CurlFtpClient client(kShortLimits);
    const std::string operation = c.operation;
    try {
        client.Connect(server.Login(), connectionEvents);
        // For "connect" neither of these lines runs, since Connect itself has to throw.
        if (operation == "list") client.List(transferEvents);
        if (operation == "put") client.Put(local / "big.jpg", "big.jpg", transferEvents);
        ADD_FAILURE() << "the listener's exception did not come out";
    } catch (const ListenerFailure& e) {
        EXPECT_EQ(std::string(e.what()), event);
    }
    EXPECT_FALSE(client.Connected());
    // Connects without listeners, so nothing throws this time. The one line expected is
    // readme.txt; in the upload case a big.jpg left in the server's folder would make it two.
    client.Connect(server.Login());
    EXPECT_EQ(client.List().size(), 1u) << "the client works on afterwards";
}

INSTANTIATE_TEST_SUITE_P(Listeners, ThrowingListenerTest,
                         ::testing::Values(ThrowingListenerCase{"ConnectedDuringConnect", "connected", "connect"},
                                           ThrowingListenerCase{"WorkDuringListing", "work", "list"},
                                           ThrowingListenerCase{"WorkDuringUpload", "work", "put"}),
                         [](const ::testing::TestParamInfo<ThrowingListenerCase>& param) { return param.param.name; });

// Here the exception is held back, unlike those of the connected and work listeners: Disconnect
// returns normally, and the client is closed all the same.
TEST(FtpListeners, AThrowingDisconnectListenerLeavesDisconnectQuiet) {
    FtpTestServer server;
    CurlFtpClient client(kShortLimits);
    ConnectionEvents events;
    events.disconnected = [] { throw ListenerFailure("disconnected"); };
    client.Connect(server.Login(), events);
    EXPECT_NO_THROW(client.Disconnect());
    EXPECT_FALSE(client.Connected());
}

}  // namespace
}  // namespace pm
