#pragma once
// The FTP client every upload and the connection test use. One object keeps at most
// one control connection; every operation blocks until it is done and throws pm::Error
// (with the server's reply in the text) when it fails.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "album/connection_kind.h"
#include "platform/cancellation.h"
#include "transfer/ssh_host_key.h"

namespace pm {

// Where and how to connect. Host, user, password and the kind of connection come from
// the album; port, passive mode and the trusted certificates from the preferences
// ("FTPPort", "FTPPassive", "TLSCAFile").
struct FtpLogin {
    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    bool passive = true;
    ConnectionKind connection = ConnectionKind::Ftp;
    // FTP with TLS and WebDAV: a file of certificates to trust besides the system's; empty for none.
    std::string caFile{};
    // SFTP: the folder of known_hosts and of the user's own key (id_ed25519, id_ecdsa or
    // id_rsa); the user's ~/.ssh when empty.
    std::filesystem::path sshFolder{};
};

// How long and how much the client takes from a server before a step counts as failed.
struct FtpLimits {
    std::chrono::seconds connect{30};     // connection, greeting and login
    std::chrono::seconds reply{60};       // each reply of the server, complete
    std::chrono::seconds stall{60};       // a transfer that stays below speedFloor this long
    long speedFloor = 1024;               // bytes a second
    std::size_t listingBytes = 8u << 20;  // a folder listing longer than this fails
};

// What the client tells of one connection, handed to Connect and kept until that
// connection closes. Either may be left empty.
struct ConnectionEvents {
    // The network connection is made (the server's greeting arrived), before the login.
    std::function<void()> connected;
    // The control connection was closed: by Disconnect, by the client itself after a
    // failed connect or login, or by the server. The last event of the connection.
    std::function<void()> disconnected;
};

// What the client tells of one transfer, handed to the operation that makes it. Any of
// them may be left empty.
struct TransferEvents {
    // The transfer starts; totalBytes is the size of what will be sent, 0 when it is not
    // known in advance (a folder listing).
    std::function<void(std::int64_t totalBytes)> workBegin;
    // Bytes sent or received so far (not decreasing).
    std::function<void(std::int64_t bytesDone)> work;
    // The transfer ended, successfully or not; every workBegin is followed by one workEnd.
    std::function<void()> workEnd;
};

class FtpClient {
public:
    virtual ~FtpClient() = default;

    // Connects and logs in; returns logged in, in the login folder. A client that is
    // connected already disconnects first. On failure the connection is closed. events
    // tell of this connection only. While cancel is set, every operation of the
    // connection stops as soon as it is requested, closing the connection and throwing
    // Cancelled; without it an operation runs until it is done or fails.
    virtual void Connect(const FtpLogin& login, ConnectionEvents events = {}, const CancelFlag* cancel = nullptr) = 0;
    // True while the control connection is open and logged in.
    virtual bool Connected() const = 0;
    // Changes the current folder: a name, a relative path "a/b", or an absolute path
    // "/a/b". Throws when the server refuses (folder missing); the current folder then
    // stays what it was.
    virtual void ChangeDir(const std::string& path) = 0;
    // ChangeDir into a folder known to be there (another connection has just entered or
    // made it): a client whose change of folder is a request of its own may skip it.
    virtual void EnterKnownDir(const std::string& path) { ChangeDir(path); }
    // The detailed listing (LIST) of the current folder, one text line per entry.
    // Reports the transfer to events, with no size announced.
    virtual std::vector<std::string> List(const TransferEvents& events = {}) = 0;
    // Makes the folder name inside the current folder; throws when the server refuses.
    virtual void MakeDir(const std::string& name) = 0;
    // Sends the local file, in binary mode, as remoteName in the current folder,
    // creating or replacing it (never appending). Reports the transfer to events.
    virtual void Put(const std::filesystem::path& local, const std::string& remoteName,
                     const TransferEvents& events = {}) = 0;
    // Deletes the file name of the current folder; throws when the server refuses.
    virtual void Delete(const std::string& name) = 0;
    // Removes the empty folder name inside the current folder; throws when the server refuses.
    virtual void RemoveDir(const std::string& name) = 0;
    // Closes the connection (when there is one); never throws.
    virtual void Disconnect() = 0;
    // The SFTP server's host key that the last Connect refused because known_hosts does not
    // hold it; nothing after any other outcome.
    virtual std::optional<SshHostKey> UnknownHostKey() const { return std::nullopt; }
};

// Whether host is a host name or an address that may go into a URL as it is.
bool IsValidHostName(const std::string& host);

// How many times a file of a staging folder is sent before its failure stops the upload.
inline constexpr int kStagingPutAttempts = 3;

// Puts local as remoteName; when a put fails, disconnects, calls reenter (which must
// connect again and enter the same remote folder) and tries again, attempts times in all.
// The last put failure (after the connection is closed), or a failure of reenter, is thrown.
void PutWithRetry(FtpClient& client, const std::filesystem::path& local, const std::string& remoteName,
                  const TransferEvents& events, const std::function<void()>& reenter,
                  int attempts = kStagingPutAttempts);

}  // namespace pm
