// The product's own upload against each real server of the tests: pyftpdlib and Debian's
// vsftpd, which many web hosts run, proftpd and pure-ftpd, and Apache's WebDAV. Their replies and listing lines differ
// (vsftpd shows numeric owners, locks the login into its folder, counts overwriting as deleting), and the sending of
// changed files only reads sizes from those listings.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "publish_fixture.h"
#include "site/album_upload.h"
#include "site/section_build.h"
#include "support/ftp_test_server.h"
#include "support/temp_folder.h"
#include "support/unpacked_ftp_server.h"
#include "support/vsftpd_test_server.h"
#include "support/webdav_test_server.h"
#include "transfer/server_client.h"
#include "upload_fixture.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::FilesBelow;
using test::ReadText;
using test::SentSection;

// What the tests need of a server: its login, its folder, and what its log says was stored.
class RealServer {
public:
    // The fixture deletes the server through a pointer to this base, so the destructor must be
    // virtual for the derived class's server member to be destroyed as well.
    virtual ~RealServer() = default;
    virtual FtpLogin Login() const = 0;
    virtual fs::path Root() const = 0;
    // Makes a folder below Root() that the server may write into.
    virtual void MakeFolder(const fs::path& relative) const = 0;
    virtual std::string Log() const = 0;
    // Where StoredSince counts from.
    virtual std::size_t LogSize() const { return Log().size(); }
    // The files stored completely since the log had logSize characters, relative to Root().
    virtual std::vector<std::string> StoredSince(std::size_t logSize) const = 0;
    // The STOR commands the server received since then, whatever became of them.
    virtual int StorCommandsSince(std::size_t logSize) const = 0;
};

// Counts lines, not occurrences: a line that has the part twice counts once, and a last line
// without a line end counts too. "a STOR b\nx\nc STOR d" with " STOR " gives 2.
int CountLines(const std::string& text, const std::string& part) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

class Pyftpdlib final : public RealServer {
public:
    explicit Pyftpdlib(bool tls) : server_({.tls = tls}), tls_(tls) {}
    FtpLogin Login() const override {
        FtpLogin login = server_.Login(test::FtpUser::Full);
        // TLS needs both changes: the kind of connection, and the server's own certificate as the
        // authority to check it against.
        if (tls_) {
            login.connection = ConnectionKind::FtpTls;
            login.caFile = server_.CertificateFile().string();
        }
        return login;
    }
    fs::path Root() const override { return server_.Root(); }
    void MakeFolder(const fs::path& relative) const override { fs::create_directories(server_.Root() / relative); }
    std::string Log() const override { return server_.LogText(); }
    // Paths come out relative to the server's root and not to the album root; Upload() in the
    // fixture cuts off the rest.
    std::vector<std::string> StoredSince(std::size_t logSize) const override {
        // Each finished upload: "... STOR /full/path completed=1 ...".
        const std::string prefix = " STOR " + server_.Root().lexically_normal().string() + "/";
        std::vector<std::string> stored;
        std::istringstream lines(Log().substr(logSize));
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(prefix);
            const auto end = line.find(" completed=1");
            if (at == std::string::npos || end == std::string::npos) continue;
            // With the root "/tmp/s" the prefix " STOR /tmp/s/" has 13 characters. Found at 20,
            // with the end mark at 55, the name starts at 33 and has 55 - 20 - 13 = 22 characters,
            // as "albums/trip/index.html" has.
            stored.push_back(line.substr(at + prefix.size(), end - at - prefix.size()));
        }
        return stored;
    }
    // pyftpdlib logs each STOR once when it ends, completed or not.
    int StorCommandsSince(std::size_t logSize) const override { return CountLines(Log().substr(logSize), " STOR "); }

private:
    test::FtpTestServer server_;
    bool tls_;
};

