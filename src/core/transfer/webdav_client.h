#pragma once
// FtpClient for WebDAV over HTTPS, through libcurl: a folder is made with MKCOL and read with
// PROPFIND (depth 1), a file is sent with PUT and removed with DELETE. HTTP keeps no current
// folder: it is kept here, and every request names the whole path, each segment
// percent-encoded. One easy handle on a multi handle of its own keeps the connection open
// between requests.
//
// The login folder is the server's root: the album root "albums/trip" (or "/albums/trip") is
// https://host:port/albums/trip/. Only HTTPS is spoken, with certificates and host names
// checked as for FTP with TLS, and no redirect is followed, so the password (sent with HTTP's
// Basic login) goes to no other place. List gives each entry as a Unix-style listing line
// (UnixListingLine), the form every reader of listings takes.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/curl_handle.h"
#include "transfer/dav_multistatus.h"
#include "transfer/ftp_client.h"
#include "transfer/upload_source.h"

namespace pm {

class WebDavClient final : public FtpClient {
public:
    explicit WebDavClient(FtpLimits limits = {});
    ~WebDavClient() override;
    WebDavClient(const WebDavClient&) = delete;
    WebDavClient& operator=(const WebDavClient&) = delete;

    // For the next connection.
    void SetLimits(FtpLimits limits) { limits_ = limits; }

    void Connect(const FtpLogin& login, ConnectionEvents events = {}, const CancelFlag* cancel = nullptr) override;
    bool Connected() const override { return connected_; }
    void ChangeDir(const std::string& path) override;
    std::vector<std::string> List(const TransferEvents& events = {}) override;
    void MakeDir(const std::string& name) override;
    void Put(const std::filesystem::path& local, const std::string& remoteName,
             const TransferEvents& events = {}) override;
    // Refuses a folder: DELETE would remove it with all it holds.
    void Delete(const std::string& name) override;
    // Refuses a folder that is not empty, for the same reason.
    void RemoveDir(const std::string& name) override;
    void Disconnect() override;

    // The folder the client is in, as a path ("" is the server's root).
    std::string CurrentDir() const;

    // libcurl's callbacks reach the client through these. They may throw: the callbacks keep
    // the exception (KeepCallbackFailure) and the request rethrows it once libcurl has returned.
    void OnHeaderLine(std::string_view line);
    // Returns false when the answer has grown past its limit.
    bool OnBody(const char* data, std::size_t size);
    std::size_t OnUploadRead(char* buffer, std::size_t size);
    void OnUploadProgress(std::int64_t bytesSent);
    void KeepCallbackFailure(std::exception_ptr failure) noexcept;

private:
    // The server's answer to the last request.
    struct Reply {
        int status = 0;
        std::string reason;    // "Insufficient Storage"; the usual one when the server sends none
        std::string location;  // of a redirect
    };

    void RequireConnected() const;
    void OpenHandle();
    void CloseHandle() noexcept;
    // The address of the folder segments ("/" ended), or of name inside it (a folder's ended
    // in "/" when folder); every segment percent-encoded.
    std::string Url(const std::vector<std::string>& segments, const std::string& name = "", bool folder = false) const;
    // The decoded path of segments, as the server's listings give paths: "/a b/c/".
    static std::string DecodedPath(const std::vector<std::string>& segments);
    // Sets up a request of method to url; the answer's body is kept only when keepBody.
    void PrepareRequest(const char* method, const std::string& url, bool keepBody);
    // Runs the prepared request; on a failure of the connection (none made, TLS refused, time
    // out, cancel) closes it and throws an Error that starts with action. Returns the status.
    int Perform(const std::string& action);
    // Perform, then an Error starting with action unless the status is one of accepted.
    void PerformExpecting(const std::string& action, std::initializer_list<int> accepted);
    // PROPFIND of url with depth 0 or 1, expecting a multistatus answer: the resources it
    // describes. events, when given, hear of the answer's bytes.
    std::vector<DavResource> Propfind(const std::string& url, int depth, const std::string& action,
                                      const TransferEvents* events = nullptr);
    // The resource name inside the folder segments (the folder itself when name is empty), by
    // a PROPFIND of depth 0.
    DavResource ResourceAt(const std::vector<std::string>& segments, const std::string& name,
                           const std::string& action);
    // "404 Not Found", with where a redirect points.
    std::string StatusText() const;
    std::string FailureDetail(int code) const;
    void NotifyWork(std::int64_t done) const;

    FtpLimits limits_;
    ConnectionEvents connectionEvents_;               // of the connection open now
    const CancelFlag* cancel_ = nullptr;              // of the connection open now
    const TransferEvents* transferEvents_ = nullptr;  // of the transfer running now
    CurlMultiHandle multi_;
    CurlEasyHandle curl_;
    FtpLogin login_;
    std::vector<std::string> dir_;  // the current folder's segments, from the root
    bool connected_ = false;
    bool connectionAnnounced_ = false;  // a "disconnected" event is owed when it closes
    bool answered_ = false;             // the server has answered on this connection
    Reply reply_;
    bool keepBody_ = false;
    std::string body_;
    bool bodyTooLong_ = false;
    UploadSource* upload_ = nullptr;  // of the put running now
    std::vector<char> errorBuffer_;
    std::exception_ptr callbackFailure_;
};

}  // namespace pm
