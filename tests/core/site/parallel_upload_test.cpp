// Uploads over several connections at once ("Simultaneous transfers") against real servers on
// loopback: pyftpdlib, Debian's vsftpd (plain and with TLS) and OpenSSH's SFTP. What arrives and what is recorded
// as sent must be what one connection gives; the pages of a section go only once the server
// has every picture and thumbnail they show; Cancel leaves no page that links to a missing
// file; a server that takes one connection a login still gets everything.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/cancellation.h"
#include "publish_fixture.h"
#include "site/album_upload.h"
#include "support/forwarding_ftp_client.h"
#include "support/ftp_test_server.h"
#include "support/sftp_test_server.h"
#include "support/temp_folder.h"
#include "support/vsftpd_test_server.h"
#include "transfer/curl_ftp_client.h"
#include "transfer/parallel_puts.h"
#include "transfer/sent_record.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::FilesBelow;
using test::ReadText;

enum class ServerKind { Pyftpdlib, Vsftpd, VsftpdTls, Sftp };

// One server of the tests, whatever its kind: how to log in and where its files lie.
class Server {
public:
    Server(ServerKind kind, test::FtpServerOptions options) {
        if (kind == ServerKind::Pyftpdlib) {
            pyftpdlib_.emplace(options);
            login_ = pyftpdlib_->Login(test::FtpUser::Full);
            root_ = pyftpdlib_->Root();
        } else if (kind == ServerKind::Vsftpd || kind == ServerKind::VsftpdTls) {
            vsftpd_.emplace(test::VsftpdOptions{.tls = kind == ServerKind::VsftpdTls});
            login_ = vsftpd_->Login();
            root_ = vsftpd_->Root();
        } else {
            sftp_.emplace();
            sftp_->TrustHostKey();
            login_ = sftp_->Login();
            root_ = sftp_->Root();
        }
    }
    const FtpLogin& Login() const { return login_; }
    const fs::path& Root() const { return root_; }
    // pyftpdlib's log: a line for each file stored.
    std::string Log() const { return pyftpdlib_ ? pyftpdlib_->LogText() : std::string(); }
    void MakeFolder(const fs::path& relative) const {
        if (vsftpd_)
            vsftpd_->MakeFolder(relative);
        else
            fs::create_directories(root_ / relative);
    }

private:
    std::optional<test::FtpTestServer> pyftpdlib_;
    std::optional<test::VsftpdTestServer> vsftpd_;
    std::optional<test::SftpTestServer> sftp_;
    FtpLogin login_;
    fs::path root_;
};

// What the connections of an upload did, seen from their clients.
struct UploadWatch {
    std::mutex mutex;
    std::atomic<int> sending{0};
    int mostAtOnce = 0;
    int logins = 0;
    // For each page whose put started: the pictures and thumbnails of its section the
    // server lacked (or held cut short) at that moment.
    std::vector<std::string> missingAtPages;
};

// The real client, with the SSH folder of the test's server, telling watch what it does.
class WatchedClient final : public test::ForwardingFtpClient {
public:
    WatchedClient(UploadWatch& watch, const fs::path& sshFolder, std::function<void(const std::string&)> onPage)
        : ForwardingFtpClient(own_), watch_(watch), sshFolder_(sshFolder), onPage_(std::move(onPage)) {}
    void Connect(const FtpLogin& login, ConnectionEvents events, const CancelFlag* cancel) override {
        FtpLogin withKeys = login;
        withKeys.sshFolder = sshFolder_;
        folder_.clear();
        real_.Connect(withKeys, std::move(events), cancel);
        const std::lock_guard lock(watch_.mutex);
        ++watch_.logins;
    }
    void ChangeDir(const std::string& path) override {
        real_.ChangeDir(path);
        folder_ = fs::path(folder_ / path).lexically_normal();
    }
    void Put(const fs::path& local, const std::string& remoteName, const TransferEvents& events) override {
        if (remoteName.ends_with(".html")) onPage_(folder_.filename().string());
        const int now = ++watch_.sending;
        {
            const std::lock_guard lock(watch_.mutex);
            watch_.mostAtOnce = std::max(watch_.mostAtOnce, now);
        }
        // As on a slow line: a put that takes a while, so that the others overlap it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        try {
            real_.Put(local, remoteName, events);
        } catch (...) {
            --watch_.sending;
            throw;
        }
        --watch_.sending;
    }