class Vsftpd final : public RealServer {
public:
    explicit Vsftpd(bool tls) : server_({.tls = tls}) {}
    FtpLogin Login() const override { return server_.Login(); }
    fs::path Root() const override { return server_.Root(); }
    void MakeFolder(const fs::path& relative) const override { server_.MakeFolder(relative); }
    std::string Log() const override { return server_.LogText(); }
    std::vector<std::string> StoredSince(std::size_t logSize) const override { return server_.StoredSince(logSize); }
    // Matches the line for the received command and not the one for its result, so an upload the
    // server refused counts as well. The text stops before the path, so it fits any file name, but
    // it does require a client on 127.0.0.1.
    int StorCommandsSince(std::size_t logSize) const override {
        return CountLines(Log().substr(logSize), "FTP command: Client \"127.0.0.1\", \"STOR ");
    }

private:
    test::VsftpdTestServer server_;
};

// proftpd or pure-ftpd, unpacked by the build; both with TLS.
class Unpacked final : public RealServer {
public:
    explicit Unpacked(test::UnpackedFtpServer::Program program) : server_(program) {}
    FtpLogin Login() const override { return server_.Login(); }
    fs::path Root() const override { return server_.Root(); }
    void MakeFolder(const fs::path& relative) const override { server_.MakeFolder(relative); }
    std::string Log() const override { return server_.LogText(); }
    // StoredSince() and StorCommandsSince() count from a position in the transfer log, which is
    // not the text Log() returns. The base version would measure the wrong text and cut at a place
    // that means nothing here.
    std::size_t LogSize() const override { return server_.TransferLogSize(); }
    std::vector<std::string> StoredSince(std::size_t logSize) const override { return server_.StoredSince(logSize); }
    int StorCommandsSince(std::size_t logSize) const override { return server_.UploadsSince(logSize); }

private:
    test::UnpackedFtpServer server_;
};

// Apache httpd with mod_dav, over HTTPS.
class WebDav final : public RealServer {
public:
    FtpLogin Login() const override { return server_.Login(); }
    fs::path Root() const override { return server_.Root(); }
    void MakeFolder(const fs::path& relative) const override { server_.MakeFolder(relative); }
    std::string Log() const override { return server_.LogText(); }
    std::vector<std::string> StoredSince(std::size_t logSize) const override { return server_.StoredSince(logSize); }
    // WebDAV has no STOR; a PUT request takes its place, so the same counts can be expected of
    // every server.
    int StorCommandsSince(std::size_t logSize) const override { return server_.PutsSince(logSize); }

private:
    test::WebDavTestServer server_;
};

enum class ServerKind { Pyftpdlib, Vsftpd, Proftpd, PureFtpd, WebDav };

// One server, one kind of connection, one mode of the data connections.
struct ServerCase {
    const char* name;
    ServerKind server;
    // Read for pyftpdlib and vsftpd only; StartServer() passes it to no other server, so for those
    // it merely describes the case.
    bool tls;
    bool passive;

    // GoogleTest finds this friend by its argument type and prints the case by name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.name; }
};

// Pyftpdlib is what remains after the other kinds, so a new ServerKind without a line of its own
// here would quietly start pyftpdlib.
std::unique_ptr<RealServer> StartServer(const ServerCase& c) {
    if (c.server == ServerKind::Vsftpd) return std::make_unique<Vsftpd>(c.tls);
    if (c.server == ServerKind::Proftpd) return std::make_unique<Unpacked>(test::UnpackedFtpServer::Program::Proftpd);
    if (c.server == ServerKind::PureFtpd) return std::make_unique<Unpacked>(test::UnpackedFtpServer::Program::PureFtpd);
    if (c.server == ServerKind::WebDav) return std::make_unique<WebDav>();
    return std::make_unique<Pyftpdlib>(c.tls);
}

