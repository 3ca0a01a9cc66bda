#include "transfer/ftp_test_run.h"

#include "platform/app_paths.h"
#include "platform/error.h"
#include "platform/shipped_files.h"

namespace pm {

std::filesystem::path FtpTestFile() { return ShippedPath(kFtpTestPicture); }

std::string MaskPassword(const std::string& password) {
    std::string mask;
    for (unsigned char c : password)
        if ((c & 0xC0) != 0x80) mask += '*';  // continuation bytes of UTF-8 add no character
    return mask;
}

bool RunFtpTest(FtpClient& client, const FtpLogin& login, const std::string& remoteDir,
                const std::function<void(const std::string&)>& log, const std::filesystem::path& testFile) {
    // However the run ends, it leaves the client disconnected.
    struct DisconnectAtEnd {
        FtpClient& client;
        ~DisconnectAtEnd() { client.Disconnect(); }
    } disconnectAtEnd{client};
    // A connection left over from before is none of this run's business.
    client.Disconnect();

    try {
        client.Connect(login,
                       {.connected = [&log] { log("Connected."); }, .disconnected = [&log] { log("Disconnected"); }});
    } catch (const Error& e) {
        log(std::string("!! ") + e.what());
    }
    if (!client.Connected()) {
        log("Could not connect.");
        return false;
    }

    log("Changed RemoteDir to " + remoteDir);
    bool folderChanged = true;
    try {
        client.ChangeDir(remoteDir);
    } catch (const Error& e) {
        log(std::string("!! ") + e.what());
        folderChanged = false;
    }

    log(std::string("Uploading file \"") + kFtpTestFileName + "\"...");
    client.Put(testFile, kFtpTestFileName);
    client.Disconnect();
    return folderChanged;
}

}  // namespace pm
