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
                const std::function<void(const std::string&)>& log, const CancelFlag* cancel,
                const std::filesystem::path& testFile) {
    // However the run ends, it leaves the client disconnected.
    struct DisconnectAtEnd {
        FtpClient& client;
        ~DisconnectAtEnd() { client.Disconnect(); }
    } disconnectAtEnd{client};
    // A connection left over from before is none of this run's business.
    client.Disconnect();

    try {
        client.Connect(login,
                       {.connected = [&log] { log("Connected."); }, .disconnected = [&log] { log("Disconnected"); }},
                       cancel);
    } catch (const Cancelled&) {
        throw;
    } catch (const Error& e) {
        log(std::string("!! ") + e.what());
    }
    if (!client.Connected()) {
        log("Could not connect.");
        return false;
    }

    log("Changed RemoteDir to " + remoteDir);
    bool succeeded = true;
    try {
        client.ChangeDir(remoteDir);
    } catch (const Cancelled&) {
        throw;
    } catch (const Error& e) {
        log(std::string("!! ") + e.what());
        succeeded = false;
    }

    // The listing and the file travel on data connections, as an upload's do: with TLS they
    // are where a server's demands on the TLS session show.
    log("Listing the folder...");
    try {
        client.List();
    } catch (const Cancelled&) {
        throw;
    } catch (const Error& e) {
        log(std::string("!! ") + e.what());
        return false;
    }

    log(std::string("Uploading file \"") + kFtpTestFileName + "\"...");
    client.Put(testFile, kFtpTestFileName);

    log(std::string("Deleting file \"") + kFtpTestFileName + "\"...");
    try {
        client.Delete(kFtpTestFileName);
    } catch (const Cancelled&) {
        throw;
    } catch (const Error& e) {
        log(std::string("!! ") + e.what());
        succeeded = false;
    }
    client.Disconnect();
    return succeeded;
}

}  // namespace pm