class FtpServersUploadTest : public test::PublishTest, public ::testing::WithParamInterface<ServerCase> {
protected:
    FtpServersUploadTest() : server_(StartServer(GetParam())) {
        // The album's folder must exist before the first upload and be writable for the server's
        // account, hence the server's own MakeFolder() and not a plain create_directories().
        server_->MakeFolder("albums/trip");
        const FtpLogin login = server_->Login();
        UseServer(login.port, login.user, login.password, "albums/trip");
        album_.connection = login.connection;
        // WebDAV takes no port from the preferences: the album names it.
        if (login.connection == ConnectionKind::WebDav) album_.ftpPort = login.port;
        // Decides who opens the data connections: in passive mode the client connects to the
        // server, in active mode the server connects back.
        context_.ftp.passive = GetParam().passive;
        context_.ftp.caFile = login.caFile;
        // The context keeps only the address, so the client is a member of the fixture and lives
        // through all uploads of a test.
        context_.uploadClient = &client_;
        context_.sentRecordsDir = dir_ / "cache" / "sent";
        album_.sendChangedOnly = true;
        // Three pictures at two to a page: the third one goes to p2.html.
        AddSection("Beach", 3).thumbnailsPerPage = 2;  // index.html and p2.html
        AddSection("Summer Hills", 1);                 // a blank in the name the listing must keep
        album_.currentSection = 0;
    }

    fs::path AlbumRoot() const { return server_->Root() / "albums" / "trip"; }

    // Uploads the album as a newly opened one; returns the files the server stored
    // meanwhile, relative to the album root.
    std::vector<std::string> Upload() {
        for (Section& section : album_.sections) section.thumbnailsStale = true;
        album_.currentSection = 0;
        // Kept in a member so that StorsOfLastUpload() can count over the same stretch of the log
        // afterwards. It must come from LogSize(), as not every server counts in Log().
        before_ = server_->LogSize();
        UploadAlbum(context_);
        std::vector<std::string> stored;
        for (const std::string& file : server_->StoredSince(before_)) {
            // With a start position of 0, rfind() looks at the beginning only, so this tests for a
            // prefix. The line below then cuts its 12 characters: "albums/trip/Beach/p1.jpg"
            // becomes "Beach/p1.jpg".
            EXPECT_EQ(file.rfind("albums/trip/", 0), 0u) << file << " outside the album root";
            stored.push_back(file.substr(std::string("albums/trip/").size()));
        }
        return stored;
    }
    // Counts attempts where Upload() returns completed files, so a transfer that failed and was
    // repeated shows up as a difference between the two. Before the first Upload() it covers the
    // whole log.
    int StorsOfLastUpload() const { return server_->StorCommandsSince(before_); }

    static std::set<std::string> AsSet(const std::vector<std::string>& files) { return {files.begin(), files.end()}; }
    static std::set<std::string> WholeAlbum() {
        std::set<std::string> files = {"index.html", "idx1.jpg", "idx2.jpg", "i3.jpg", "Beach/p2.html"};
        for (const auto& section : {SentSection("Beach", 3), SentSection("Summer Hills", 1)})
            files.insert(section.begin(), section.end());
        return files;
    }
    // Where each file of the site came from: the section's own photo or the preview build.
    fs::path SourceOf(const std::string& file) const {
        // "Beach/p1.jpg" matches section 0, picture 1, and gives that photo; "Beach/1-t.jpg" and
        // "Beach/p2.html" match no photo and are looked up in the preview. This holds as long as
        // no section here reduces its pictures, because a reduced copy is not the photo itself.
        for (std::size_t s = 0; s < album_.sections.size(); ++s) {
            const Section& section = album_.sections[s];
            for (std::size_t i = 0; i < section.pictures.size(); ++i) {
                if (file == section.name + "/p" + std::to_string(i) + ".jpg") return section.pictures[i];
            }
        }
        return Preview() / file;
    }

    // Declared before the client: members are destroyed in reverse order, so the client goes while
    // its server still exists.
    std::unique_ptr<RealServer> server_;
    ServerClient client_;
    std::size_t before_ = 0;
};