private:
    CurlFtpClient own_;
    UploadWatch& watch_;
    fs::path sshFolder_;
    std::function<void(const std::string&)> onPage_;
    fs::path folder_;
};

struct ServerCase {
    const char* name;
    ServerKind kind;

    friend void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.name; }
};

class ParallelUploadTest : public test::PublishTest {
protected:
    explicit ParallelUploadTest(ServerKind kind, test::FtpServerOptions options = {}) : server_(kind, options) {
        server_.MakeFolder("albums/trip");
        const FtpLogin& login = server_.Login();
        UseServer(login.port, login.user, login.password, "albums/trip");
        album_.connection = login.connection;
        album_.ftpPort = login.port;
        context_.ftp.caFile = login.caFile;
        context_.sentRecordsDir = dir_ / "cache" / "sent";
        context_.cancel = &cancel_;
        album_.sendChangedOnly = true;
        AddSection("Beach", 6).thumbnailsPerPage = 4;  // index.html and p2.html
        AddSection("Hills", 3);
    }

    std::unique_ptr<WatchedClient> MakeClient() {
        return std::make_unique<WatchedClient>(watch_, server_.Login().sshFolder,
                                               [this](const std::string& section) { CheckSectionBeforePage(section); });
    }
    // Uploads the whole album with that many simultaneous transfers, as a newly opened album.
    void Upload(int transfers) {
        main_ = MakeClient();
        context_.uploadClient = main_.get();
        context_.ftp.simultaneousTransfers = transfers;
        context_.makeUploadClient = [this] { return std::unique_ptr<FtpClient>(MakeClient()); };
        for (Section& section : album_.sections) section.thumbnailsStale = true;
        album_.currentSection = 0;
        UploadAlbum(context_);
    }
    fs::path AlbumRoot() const { return server_.Root() / "albums" / "trip"; }
    // Every file below the album root with its bytes.
    std::map<std::string, std::string> RemoteTree() const {
        std::map<std::string, std::string> tree;
        for (const std::string& file : FilesBelow(AlbumRoot())) tree[file] = ReadText(AlbumRoot() / file);
        return tree;
    }
    // Every record of sent files, by its file name.
    std::map<std::string, std::map<std::string, std::pair<std::uint64_t, std::string>>> Records() const {
        std::map<std::string, std::map<std::string, std::pair<std::uint64_t, std::string>>> records;
        for (const auto& entry : fs::directory_iterator(context_.sentRecordsDir)) {
            const auto record = ReadSentRecord(entry.path());
            EXPECT_TRUE(record.has_value()) << entry.path();
            if (!record) continue;
            auto& files = records[entry.path().filename().string()];
            for (const auto& [name, sent] : *record) files[name] = {sent.size, sent.hash};
        }
        return records;
    }
    // Every file the album makes on the server.
    std::set<std::string> WholeAlbum() const {
        std::set<std::string> files = {"index.html", "i3.jpg"};
        for (std::size_t s = 0; s < album_.sections.size(); ++s) {
            const Section& section = album_.sections[s];
            files.insert("idx" + std::to_string(s + 1) + ".jpg");
            for (const char* file : {"/index.html", "/i1.jpg", "/i2.jpg"}) files.insert(section.name + file);
            for (std::size_t i = 0; i < section.pictures.size(); ++i) {
                files.insert(section.name + "/p" + std::to_string(i) + ".jpg");
                files.insert(section.name + "/" + std::to_string(i) + "-t.jpg");
            }
        }
        return files;
    }
    void ForgetWatch() {
        watch_.mostAtOnce = 0;
        watch_.logins = 0;
        watch_.missingAtPages.clear();
    }
    void EmptyServerAndRecords() {
        for (const auto& entry : fs::directory_iterator(AlbumRoot())) fs::remove_all(entry.path());
        fs::remove_all(context_.sentRecordsDir);
    }

