// FTP with TLS and SFTP against real servers on loopback: pyftpdlib with TLS and a
// certificate of its own, OpenSSH's sshd with a host key of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/error.h"
#include "support/file_size_limit.h"
#include "support/ftp_test_server.h"
#include "support/run_process.h"
#include "support/sftp_test_server.h"
#include "support/temp_folder.h"
#include "transfer/curl_ftp_client.h"
#include "transfer/ftp_listing.h"
#include "transfer/ftp_test_run.h"
#include "transfer/hmac_sha1.h"
#include "transfer/known_hosts.h"
#include "transfer/remote_listing.h"
#include "transfer/ssh_host_key.h"

namespace pm {
namespace {
namespace fs = std::filesystem;
using test::FtpTestServer;
using test::FtpUser;
using test::SftpTestServer;

// Five seconds for each limit, so that a server that stalls fails a test soon instead of holding
// up the whole run.
constexpr FtpLimits kShortLimits{std::chrono::seconds(5), std::chrono::seconds(5), std::chrono::seconds(5)};

// Gives the message of the pm::Error the action throws; exceptions of other types pass through. If
// nothing is thrown, the test is marked as failed and goes on with an empty text. Tests where
// success is a valid outcome therefore throw an Error of their own at the end of the action.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no pm::Error was thrown";
    return {};
}

// The remote tree an upload makes, the same whatever the connection: a folder checked
// for, made, entered, and a file put into it and replaced.
void MakeTreeAndPut(FtpClient& client, const FtpLogin& login, const fs::path& local) {
    // The caller must have created the photos folder on the server. A failed ASSERT returns only
    // from this function, so the caller's own checks still run afterwards.
    client.Connect(login);
    ASSERT_TRUE(client.Connected());
    client.ChangeDir("photos");
    // Checked before the folder is made, so that finding it afterwards proves MakeDir created it.
    EXPECT_FALSE(ListingShowsFolder(client.List(), "Summer Holiday"));
    client.MakeDir("Summer Holiday");
    EXPECT_TRUE(ListingShowsFolder(client.List(), "Summer Holiday"));
    client.ChangeDir("Summer Holiday");
    test::WriteText(local / "page.htm", "a longer first version");
    client.Put(local / "page.htm", "index.htm");
    // Shorter than the first version on purpose. If the second upload overwrote the file without
    // cutting it off, the end of the first would remain and the callers' comparison with "second"
    // would fail.
    test::WriteText(local / "page.htm", "second");
    client.Put(local / "page.htm", "index.htm");
    client.Disconnect();
}

// Leaves caFile as the server's login has it, so that each test decides for itself which
// certificate is trusted.
FtpLogin TlsLogin(const FtpTestServer& server) {
    FtpLogin login = server.Login(FtpUser::Full);
    login.connection = ConnectionKind::FtpTls;
    return login;
}

// Each test gets its own TLS server with its own certificate, and a client that trusts nothing
// extra until the login names a caFile.
class FtpTls : public ::testing::Test {
protected:
    FtpTestServer server{{.tls = true}};
    test::TempFolder local;
    CurlFtpClient client{kShortLimits};
};

TEST_F(FtpTls, WithTheCertificateTrustedTheUploadGoesThroughTls) {
    fs::create_directory(server.Root() / "photos");
    FtpLogin login = TlsLogin(server);
    login.caFile = server.CertificateFile().string();
    MakeTreeAndPut(client, login, local.path());
    // The server takes no login and no transfer outside TLS, so the file came through it.
    EXPECT_EQ(test::ReadText(server.Root() / "photos" / "Summer Holiday" / "index.htm"), "second");
}

TEST_F(FtpTls, ACertificateThatFailsIsAnErrorNamingTheHostAndTheReason) {
    test::TempFolder other;
    // An existing file without a certificate in it, which is a different case from an empty
    // caFile, where no file is named at all.
    test::WriteText(other / "unrelated.pem", "");
    // The reason is the part of the message that must appear. It is empty for the trust file that
    // holds nothing, and an empty text is found in every message, so that case checks only the
    // host name and the missing password.
    const struct Case {
        const char* what;
        std::string host;
        std::string caFile;
        std::string reason;
    } cases[] = {
        {"self-signed, not trusted", "127.0.0.1", "", "self-signed certificate"},
        {"trusted, for another host name", "localhost", server.CertificateFile().string(),
         "no alternative certificate subject name matches target host name 'localhost'"},
        {"a trust file that holds nothing", "127.0.0.1", (other / "unrelated.pem").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FtpLogin login = TlsLogin(server);
        login.host = c.host;
        login.caFile = c.caFile;
        const std::string error = ErrorText([&] { client.Connect(login); });
        EXPECT_FALSE(client.Connected());
        EXPECT_NE(error.find(c.host), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message is shown to the user, so the password must not find its way into it.
        EXPECT_EQ(error.find(login.password), std::string::npos) << error;
        // The hint at the trust setting is expected when no certificate file was set or when the
        // host name does not match. The case of the file that holds nothing is left out.
        if (c.caFile.empty() || c.host != "127.0.0.1") {
            EXPECT_NE(error.find("Edit > Settings > \"Trusted certificates (TLS)\""), std::string::npos) << error;
        }
    }
}

// The refusal comes up while connecting, before any upload is tried. The server's 534 reply is
// quoted in the message, and the whole text is compared so that it cannot slide back into the one
// for a server without TLS.
TEST(FtpTlsFallback, AServerThatRefusesToProtectTheDataSaysSoNotThatItHasNoTls) {
    FtpTestServer server{{.tls = true, .refuseProtectedData = true}};
    CurlFtpClient client{kShortLimits};
    FtpLogin login = TlsLogin(server);
    login.caFile = server.CertificateFile().string();
    const std::string error = ErrorText([&] { client.Connect(login); });
    EXPECT_EQ(error,
              "The FTP server 127.0.0.1 refused to protect the data connection with TLS (534 Protected data "
              "connections are not allowed.), so no file was sent. Ask your host whether it allows protected data "
              "connections (PROT P), or choose SFTP as the connection.");
    EXPECT_FALSE(client.Connected());
}

// The login asks for TLS and the server has none. The client must give up rather than fall back to
// plain FTP. The server's log is the witness: it has no "logged in" line, so no login went
// through.
TEST(FtpTlsFallback, AServerWithoutTlsIsAnErrorAndNeverGetsThePassword) {
    FtpTestServer plain;
    CurlFtpClient client{kShortLimits};
    FtpLogin login = plain.Login(FtpUser::Full);
    login.connection = ConnectionKind::FtpTls;
    const std::string error = ErrorText([&] { client.Connect(login); });
    EXPECT_EQ(error,
              "The FTP server 127.0.0.1 does not offer TLS, so the connection was closed before the password "
              "was sent. Ask your host whether it offers FTP with TLS or SFTP, or choose \"FTP\" as the "
              "connection to send the password in clear.");
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(plain.LogText().find("logged in"), std::string::npos) << plain.LogText();
}

TEST_F(FtpTls, ActiveModeIsRefusedAtOnceSayingToChoosePassive) {
    FtpLogin login = TlsLogin(server);
    login.caFile = server.CertificateFile().string();
    login.passive = false;
    const std::string error = ErrorText([&] { client.Connect(login); });
    EXPECT_NE(error.find("FTP with TLS works only in passive mode"), std::string::npos) << error;
    EXPECT_NE(error.find("Tick \"Passive FTP mode\" in Settings"), std::string::npos) << error;
    EXPECT_FALSE(client.Connected());
    // pyftpdlib logs each connection it takes ("... FTP session opened (connect)").
    EXPECT_EQ(server.LogText().find("session opened"), std::string::npos)
        << "no connection is even tried: " << server.LogText();
    // Plain FTP in active mode stays as it was.
    FtpTestServer plain;
    FtpLogin active = plain.Login(FtpUser::Full);
    active.passive = false;
    client.Connect(active);
    // Listing needs a data connection, so this really uses active mode, not just the login. The
    // new server's folder is empty, hence the empty list. It also shows that the client can be
    // used again after the refused attempt.
    EXPECT_TRUE(client.List().empty());
}

// Here the server, not the client, does the refusing: the login stays on plain FTP and is turned
// down, which is reported as a failed login.
TEST_F(FtpTls, PlainFtpToATlsServerIsRefusedByTheServerAsBefore) {
    FtpLogin login = server.Login(FtpUser::Full);
    const std::string error = ErrorText([&] { client.Connect(login); });
    EXPECT_NE(error.find("Could not log in to the FTP server 127.0.0.1"), std::string::npos) << error;
}

// The server's host key is unknown to the client at first. A test makes it known through
// TrustHostKey or by writing known_hosts in the server's ClientSshFolder, which is the file the
// client's checks go by.
class Sftp : public ::testing::Test {
protected:
    SftpTestServer server;
    test::TempFolder local;
    CurlFtpClient client{kShortLimits};
};

TEST_F(Sftp, WithTheHostKeyKnownTheUploadMakesTheSameTree) {
    server.TrustHostKey();
    fs::create_directory(server.Root() / "photos");
    MakeTreeAndPut(client, server.Login(), local.path());
    EXPECT_EQ(test::ReadText(server.Root() / "photos" / "Summer Holiday" / "index.htm"), "second") << server.LogText();
    EXPECT_FALSE(client.UnknownHostKey());
}

TEST_F(Sftp, FoldersAreCheckedAsOnFtp) {
    server.TrustHostKey();
    fs::create_directories(server.Root() / "photos" / "deeper");
    client.Connect(server.Login());
    // The failed change must leave the current folder alone as well as the connection: the
    // relative path entered next is found only from the login folder.
    const std::string missing = ErrorText([&] { client.ChangeDir("nowhere"); });
    EXPECT_NE(missing.find("Could not change to the folder \"nowhere\""), std::string::npos) << missing;
    EXPECT_TRUE(client.Connected()) << "a missing folder leaves the connection as it was";
    client.ChangeDir("photos/deeper");
    // Back to the login folder by its full path, so that the relative "photos" after it resolves
    // again.
    client.ChangeDir(server.Root().string());  // absolute, from the server's root
    client.ChangeDir("photos");
    // The current folder is photos, which already holds "deeper", so making it again has to be an
    // error and not pass silently.
    const std::string twice = ErrorText([&] { client.MakeDir("deeper"); });
    EXPECT_NE(twice.find("Could not make the folder \"deeper\""), std::string::npos) << twice;
    // A name with the characters that SFTP's commands quote.
    client.MakeDir("say \"cheese\" \\ now");
    EXPECT_TRUE(fs::is_directory(server.Root() / "photos" / "say \"cheese\" \\ now"));
}

TEST_F(Sftp, AnUnknownHostKeyIsAnErrorThatSaysHowToAcceptIt) {
    fs::create_directory(server.Root() / "photos");
    const std::string error = ErrorText([&] { client.Connect(server.Login()); });
    EXPECT_FALSE(client.Connected());
    // Beside the error text, the client keeps the refused key, so that a caller can show its
    // fingerprint and add it to known_hosts without asking the server again.
    const auto key = client.UnknownHostKey();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->fingerprint, server.HostKeyFingerprint());
    EXPECT_EQ(key->type, "ssh-ed25519");
    // The line written for the key must be the very one the server helper gives for itself, name
    // and port included.
    EXPECT_EQ(KnownHostsLine(*key), server.HostKeyLine());
    EXPECT_NE(error.find("The SFTP server 127.0.0.1 is not known on this computer"), std::string::npos) << error;
    EXPECT_NE(error.find(server.HostKeyFingerprint()), std::string::npos) << error;
    EXPECT_NE(error.find("ssh-keyscan -t ed25519,ecdsa -p " + std::to_string(server.Port()) + " 127.0.0.1 >> "),
              std::string::npos)
        << error;

    // Accepted, it is known from then on.
    AddKnownHost(server.ClientSshFolder() / "known_hosts", *key);
    // The same client connects again without being rebuilt, so known_hosts is read anew for the
    // attempt. The success also clears the key kept from the refusal.
    client.Connect(server.Login());
    EXPECT_TRUE(client.Connected()) << server.LogText();
    EXPECT_FALSE(client.UnknownHostKey());
}

// Two lowercase digits for each byte: 0xde gives 13 and 14, so "de". The loop variable is unsigned
// because a plain char may be negative from 0x80 on, and the shift would then index before the
// table.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// Whatever known_hosts holds for the server, in whatever form, its key is checked against
// every line for it: ssh-rsa lines first (as older ssh-keyscan runs wrote them) no longer
// make the server refuse the connection.
struct KnownHostsCase {
    // Also becomes the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> types;  // the server's keys written to known_hosts, in order
    bool hashed;                     // the names hashed as ssh-keygen -H writes them
    bool listed;                     // the name in a list with another host's
    const char* error;               // what the refusal says; nullptr: the connection is made

    // Lets GoogleTest print the case by its name instead of as raw bytes.
    friend void PrintTo(const KnownHostsCase& c, std::ostream* out) { *out << c.name; }
};

class SftpKnownHosts : public Sftp, public ::testing::WithParamInterface<KnownHostsCase> {};

// Builds a known_hosts file from the case and connects once. The file opens with a line for
// another host, which must neither match nor stop the search for the server's own lines.
TEST_P(SftpKnownHosts, TheServersKeyIsCheckedAgainstEveryLineForIt) {
    const KnownHostsCase& c = GetParam();
    const fs::path file = server.ClientSshFolder() / "known_hosts";
    std::string text =
        "other.example ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIDE0gbHI6qLQ4R1lRdQcbEnXuUWqb7n3hIsMKxJOd5Ew\n";
    for (const std::string& type : c.types) {
        std::string line = server.HostKeyLine(type);
        if (c.listed) line = "example.org," + line;
        text += line + "\n";
    }
    test::WriteText(file, text);
    if (c.hashed) {
        // Hashes the names with OpenSSH's own tool, rewriting the file in place, so that the
        // reader is tried on what users really have. The check after it makes sure the plain name
        // is gone; otherwise the case would pass without testing hashed names.
        const test::ProcessResult hashed = test::RunProcess("/usr/bin/ssh-keygen", {"-H", "-f", file.string()});
        ASSERT_EQ(hashed.exitCode, 0) << hashed.err;
        ASSERT_EQ(test::ReadText(file).find("127.0.0.1"), std::string::npos) << "not hashed";
    }
    const std::string error = ErrorText([&] {
        client.Connect(server.Login());
        // ErrorText fails the test when nothing is thrown, so a good connection is signalled by an
        // Error with empty text. If Connect itself fails, its message arrives instead and shows up
        // in the comparison below.
        if (c.error == nullptr) throw Error("");
    });
    if (c.error == nullptr) {
        EXPECT_EQ(error, "") << server.LogText();
        EXPECT_FALSE(client.UnknownHostKey());
        fs::create_directory(server.Root() / "photos");
        // A listing proves that the session works beyond the key check.
        EXPECT_TRUE(ListingShowsFolder(client.List(), "photos"));
        return;
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(client.Connected());
    // The key offered to accept is the strongest.
    ASSERT_TRUE(client.UnknownHostKey());
    EXPECT_EQ(client.UnknownHostKey()->type, "ssh-ed25519");
    EXPECT_NE(error.find("ssh-keyscan -t ed25519,ecdsa -p " + std::to_string(server.Port())), std::string::npos)
        << error;
}

// Seven of the cases hold an ed25519 or ecdsa key for the server and must connect, whatever comes
// before it or however the name is written. RsaOnly has neither and is the one that must be
// refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, SftpKnownHosts,
    ::testing::Values(KnownHostsCase{"RsaFirstThenEd25519", {"rsa", "ed25519"}, false, false, nullptr},
                      KnownHostsCase{"RsaFirstThenEcdsa", {"rsa", "ecdsa"}, false, false, nullptr},
                      KnownHostsCase{"EcdsaThenEd25519", {"ecdsa", "ed25519"}, false, false, nullptr},
                      KnownHostsCase{"Ed25519Only", {"ed25519"}, false, false, nullptr},
                      KnownHostsCase{"HashedRsaFirst", {"rsa", "ecdsa"}, true, false, nullptr},
                      KnownHostsCase{"HashedEd25519", {"ed25519"}, true, false, nullptr},
                      KnownHostsCase{"NameInAList", {"ecdsa"}, false, true, nullptr},
                      KnownHostsCase{"RsaOnly",
                                     {"rsa"},
                                     false,
                                     false,
                                     "is known on this computer only by a host key of another type (ssh-rsa)"}),
    [](const ::testing::TestParamInfo<KnownHostsCase>& param) { return std::string(param.param.name); });

TEST(KnownHostsLines, HashedNamesAreReadAsOpenSshWritesThem) {
    // RFC 2202's vectors and a known pair of inputs.
    EXPECT_EQ(Hex(HmacSha1("key", "The quick brown fox jumps over the lazy dog")),
              "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    EXPECT_EQ(Hex(HmacSha1(std::string(20, '\x0b'), "Hi There")), "b617318655057264e28bc0b6fb378c8ef146be00");
    // A key of 80 bytes is longer than SHA-1's block of 64, so HMAC has to hash it first. The
    // shorter keys above do not reach that branch.
    EXPECT_EQ(Hex(HmacSha1(std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "aa4ae5e15272d00e95705637ce8a3b55ed402112");
    // A key blob in SSH's form: each field follows its length in four bytes. That is 4 + 11 for
    // the type (0x0b is 11), then 4 + 2 for the two bytes "xy", 21 in all. The length is passed
    // because the text starts with a zero byte and would otherwise be taken as empty.
    const std::string blob("\0\0\0\x0bssh-ed25519\0\0\0\x02xy", 21);
    const std::string line = KnownHostsLine(MakeSshHostKey("example.org", 2222, blob));
    // Only the plain line counts as a key for example.org on port 2222. A negated name, a revoked
    // mark, a comment, another port and the bare name, which stands for port 22, must each give
    // none.
    const struct {
        std::string text;
        std::size_t keys;
    } cases[] = {
        {line, 1},
        {"!" + line, 0},
        {"@revoked " + line, 0},
        {"# " + line, 0},
        {"[example.org]:2223" + line.substr(line.find(' ')), 0},
        {"example.org" + line.substr(line.find(' ')), 0},  // port 22's name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KnownKeysFor(c.text + "\n", "example.org", 2222).size(), c.keys);
    }
    // Port 22 is normally written as the bare name, but the bracketed form with the port spelled
    // out must match too.
    EXPECT_EQ(KnownKeysFor("[example.org]:22" + line.substr(line.find(' ')), "example.org", 22).size(), 1u);
}

// The ecdsa round is the counter-check: with the same server and the same steps it logs in, so the
// refusal in the first round is down to the RSA key.
TEST_F(Sftp, AnRsaUserKeyIsRefusedWithWhatToUseInstead) {
    server.TrustHostKey();
    for (const std::string type : {"rsa", "ecdsa"}) {
        SCOPED_TRACE(type);
        server.UseClientKey(type);
        const std::string error = ErrorText([&] {
            client.Connect(server.Login());
            // Reached only if Connect succeeds, so "logged in" as the text means there was no
            // refusal.
            throw Error("logged in");
        });
        if (type == "rsa") {
            EXPECT_NE(error.find("Could not log in to the SFTP server 127.0.0.1"), std::string::npos) << error;
            EXPECT_NE(error.find("an RSA key: this program can sign with an RSA key only in the old way"),
                      std::string::npos)
                << error;
            EXPECT_NE(error.find("ssh-keygen -t ed25519"), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, "logged in") << server.LogText();
        }
    }
}

TEST(SftpFullDisk, AWriteTheServerRefusesSaysWhatMayBeTheCause) {
    // Held in an optional so that the server can be started inside the block below and still be
    // there after it.
    std::optional<SftpTestServer> server;
    {
        // The server's sessions cannot write a file beyond 64 KB, as on a full disk.
        const test::FileSizeLimit fullDisk(64 * 1024);
        server.emplace();
    }
    server->TrustHostKey();
    test::TempFolder local;
    test::WriteText(local / "big.jpg", std::string(200000, 'p'));
    CurlFtpClient client{kShortLimits};
    client.Connect(server->Login());
    const std::string error = ErrorText([&] { client.Put(local / "big.jpg", "big.jpg"); });
    EXPECT_NE(error.find("Could not send big.jpg to the SFTP server as \"big.jpg\": the server refused to write the "
                         "file: it may have no room left"),
              std::string::npos)
        << error;
    // The user should read about the likely cause, not the library's general wording for the
    // failure.
    EXPECT_EQ(error.find("SSH layer"), std::string::npos) << error;
}

// A second server supplies a well-formed key that is not this server's. Its line keeps the type
// and key but gets this server's name and port, so the host is known and the key differs.
TEST_F(Sftp, AChangedHostKeyIsRefused) {
    // known_hosts holds another key for this host and port.
    SftpTestServer other;
    const std::string line = other.HostKeyLine();
    // From the first space on, the line is " TYPE BASE64"; only the name in front is replaced.
    const std::string ours = "[127.0.0.1]:" + std::to_string(server.Port()) + line.substr(line.find(' '));
    test::WriteText(server.ClientSshFolder() / "known_hosts", ours + "\n");
    const std::string error = ErrorText([&] { client.Connect(server.Login()); });
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.UnknownHostKey()) << "a changed key is not offered to be added";
    EXPECT_NE(error.find("is not the one"), std::string::npos) << error;
    EXPECT_NE(error.find(server.HostKeyFingerprint()), std::string::npos) << error;
    // The command has to name the host as known_hosts does, in brackets with its port, or
    // ssh-keygen would not find the line to remove.
    EXPECT_NE(error.find("ssh-keygen -R [127.0.0.1]:" + std::to_string(server.Port())), std::string::npos) << error;
}

TEST_F(Sftp, ARevokedHostKeyIsRefusedLikeAChangedOne) {
    const std::string line = server.HostKeyLine();
    const std::string key = line.substr(line.find(' '));  // " TYPE BASE64"
    const std::string name = "[127.0.0.1]:" + std::to_string(server.Port());
    // The mark has to win wherever it stands: alone, before a normal line for the same key, or
    // after one. It also has to count when given for "*" and when a remark follows the key.
    struct Case {
        const char* what;
        std::string knownHosts;
    } cases[] = {
        {"marked for this host", "@revoked " + name + key + "\n"},
        {"marked for every host, and also listed as the host's", "@revoked *" + key + "\n" + line + "\n"},
        {"listed as the host's, then marked", line + "\n@revoked " + name + key + " old key\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteText(server.ClientSshFolder() / "known_hosts", c.knownHosts);
        const std::string error = ErrorText([&] { client.Connect(server.Login()); });
        EXPECT_FALSE(client.Connected());
        EXPECT_FALSE(client.UnknownHostKey()) << "a revoked key is not offered to be added";
        EXPECT_NE(error.find("is marked as revoked in"), std::string::npos) << error;
        EXPECT_NE(error.find(server.HostKeyFingerprint()), std::string::npos) << error;
    }
    // The same key without the mark is the host's.
    test::WriteText(server.ClientSshFolder() / "known_hosts", line + "\n");
    client.Connect(server.Login());
    EXPECT_TRUE(client.Connected()) << server.LogText();
}

TEST_F(Sftp, TheConnectionTestLogsAsForFtp) {
    server.TrustHostKey();
    fs::create_directory(server.Root() / "photos");
    test::WriteText(local / "ftptest.bmp", "BM test");
    std::vector<std::string> log;
    // The picture is passed by its path because this fixture sets no app folder to find it in. The
    // null pointer means that the run has no cancel flag.
    const bool passed = RunFtpTest(
        client, server.Login(), "photos", [&log](const std::string& line) { log.push_back(line); }, nullptr,
        local / "ftptest.bmp");
    EXPECT_TRUE(passed);
    // The same six lines as for plain FTP, so the log does not depend on the kind of connection.
    EXPECT_EQ(log, (std::vector<std::string>{"Connected.", "Changed RemoteDir to photos", "Listing the folder...",
                                             "Uploading file \"ftptest.bmp\"...", "Deleting file \"ftptest.bmp\"...",
                                             "Disconnected"}));
    EXPECT_TRUE(fs::is_empty(server.Root() / "photos")) << "the test file is deleted again";
}

TEST(KnownHosts, AddingMakesTheFolderAndKeepsEarlierLines) {
    test::TempFolder home;
    const fs::path file = home / ".ssh" / "known_hosts";
    const SshHostKey key = MakeSshHostKey("example.org", 2222, std::string("\0\0\0\x0bssh-ed25519\0\0\0\x02xy", 21));
    EXPECT_EQ(key.type, "ssh-ed25519");
    AddKnownHost(file, key);
    // The new .ssh folder must be open to its owner alone (0700). The mask leaves only the
    // permission bits to compare.
    EXPECT_EQ(fs::status(home / ".ssh").permissions() & fs::perms::all, fs::perms::owner_all);
    test::WriteText(file, test::ReadText(file) + "other.example ssh-ed25519 AAAA");  // no line end
    // The file now ends in the middle of a line, so a line end has to be written first; otherwise
    // the new entry would be glued to the other host's key and spoil both.
    AddKnownHost(file, MakeSshHostKey("example.org", 22, key.blob));
    // Port 2222 gives the bracketed name and port 22 the bare one. Both carry the same blob, whose
    // 21 bytes make 28 Base64 characters without padding. The lines stay in the order in which
    // they were added.
    EXPECT_EQ(test::ReadText(file),
              "[example.org]:2222 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAAnh5\n"
              "other.example ssh-ed25519 AAAA\n"
              "example.org ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAAnh5\n");
}

}  // namespace
}  // namespace pm
