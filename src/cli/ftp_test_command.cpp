// pelmora-cli ftp-test ALBUM.pma [--remote-dir DIR]: the connection test with the
// album's online settings and the preferences' port and passive mode, its log on
// standard output. Without --remote-dir the album root is tried.
#include <cstdio>

#include "builder_logic/settings.h"
#include "cli/album_arguments.h"
#include "cli/commands.h"
#include "publish/curl_ftp_client.h"
#include "publish/ftp_test_run.h"

namespace pm::cli {
namespace {

int Run(std::vector<std::string>& args) {
    std::string remoteDir = TakeOption(args, "--remote-dir");
    ExpectArguments(args, 1);
    const LoadedAlbum loaded = LoadAlbumForCommand(args[0]);
    const Preferences preferences = LoadSettings().settings;
    if (remoteDir.empty()) remoteDir = loaded.album.ftpAlbumRoot;

    FtpLogin login;
    login.host = loaded.album.ftpHost;
    login.user = loaded.album.ftpUsername;
    login.password = loaded.album.ftpPassword;
    login.port = preferences.ftpPort;
    login.passive = preferences.ftpPassive;

    CurlFtpClient client;
    const bool succeeded = RunFtpTest(client, login, remoteDir, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    return succeeded ? 0 : 1;
}

const Registration registration{{"ftp-test", "ALBUM.pma [--remote-dir DIR]", Run}};

}  // namespace
}  // namespace pm::cli