    // A page of section is about to go: every picture and thumbnail of the section must be
    // on the server whole by now.
    void CheckSectionBeforePage(const std::string& sectionName) {
        for (const Section& section : album_.sections) {
            if (section.name != sectionName) continue;
            for (std::size_t i = 0; i < section.pictures.size(); ++i) {
                const std::string thumbnail = std::to_string(i) + "-t.jpg";
                const std::string picture = "p" + std::to_string(i) + ".jpg";
                for (const auto& [name, local] : {std::pair{thumbnail, Preview() / sectionName / thumbnail},
                                                  std::pair{picture, fs::path(section.pictures[i])}}) {
                    std::error_code ec;
                    const auto size = fs::file_size(AlbumRoot() / sectionName / name, ec);
                    if (ec || size != fs::file_size(local)) {
                        const std::lock_guard lock(watch_.mutex);
                        watch_.missingAtPages.push_back(sectionName + "/" + name);
                    }
                }
            }
        }
    }

    Server server_;
    UploadWatch watch_;
    CancelFlag cancel_;
    std::unique_ptr<WatchedClient> main_;
};

class ParallelUploadServers : public ParallelUploadTest, public ::testing::WithParamInterface<ServerCase> {
protected:
    ParallelUploadServers() : ParallelUploadTest(GetParam().kind) {}
};

