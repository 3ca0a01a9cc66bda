// The update check against a real web server on loopback: the versions file read and
// compared, and every way the request can fail.
#include "builder_logic/version_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/error.h"
#include "support/ftp_test_server.h"
#include "support/http_test_server.h"
#include "support/temp_folder.h"
#include "transfer/curl_http_get.h"

namespace pm {
namespace {

// Tests the update check in two layers: address building, line splitting and comparison get
// literal input directly, while fetching runs against a web server on loopback. These two
// constants play the running program's version and date, so whether a table row counts as new
// depends on them. The server tests direct the check through the environment variable
// PELMORA_WEBSITE, which belongs to the whole process and therefore has to be cleared again.
// HttpGetText reports a failure by throwing Error, whereas CheckForNewVersion turns the same
// failure into a result text naming the host.
constexpr const char* kVersion = "v1.30 beta";
constexpr const char* kDate = "September 22nd 2005";

TEST(VersionCheckTest, TheSiteIsTheProductsOverHttpsUnlessTheEnvironmentNamesAnother) {
    // A value inherited from the shell that started the tests would otherwise replace the default
    // address.
    unsetenv("PELMORA_WEBSITE");
    EXPECT_EQ(UpdateSiteAddress(), "https://www.pelmora.net");
    EXPECT_EQ(HostName(UpdateSiteAddress()), "www.pelmora.net");
    setenv("PELMORA_WEBSITE", "http://127.0.0.1:8080/mirror/", 1);
    EXPECT_EQ(UpdateSiteAddress(), "http://127.0.0.1:8080/mirror/");
    unsetenv("PELMORA_WEBSITE");
    EXPECT_EQ(VersionsFileAddress("https://www.pelmora.net", "pelmora.dat"),
              "https://www.pelmora.net/versions/pelmora.dat");
    EXPECT_EQ(VersionsFileAddress("http://h/m/", "pelmora.dat"), "http://h/m/versions/pelmora.dat");
    // The host is what remains without scheme, user, port and path. An IPv6 address also loses its
    // brackets, and text with no scheme is taken as a host already.
    const std::pair<const char*, const char*> hosts[] = {{"http://127.0.0.1:8080/x", "127.0.0.1"},
                                                         {"https://user@example.test/", "example.test"},
                                                         {"http://[::1]:80/", "::1"},
                                                         {"example.test", "example.test"}};
    for (const auto& [address, host] : hosts) EXPECT_EQ(HostName(address), host) << address;
}

TEST(VersionCheckTest, LinesBreakAtEveryKindOfLineEnd) {
    // "\r\n" has to count as one break: taken as two, it would put an empty line between "a" and
    // "b".
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end closes its line and does not open another, so "a\r\n" is one line. The second
    // "\r\n" of the next input closes an empty line, which is kept.
    EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(VersionCheckTest, TheFirstTwoLinesAreComparedExactly) {
    // The file holds the date first and the version second, while CompareWithVersionsFile takes
    // the version first. A body of nullopt stands for a failed request. Fewer than two lines gives
    // the same outcome: with the date alone, both fields still read "Error" and the date is not
    // passed on. A trailing space or another letter case makes the version differ, and so reads as
    // a new one.
    const struct {
        std::optional<std::string> body;
        const char* date;
        const char* version;
        const char* result;
    } cases[] = {
        {"September 22nd 2005\r\nv1.30 beta\r\n", kDate, kVersion, "No new version is available!"},
        {"September 22nd 2005\nv1.30 beta\nlater lines are ignored\n", kDate, kVersion, "No new version is available!"},
        {"September 22nd 2005\rv1.30 beta", kDate, kVersion, "No new version is available!"},
        {"March 3rd 2006\r\nv1.40\r\n", "March 3rd 2006", "v1.40", "A new version is available!"},
        {"September 22nd 2005\r\nv1.30 beta \r\n", kDate, "v1.30 beta ", "A new version is available!"},
        {"September 22nd 2005\r\nV1.30 BETA\r\n", kDate, "V1.30 BETA", "A new version is available!"},
        {"May 1st 2004\r\nv1.10\r\n", "May 1st 2004", "v1.10", "A new version is available!"},  // older counts too
        {"September 22nd 2005\r\n", "Error", "Error", "Unable to connect to www.pelmora.net!"},
        {"", "Error", "Error", "Unable to connect to www.pelmora.net!"},
        {std::nullopt, "Error", "Error", "Unable to connect to www.pelmora.net!"},
    };
    for (const auto& c : cases) {
        const VersionCheckResult r = CompareWithVersionsFile(kVersion, kDate, c.body, "www.pelmora.net");
        SCOPED_TRACE(c.body.value_or("(failed)"));
        EXPECT_EQ(r.latestDate, c.date);
        EXPECT_EQ(r.latestVersion, c.version);
        EXPECT_EQ(r.result, c.result);
    }
}

// Fixture for tests that redirect the check to a local server through the environment.
class VersionCheckServerTest : public ::testing::Test {
protected:
    // Clearing the variable in the destructor also covers a test that left early on a failed
    // assertion, so the next test does not inherit a dead server's address.
    ~VersionCheckServerTest() override { unsetenv("PELMORA_WEBSITE"); }
    // The last argument lets a later call in the same test replace the address set before.
    void UseSite(const std::string& address) { setenv("PELMORA_WEBSITE", address.c_str(), 1); }
};

TEST_F(VersionCheckServerTest, TheVersionsFileIsReadFromTheSitesVersionsFolder) {
    test::HttpTestServer server;
    UseSite(server.Address());
    const struct {
        const char* file;
        const char* result;
    } cases[] = {
        {"September 22nd 2005\r\nv1.30 beta\r\n", "No new version is available!"},
        {"September 22nd 2005\r\nv1.30 beta \r\n", "A new version is available!"},
        {"September 22nd 2005\r\n", "Unable to connect to 127.0.0.1!"},
    };
    for (const auto& c : cases) {
        // The file is rewritten between checks while the server keeps running, so each check has
        // to fetch it afresh.
        test::WriteText(server.Root() / "versions" / "pelmora.dat", c.file);
        EXPECT_EQ(CheckForNewVersion(kVersion, kDate, "pelmora.dat").result, c.result) << c.file;
    }
    // The site answers here, but a 404 is reported just like a failed connection, with the host
    // shown without its port.
    const VersionCheckResult missing = CheckForNewVersion(kVersion, kDate, "other.dat");  // 404
    EXPECT_EQ(missing.latestDate, "Error");
    EXPECT_EQ(missing.result, "Unable to connect to 127.0.0.1!");
}

TEST_F(VersionCheckServerTest, ARequestFailsForAMissingFileNoServerAndATooLongBody) {
    test::HttpTestServer server;
    // The status 404 must raise an error; otherwise the text of the server's error page would pass
    // for a versions file.
    EXPECT_THROW(HttpGetText(server.Address() + "versions/none.dat"), Error);
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/";
    EXPECT_THROW(HttpGetText(closed), Error);
    UseSite(closed);
    EXPECT_EQ(CheckForNewVersion(kVersion, kDate, "pelmora.dat").result, "Unable to connect to 127.0.0.1!");
    // The 100 bytes pass under the default limit and fail under a limit of 99. Too long a body is
    // an error and not a shortened text.
    test::WriteText(server.Root() / "big.txt", std::string(100, 'x'));
    EXPECT_EQ(HttpGetText(server.Address() + "big.txt"), std::string(100, 'x'));
    EXPECT_THROW(HttpGetText(server.Address() + "big.txt", {.time = std::chrono::seconds(5), .maxBytes = 99}), Error);
}

TEST_F(VersionCheckServerTest, AServerThatNeverAnswersRunsIntoTheTimeLimit) {
    // The server holds the connection and never answers: only the limit ends the wait.
    test::HttpTestServer silent(test::HttpTestServer::Mode::Silent);
    try {
        HttpGetText(silent.Address() + "versions/pelmora.dat", {.time = std::chrono::milliseconds(700)});
        // FAIL returns from the test and throws nothing, so the handler below sees just what
        // HttpGetText threw.
        FAIL() << "no error";
    } catch (const Error& e) {
        // The message has to name the host, so that a timeout can be traced to the site that did
        // not answer.
        EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos) << e.what();
    }
}

TEST_F(VersionCheckServerTest, ACancelledRequestEndsItsWaitAsAFailure) {
    test::HttpTestServer silent(test::HttpTestServer::Mode::Silent);
    // Declared before the thread, which holds it by reference, and atomic because the request
    // reads it while the other thread writes it.
    std::atomic<bool> cancel = false;
    // Only the cancel can end this wait before the test's own time limit.
    std::thread canceller([&cancel] {
        // The pause lets the request get into its wait, so that the cancel interrupts it and does
        // not precede it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    try {
        HttpGetText(silent.Address() + "versions/pelmora.dat", {.time = std::chrono::minutes(10), .cancel = &cancel});
        // Unlike FAIL, this does not return. Leaving here would skip the join, and destroying a
        // thread that is still joinable ends the whole process.
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("cancelled"), std::string::npos) << e.what();
    }
    canceller.join();
    UseSite(silent.Address());
    // The flag is still set from above, so this check starts out cancelled, and the cancel appears
    // as the ordinary connection failure.
    EXPECT_EQ(CheckForNewVersion(kVersion, kDate, "pelmora.dat", &cancel).result, "Unable to connect to 127.0.0.1!");
}

}  // namespace
}  // namespace pm
