#pragma once
// FtpClient over libcurl. One easy handle, run on a multi handle of its own that keeps
// one control connection open between operations; the current folder is kept here and
// sent as the path of every request.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/curl_handle.h"
#include "transfer/ftp_client.h"
#include "transfer/ftp_replies.h"
#include "transfer/known_hosts.h"
#include "transfer/upload_source.h"

namespace pm {

class CurlFtpClient final : public FtpClient {
public:
    explicit CurlFtpClient(FtpLimits limits = {});
    ~CurlFtpClient() override;
    CurlFtpClient(const CurlFtpClient&) = delete;
    CurlFtpClient& operator=(const CurlFtpClient&) = delete;

    // For the next connection.
    void SetLimits(FtpLimits limits) { limits_ = limits; }

    void Connect(const FtpLogin& login, ConnectionEvents events = {}, const CancelFlag* cancel = nullptr) override;
    bool Connected() const override { return connected_; }
    void ChangeDir(const std::string& path) override;
    void EnterKnownDir(const std::string& path) override;
    std::vector<std::string> List(const TransferEvents& events = {}) override;
    void MakeDir(const std::string& name) override;
    void Put(const std::filesystem::path& local, const std::string& remoteName,
             const TransferEvents& events = {}) override;
    void Delete(const std::string& name) override;
    void RemoveDir(const std::string& name) override;
    void Disconnect() override;
    std::optional<SshHostKey> UnknownHostKey() const override { return unknownHostKey_; }

    // The folder the client is in, as a path ("" is the login folder).
    std::string CurrentDir() const;

    // libcurl's callbacks reach the client through these. They may throw: the callbacks
    // keep the exception (KeepCallbackFailure) and the operation rethrows it once
    // libcurl has returned.
    void OnReplyLine(std::string_view line);
    void OnSocketOpened(int socket);
    void OnSocketClosed(int socket);
    void OnUploadProgress(std::int64_t bytesSent);
    // Returns false when the listing has grown past its limit.
    bool OnListingData(const char* data, std::size_t size);
    std::size_t OnUploadRead(char* buffer, std::size_t size);
    // The SFTP server's host key (binary). Returns whether the connection may go on: the key
    // is one known_hosts holds for the server.
    bool OnHostKey(const std::string& blob);
    void KeepCallbackFailure(std::exception_ptr failure) noexcept;

private:
    struct RemoteDir {
        bool absolute = false;
        std::vector<std::string> segments;
    };

    // The folder path leads to from the current one.
    RemoteDir DirAt(const std::string& path) const;

    void RequireConnected() const;
    // Whether above is a folder above dir, both as the client keeps them.
    static bool IsAbove(const RemoteDir& above, const RemoteDir& dir);
    void OpenHandle();
    void CloseHandle() noexcept;
    void PrepareRequest(const RemoteDir& dir, const std::string& fileName);
    // Runs one command on the current folder: ftpCommand with FTP, sftpCommand with the
    // current folder's path and the quoted name with SFTP.
    void RunCommand(const std::string& ftpCommand, const std::string& sftpCommand, const std::string& name,
                    const std::string& action);
    // Runs the prepared transfer, telling events of it.
    void PerformTransfer(const std::string& action, const TransferEvents& events, std::int64_t totalBytes);
    void NotifyConnected() const;
    void NotifyWork(std::int64_t done) const;
    // Runs the prepared request; on failure throws an Error that starts with action,
    // closing the connection first unless the server merely refused the request. What a
    // callback threw is rethrown as it was, after the connection is closed.
    void Perform(const std::string& action);
    std::string DirUrl(const RemoteDir& dir) const;
    std::string Escape(const std::string& text) const;
    std::string FailureDetail(int code) const;
    std::string ServerNoun() const;
    // For a refused SFTP login with the user's RSA key: why such a key fails, and what works.
    std::string RsaUserKeyNote() const;
    // A refused certificate, a server without TLS, an unknown or changed host key.
    bool IsSecurityFailure(int code) const;
    std::string SecurityFailure(int code) const;
    // The folder as a path of SFTP's commands, ending in "/".
    std::string SftpPath(const RemoteDir& dir) const;
    // The user's own SSH key, for servers that take a key instead of the password.
    static std::string UsersSshKey(const std::filesystem::path& folder);
    // SFTP: reads what known_hosts holds for the server; returns the host key types to ask
    // the server for, one connection attempt each, strongest first; "" for the library's
    // own choice.
    std::vector<std::string> HostKeyTypesToTry();
    // The last attempt failed because the server offers no host key of the type asked for.
    bool ServerLacksHostKeyType() const;

    FtpLimits limits_;
    ConnectionEvents connectionEvents_;               // of the connection open now
    const CancelFlag* cancel_ = nullptr;              // of the connection open now
    const TransferEvents* transferEvents_ = nullptr;  // of the transfer running now
    CurlMultiHandle multi_;
    CurlEasyHandle curl_;
    FtpLogin login_;
    RemoteDir dir_;
    bool connected_ = false;
    bool connectionAnnounced_ = false;  // a "disconnected" event is owed when it closes
    int controlSocket_ = -1;
    UploadSource* upload_ = nullptr;  // of the put running now
    FtpReplies replies_;
    std::vector<char> errorBuffer_;
    std::string listing_;
    // SFTP: the listing of the current folder that changing into it read, until the next
    // request; the folders this connection made (their paths as SftpPath gives them).
    std::optional<std::string> dirListing_;
    std::set<std::string> madeFolders_;
    bool listingTooLong_ = false;
    std::exception_ptr callbackFailure_;
    std::string knownHosts_;               // the known_hosts file of the connection
    std::vector<KnownHostKey> knownKeys_;  // what it holds for the server
    std::string libraryKnownHosts_;        // the file libcurl is given for this attempt
    int lastCode_ = 0;                     // libcurl's result of the last request
    std::string sshKeyFile_;
    std::optional<SshHostKey> unknownHostKey_;
    std::optional<SshHostKey> hostKeyMismatch_;  // changed, or revoked when hostKeyRevoked_
    bool hostKeyRevoked_ = false;
};

}  // namespace pm
