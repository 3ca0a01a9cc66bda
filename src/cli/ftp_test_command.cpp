// pelmora-cli ftp-test ALBUM.pma [--remote-dir DIR]: the connection test with the
// album's online settings and the preferences' port, passive mode and trusted
// certificates, its log on standard output. Without --remote-dir the album root is tried.
#include "builder_logic/settings.h"
#include "cli/album_arguments.h"
#include "cli/commands.h"
#include "transfer/album_login.h"
#include "transfer/ftp_test_run.h"
#include "transfer/server_client.h"

namespace pm::cli {

int RunFtpTestCommand(const Invocation& call) {
    std::string remoteDir = call.args.Value("--remote-dir");
    CommandAlbum opened(call.args.Word(0));
    const Album& album = opened.EditedAlbum();
    const Preferences preferences = LoadSettings().settings;
    if (remoteDir.empty()) remoteDir = album.ftpAlbumRoot;

    const FtpLogin login = AlbumLogin(
        album, {.port = preferences.ftpPort, .passive = preferences.ftpPassive, .caFile = preferences.tlsCaFile});

    ServerClient client;
    const bool succeeded = RunFtpTest(client, login, remoteDir, [&call](const std::string& line) { call.Print(line); });
    return succeeded ? 0 : 1;
}

}  // namespace pm::cli