TEST_P(ParallelUploadServers, FourConnectionsSendWhatOneSendsAndKeepThePagesAfterTheirPictures) {
    Upload(1);
    EXPECT_EQ(watch_.mostAtOnce, 1);
    const auto oneTree = RemoteTree();
    const auto oneRecords = Records();
    std::set<std::string> whole = WholeAlbum();
    whole.insert("Beach/p2.html");
    ASSERT_EQ(FilesBelow(AlbumRoot()), whole);

    EmptyServerAndRecords();
    ForgetWatch();
    Upload(4);
    EXPECT_GE(watch_.mostAtOnce, 2) << "files went at once";
    EXPECT_LE(watch_.mostAtOnce, 4);
    EXPECT_EQ(watch_.logins, 4) << "one login a connection, kept for every section and the index";
    EXPECT_TRUE(RemoteTree() == oneTree) << "the same files, byte for byte";
    EXPECT_EQ(Records(), oneRecords) << "the same record of what was sent";
    EXPECT_TRUE(watch_.missingAtPages.empty()) << testing::PrintToString(watch_.missingAtPages);
    EXPECT_TRUE(warnings_.empty()) << testing::PrintToString(warnings_);

    // The record holds: nothing goes a second time.
    ForgetWatch();
    Upload(4);
    EXPECT_EQ(watch_.mostAtOnce, 0) << "nothing had changed";
    EXPECT_EQ(context_.filesSent, static_cast<std::int64_t>(2 * oneTree.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ParallelUploadServers,
    ::testing::Values(ServerCase{"Pyftpdlib", ServerKind::Pyftpdlib}, ServerCase{"Vsftpd", ServerKind::Vsftpd},
                      ServerCase{"VsftpdTls", ServerKind::VsftpdTls}, ServerCase{"Sftp", ServerKind::Sftp}),
    [](const ::testing::TestParamInfo<ServerCase>& param) { return std::string(param.param.name); });

// Every file the pages below root link to (src="..." and href="..." that name no other
// site) that root lacks. The album index page, which goes last, links the sections
// together and is left out.
std::vector<std::string> MissingLinks(const fs::path& root) {
    std::vector<std::string> missing;
    const std::regex link(R"re((?:src|href)="([^"#?:]+)")re");
    for (const std::string& page : FilesBelow(root)) {
        if (!page.ends_with(".html")) continue;
        const std::string text = ReadText(root / page);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
            const fs::path target = (root / page).parent_path() / (*it)[1].str();
            if (target.lexically_normal() == (root / "index.html").lexically_normal()) continue;
            if (!fs::exists(target)) missing.push_back(page + " -> " + (*it)[1].str());
        }
    }
    return missing;
}

class ParallelUploadCancel : public ParallelUploadTest {
protected:
    ParallelUploadCancel() : ParallelUploadTest(ServerKind::Pyftpdlib, {.storDelayMs = 60}) {
        album_.sections.clear();
        AddSection("Beach", 2);
        AddSection("Hills", 9);
    }
};

TEST_F(ParallelUploadCancel, CancelInTheSecondSectionLeavesNoPageLinkingToAMissingFile) {
    // Cancel once the third picture of Hills is on its way.
    const std::string third = "ShowStatus(Uploading Images|" + album_.sections[1].pictures[2] + "|";
    progress_.onCall = [this, third](const std::string& call) {
        if (call.rfind(third, 0) == 0) cancel_.Request();
    };
    try {
        Upload(4);
        FAIL() << "not cancelled";
    } catch (const Cancelled& e) {
        EXPECT_TRUE(std::regex_match(std::string(e.what()),
                                     std::regex("Cancelled\\. The section Hills on 127\\.0\\.0\\.1 is incomplete: "
                                                "[3-8] of 9 pictures sent\\. Upload it again to finish\\.")))
            << e.what();
    }
    EXPECT_EQ(watch_.sending, 0) << "no connection is still sending";
    const auto there = FilesBelow(AlbumRoot());
    EXPECT_TRUE(there.count("Beach/index.html")) << "the section before was sent whole";
    EXPECT_TRUE(there.count("Hills/p2.jpg")) << "what was on its way arrived whole";
    EXPECT_FALSE(there.count("Hills/p8.jpg")) << "what was waiting did not go";
    EXPECT_FALSE(there.count("index.html")) << "no album index";
    for (const std::string& file : there) EXPECT_FALSE(file.starts_with("Hills/") && file.ends_with(".html")) << file;
    EXPECT_TRUE(MissingLinks(AlbumRoot()).empty()) << testing::PrintToString(MissingLinks(AlbumRoot()));

    // The next upload of changed files finishes exactly what is missing.
    cancel_.Clear();
    progress_.onCall = {};
    const std::size_t logBefore = server_.Log().size();
    Upload(4);
    EXPECT_EQ(FilesBelow(AlbumRoot()), WholeAlbum());
    EXPECT_TRUE(MissingLinks(AlbumRoot()).empty());
    const std::string log = server_.Log().substr(logBefore);
    for (const std::string& file : there) EXPECT_EQ(log.find(file + " completed"), std::string::npos) << file;
    for (const std::string& file : WholeAlbum()) {
        if (!there.count(file)) {
            EXPECT_NE(log.find(file + " completed=1"), std::string::npos) << file;
        }
    }
}

class OneConnectionALogin : public ParallelUploadTest {
protected:
    OneConnectionALogin() : ParallelUploadTest(ServerKind::Pyftpdlib, {.maxConnections = 1}) {}
};

TEST_F(OneConnectionALogin, TheWholeAlbumGoesOverOneConnectionAndTheUserIsTold) {
    Upload(4);
    EXPECT_EQ(watch_.mostAtOnce, 1);
    std::set<std::string> whole = WholeAlbum();
    whole.insert("Beach/p2.html");
    EXPECT_EQ(FilesBelow(AlbumRoot()), whole);
    EXPECT_EQ(warnings_, (std::vector<std::string>{FewerConnectionsText("127.0.0.1", 4, 1)}))
        << "told once, not once a section";
    EXPECT_EQ(FewerConnectionsText("127.0.0.1", 4, 1),
              "The server 127.0.0.1 took only 1 of 4 simultaneous transfers; the files go over 1 connection.");
}

}  // namespace
}  // namespace pm