TEST_P(FtpServersUploadTest, TheAlbumArrivesByteForByteAndASecondSendOfChangedFilesSendsNothing) {
    const auto first = Upload();
    // Stops the test here when the tree is wrong, as the comparisons below read each of these
    // files.
    ASSERT_EQ(FilesBelow(AlbumRoot()), WholeAlbum()) << server_->Log();
    EXPECT_EQ(AsSet(first), WholeAlbum()) << server_->Log();
    EXPECT_EQ(first.size(), WholeAlbum().size()) << "each file once";
    // As many commands as files means that each one went through at the first attempt.
    EXPECT_EQ(StorsOfLastUpload(), static_cast<int>(WholeAlbum().size()));
    EXPECT_EQ(FilesBelow(server_->Root()).size(), WholeAlbum().size()) << "nothing outside the album root";
    for (const std::string& file : WholeAlbum()) {
        const std::string sent = ReadText(AlbumRoot() / file);
        // Guards the comparison below, which two empty texts would pass.
        EXPECT_FALSE(sent.empty()) << file;
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the bytes of both pictures on a
        // failure.
        EXPECT_TRUE(sent == ReadText(SourceOf(file))) << file << " differs from " << SourceOf(file);
    }
    EXPECT_TRUE(warnings_.empty()) << testing::PrintToString(warnings_);

    const auto second = Upload();
    EXPECT_TRUE(second.empty()) << "sent again: " << testing::PrintToString(second);
    // Also catches an upload that was tried and failed, which the empty list above would not show.
    EXPECT_EQ(StorsOfLastUpload(), 0) << server_->Log();
    EXPECT_EQ(FilesBelow(AlbumRoot()), WholeAlbum());
    for (const auto& s : album_.sections) EXPECT_EQ(s.lastUploaded, DateTimeText(clock_.Now()));
}

TEST_P(FtpServersUploadTest, WhatChangedOrWentMissingOnTheServerIsSentOverWhatIsThere) {
    Upload();
    album_.sections[0].caption = "A new caption";
    fs::remove(AlbumRoot() / "Beach" / "p1.jpg");
    // Only 3 bytes long, so the size in the server's listing no longer fits the record.
    test::WriteText(AlbumRoot() / "Summer Hills" / "0-t.jpg", "cut");  // another size
    const auto stored = Upload();
    EXPECT_EQ(AsSet(stored),
              (std::set<std::string>{"Beach/index.html", "Beach/p2.html", "Beach/p1.jpg", "Summer Hills/0-t.jpg"}))
        << server_->Log();
    // Three of the four replace a file that is there, the two pages and the thumbnail; p1.jpg is
    // stored anew. A server that treats overwriting differently would need further attempts or
    // fail.
    EXPECT_EQ(StorsOfLastUpload(), 4);
    EXPECT_NE(ReadText(AlbumRoot() / "Beach" / "index.html").find("A new caption"), std::string::npos);
    EXPECT_TRUE(ReadText(AlbumRoot() / "Beach" / "p1.jpg") == ReadText(album_.sections[0].pictures[1]));
    EXPECT_TRUE(ReadText(AlbumRoot() / "Summer Hills" / "0-t.jpg") == ReadText(Preview() / "Summer Hills" / "0-t.jpg"));
}

// After the name and the kind come tls and passive: "PyftpdlibActive" with false, false is a plain
// connection with active data connections.
INSTANTIATE_TEST_SUITE_P(Servers, FtpServersUploadTest,
                         ::testing::Values(ServerCase{"Pyftpdlib", ServerKind::Pyftpdlib, false, true},
                                           ServerCase{"PyftpdlibActive", ServerKind::Pyftpdlib, false, false},
                                           ServerCase{"PyftpdlibTls", ServerKind::Pyftpdlib, true, true},
                                           ServerCase{"Vsftpd", ServerKind::Vsftpd, false, true},
                                           ServerCase{"VsftpdActive", ServerKind::Vsftpd, false, false},
                                           ServerCase{"VsftpdTls", ServerKind::Vsftpd, true, true},
                                           ServerCase{"ProftpdTls", ServerKind::Proftpd, true, true},
                                           ServerCase{"PureFtpdTls", ServerKind::PureFtpd, true, true},
                                           ServerCase{"WebDav", ServerKind::WebDav, true, true}),
                         [](const ::testing::TestParamInfo<ServerCase>& param) {
                             // The name becomes the end of the test's name, so each case needs one
                             // of its own, made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace pm
