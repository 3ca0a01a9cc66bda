#pragma once
// Publishing tests that send to a real FTP server on loopback: the album's online
// settings point at it, with the album root "albums/trip".
#include <filesystem>
#include <set>
#include <string>

#include "publish_fixture.h"
#include "support/ftp_test_server.h"
#include "transfer/curl_ftp_client.h"

namespace pm::test {

class UploadFixture : public PublishTest {
protected:
    explicit UploadFixture(FtpServerOptions options = {}) : server_(options) {
        std::filesystem::create_directories(AlbumRoot());
        context_.uploadClient = &client_;
        UseUser(FtpUser::Full);
    }
    void UseUser(FtpUser user) {
        UseServer(server_.Port(), FtpTestServer::UserName(user), FtpTestServer::Password(user), "albums/trip");
    }
    std::filesystem::path AlbumRoot() const { return server_.Root() / "albums" / "trip"; }
    std::string Log() const { return server_.LogText(); }

    FtpTestServer server_;
    CurlFtpClient client_;
};

// The files one section's upload sends: its pages, bar pictures, thumbnails and pictures.
inline std::set<std::string> SentSection(const std::string& name, int pictures, bool withPictures = true) {
    std::set<std::string> files = {name + "/index.html", name + "/i1.jpg", name + "/i2.jpg"};
    for (int i = 0; i < pictures; ++i) {
        files.insert(name + "/" + std::to_string(i) + "-t.jpg");
        if (withPictures) files.insert(name + "/p" + std::to_string(i) + ".jpg");
    }
    return files;
}

}  // namespace pm::test
