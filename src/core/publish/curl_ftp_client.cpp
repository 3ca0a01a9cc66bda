/*
 * Carries out FTP logins, folder changes, listings and uploads through one libcurl easy handle,
 * kept between requests so that the control connection can be reused. Each operation checks its
 * input, resets the request with PrepareRequest, sets its own options and runs Perform, which
 * turns a failure into an Error and closes the handle unless the connection is still usable.
 * During Perform libcurl calls back with reply lines, sockets, listing data and progress, and
 * these become the notifications to the listener. The current folder is kept in dir_ and goes into
 * the URL of each request. Connect must succeed before the other operations.
 */
#include "publish/curl_ftp_client.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/error.h"
#include "publish/curl_library.h"
#include "publish/ftp_listing.h"

namespace pm {
namespace {

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }

// Server refusals after which the connection itself is still sound.
bool ConnectionSurvives(CURLcode code) {
    switch (code) {
        case CURLE_REMOTE_ACCESS_DENIED:  // CWD refused
        case CURLE_QUOTE_ERROR:           // MKD refused
        case CURLE_UPLOAD_FAILED:         // STOR refused
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_REMOTE_FILE_NOT_FOUND: return true;
        // Any other failure, a timeout or a refused login for example, makes Perform close the
        // handle, and the caller has to connect again.
        default: return false;
    }
}

bool HasControlCharacter(const std::string& text) {
    // Read as unsigned, the bytes of UTF-8 characters (0x80 and up) stay large; as negative chars
    // they would count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// A name or path sent to the server may not carry line breaks: they would end the
// command and start another one.
void CheckRemoteText(const std::string& text, const char* what) {
    if (HasControlCharacter(text))
        throw Error(std::string("The ") + what + " \"" + text +
                    "\" contains control characters and cannot be used on the FTP server.");
}

// The host goes into the URL unescaped, so characters that have a meaning there, such as "/", "@"
// or "#", are refused. The colon is allowed for IPv6 addresses, which DirUrl puts in brackets.
bool ValidHostName(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_' || c == ':';
        if (!ok) return false;
    }
    return true;
}

// libcurl takes any return value other than the full byte count as an error and ends the transfer.
size_t ReplyCallback(char* data, size_t size, size_t count, void* client) {
    static_cast<CurlFtpClient*>(client)->OnReplyLine(std::string_view(data, size * count));
    return size * count;
}

size_t ListingCallback(char* data, size_t size, size_t count, void* client) {
    static_cast<CurlFtpClient*>(client)->OnListingData(data, size * count);
    return size * count;
}

// fread counts items, libcurl wants bytes, hence the multiplication. A result of 0 tells libcurl
// that the upload is complete.
size_t ReadCallback(char* buffer, size_t size, size_t count, void* file) {
    return std::fread(buffer, size, count, static_cast<std::FILE*>(file)) * size;
}

// The socket is made here only so that the client learns its number; a failed one is handed back
// as it is, and libcurl reports the error.
curl_socket_t OpenSocketCallback(void* client, curlsocktype, struct curl_sockaddr* address) {
    const curl_socket_t s = socket(address->family, address->socktype, address->protocol);
    if (s != CURL_SOCKET_BAD) static_cast<CurlFtpClient*>(client)->OnSocketOpened(s);
    return s;
}

int CloseSocketCallback(void* client, curl_socket_t s) {
    // Told before close, because the system may give the number to another socket as soon as it is
    // free.
    static_cast<CurlFtpClient*>(client)->OnSocketClosed(s);
    return close(s);
}

int ProgressCallback(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
    static_cast<CurlFtpClient*>(client)->OnUploadProgress(static_cast<std::int64_t>(ulnow));
    // Anything but 0 would abort the transfer.
    return 0;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// No handle is made until Connect. libcurl requires an error buffer of CURL_ERROR_SIZE bytes.
CurlFtpClient::CurlFtpClient(FtpTimeLimits limits) : limits_(limits), errorBuffer_(CURL_ERROR_SIZE, '\0') {}

CurlFtpClient::~CurlFtpClient() {
    // Whoever listened may be gone already: close quietly.
    SetEvents({});
    CloseHandle();
}

void CurlFtpClient::OpenHandle() {
    CURL* curl = Curl().easy_init();
    if (!curl) throw Error("The FTP client could not be started.");
    curl_ = curl;
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl keeps this pointer, so errorBuffer_ must not be resized while the handle exists.
    Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    Curl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReplyCallback);
    Curl().easy_setopt(curl, CURLOPT_HEADERDATA, this);
    Curl().easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocketCallback);
    Curl().easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    Curl().easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, CloseSocketCallback);
    Curl().easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ProgressCallback);
    Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    Curl().easy_setopt(curl, CURLOPT_USERNAME, login_.user.c_str());
    Curl().easy_setopt(curl, CURLOPT_PASSWORD, login_.password.c_str());
    // One CWD is sent for each folder in the URL, which fits the way DirUrl writes one path part
    // per segment.
    Curl().easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    // nullptr leaves libcurl in passive mode; "-" selects active mode with the address chosen by
    // libcurl.
    Curl().easy_setopt(curl, CURLOPT_FTPPORT, login_.passive ? nullptr : "-");
    Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits_.connect.count()));
    Curl().easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(limits_.reply.count()));
    // This option counts in milliseconds: a reply limit of 30 seconds becomes 30000. It covers the
    // wait for the server's data connection in active mode.
    Curl().easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(limits_.reply.count() * 1000));
    // Together with the next option: a transfer that stays below 1 byte per second for the stall
    // time is given up.
    Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stall.count()));
}

// May be called repeatedly: curl_ and connectionAnnounced_ are cleared on the way, so a second
// call neither cleans up nor notifies again.
void CurlFtpClient::CloseHandle() {
    connected_ = false;
    if (curl_) {
        // Cleaning up sends QUIT and closes the control connection (OnSocketClosed).
        Curl().easy_cleanup(Handle(curl_));
        curl_ = nullptr;
    }
    controlSocket_ = -1;
    replies_.StopAwaitingGreeting();
    // Usually OnSocketClosed has reported the end during the cleanup and cleared the flag. It is
    // still set when the attempt never got a control socket, and then the end is reported here.
    if (connectionAnnounced_) {
        connectionAnnounced_ = false;
        NotifyDisconnected();
    }
}

void CurlFtpClient::Connect(const FtpLogin& login) {
    // An earlier connection is closed first, so its end is reported before the new attempt begins.
    if (curl_) CloseHandle();
    if (!ValidHostName(login.host)) throw Error("The FTP host name \"" + login.host + "\" is not a valid host name.");
    if (login.port < 1 || login.port > 65535)
        throw Error("The FTP port " + std::to_string(login.port) + " is not a valid port.");
    CheckRemoteText(login.user, "user name");
    CheckRemoteText(login.password, "password");
    // Must come before OpenHandle, which reads the user name, password and passive mode from
    // login_.
    login_ = login;
    dir_ = {};
    OpenHandle();
    // From here on the attempt counts as a connection: its end is reported, even when
    // no network connection could be made at all.
    connectionAnnounced_ = true;
    PrepareRequest(dir_, "");
    // Without a body there is no data transfer: the request logs in and goes no further than the
    // folder.
    Curl().easy_setopt(Handle(curl_), CURLOPT_NOBODY, 1L);
    Perform("Could not connect to the FTP server " + login_.host);
    connected_ = true;
}

void CurlFtpClient::Disconnect() { CloseHandle(); }

void CurlFtpClient::RequireConnected() const {
    // connected_ also becomes false when Perform closes the handle, so calls after a lost
    // connection stop here until Connect succeeds again.
    if (!connected_) throw Error("Not connected to the FTP server.");
}

// Gives "/a/b" for an absolute folder, "a/b" for one below the login folder, and an empty text for
// the login folder itself.
std::string CurlFtpClient::CurrentDir() const {
    std::string text = dir_.absolute ? "/" : "";
    for (std::size_t i = 0; i < dir_.segments.size(); ++i) {
        if (i > 0) text += '/';
        text += dir_.segments[i];
    }
    return text;
}

void CurlFtpClient::ChangeDir(const std::string& path) {
    RequireConnected();
    CheckRemoteText(path, "folder");
    if (path.empty()) throw Error("No folder name was given to change to.");
    // A leading "/" starts again from the root; any other path is added to the current folder.
    RemoteDir target = path.front() == '/' ? RemoteDir{true, {}} : dir_;
    std::size_t start = 0;
    // Empty parts are skipped: "/a//b" gives the segments "a" and "b". min turns "not found" into
    // the text's end, so the last part is taken and start then passes the end.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) target.segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    PrepareRequest(target, "");
    Curl().easy_setopt(Handle(curl_), CURLOPT_NOBODY, 1L);
    Perform("Could not change to the folder \"" + path + "\" on the FTP server");
    // Set only after the server accepted the change; when Perform throws, dir_ still names the old
    // folder.
    dir_ = std::move(target);
}

std::vector<std::string> CurlFtpClient::List() {
    RequireConnected();
    PrepareRequest(dir_, "");
    listing_.clear();
    Curl().easy_setopt(Handle(curl_), CURLOPT_WRITEFUNCTION, ListingCallback);
    Curl().easy_setopt(Handle(curl_), CURLOPT_WRITEDATA, this);
    // A listing is a transfer too; the server announces no size for it.
    NotifyWorkBegin(0);
    // A destructor sends the end notice, so each begin gets its end even when Perform throws.
    struct WorkEnd {
        const CurlFtpClient& client;
        ~WorkEnd() { client.NotifyWorkEnd(); }
    } workEnd{*this};
    Perform("Could not list the folder \"" + CurrentDir() + "\" on the FTP server");
    return ListingLines(listing_);
}

void CurlFtpClient::MakeDir(const std::string& name) {
    RequireConnected();
    CheckRemoteText(name, "folder name");
    if (name.empty()) throw Error("No folder name was given to make.");
    PrepareRequest(dir_, "");
    // POSTQUOTE runs after the change into the current folder; QUOTE would run before it.
    curl_slist* commands = Curl().slist_append(nullptr, ("MKD " + name).c_str());
    // libcurl does not copy the command list, so it must live until Perform is over, and the
    // option is cleared before the list is freed.
    std::unique_ptr<curl_slist, decltype(Curl().slist_free_all)> owned(commands, Curl().slist_free_all);
    Curl().easy_setopt(Handle(curl_), CURLOPT_NOBODY, 1L);
    Curl().easy_setopt(Handle(curl_), CURLOPT_POSTQUOTE, commands);
    try {
        Perform("Could not make the folder \"" + name + "\" on the FTP server");
    } catch (...) {
        // Perform may have closed the handle before throwing; then there is no option left to
        // clear. A handle that survives must not send MKD again with the next request.
        if (curl_) Curl().easy_setopt(Handle(curl_), CURLOPT_POSTQUOTE, nullptr);
        throw;
    }
    Curl().easy_setopt(Handle(curl_), CURLOPT_POSTQUOTE, nullptr);
}

void CurlFtpClient::Put(const std::filesystem::path& local, const std::string& remoteName) {
    RequireConnected();
    CheckRemoteText(remoteName, "file name");
    if (remoteName.empty()) throw Error("No remote file name was given for " + local.string() + ".");
    // The file is opened and measured before any request is set up, so an unreadable file causes
    // no traffic to the server.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(local.c_str(), "rb"));
    std::error_code ec;
    const auto size = std::filesystem::file_size(local, ec);
    if (!file || ec) throw Error("Could not read the file " + local.string() + ".");

    PrepareRequest(dir_, remoteName);
    CURL* curl = Handle(curl_);
    Curl().easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    Curl().easy_setopt(curl, CURLOPT_APPEND, 0L);
    // Binary transfer: the bytes arrive unchanged, without conversion of line ends.
    Curl().easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    Curl().easy_setopt(curl, CURLOPT_READFUNCTION, ReadCallback);
    Curl().easy_setopt(curl, CURLOPT_READDATA, file.get());
    Curl().easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    uploading_ = true;
    // No real count is -1, so even a first report of 0 bytes passes the check in OnUploadProgress.
    lastReported_ = -1;
    NotifyWorkBegin(static_cast<std::int64_t>(size));
    // Runs on success and on failure alike. Progress is switched off before the end is announced,
    // and the options are reset only if Perform has left the handle open.
    struct WorkEnd {
        CurlFtpClient& client;
        ~WorkEnd() {
            client.uploading_ = false;
            if (client.curl_) {
                Curl().easy_setopt(Handle(client.curl_), CURLOPT_UPLOAD, 0L);
                Curl().easy_setopt(Handle(client.curl_), CURLOPT_NOPROGRESS, 1L);
            }
            client.NotifyWorkEnd();
        }
    } workEnd{*this};
    Perform("Could not send " + local.filename().string() + " to the FTP server as \"" + remoteName + "\"");
}

// Options stay on the handle from one request to the next, so each operation calls this first and
// sets its own afterwards; the other order would wipe them out. POSTQUOTE is not reset here,
// MakeDir clears it itself. With an empty fileName the URL ends in "/" and means the folder.
void CurlFtpClient::PrepareRequest(const RemoteDir& dir, const std::string& fileName) {
    CURL* curl = Handle(curl_);
    const std::string url = DirUrl(dir) + Escape(fileName);
    Curl().easy_setopt(curl, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(curl, CURLOPT_NOBODY, 0L);
    Curl().easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    Curl().easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, nullptr);
    Curl().easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
}

void CurlFtpClient::Perform(const std::string& action) {
    // Clears what an earlier request left behind, so that FailureDetail does not quote an old
    // refusal or error.
    replies_.ClearRefusal();
    errorBuffer_[0] = '\0';
    const CURLcode code = Curl().easy_perform(Handle(curl_));
    if (code == CURLE_OK) return;
    // The message is put together before CloseHandle, which still talks to the server and changes
    // the state of replies_.
    const std::string message = code == CURLE_LOGIN_DENIED ? "Could not log in to the FTP server " + login_.host +
                                                                 " as \"" + login_.user + "\": " + FailureDetail(code)
                                                           : action + ": " + FailureDetail(code);
    if (!ConnectionSurvives(code)) CloseHandle();
    throw Error(message);
}

// Picks the most telling cause first: timeouts, unknown hosts and failed connections get their own
// wording, then comes the server's refusal, then libcurl's detailed text, and its general text for
// the code when the buffer is empty.
std::string CurlFtpClient::FailureDetail(int code) const {
    const auto curlCode = static_cast<CURLcode>(code);
    const std::string& refusal = replies_.LastRefusal();
    if (curlCode == CURLE_OPERATION_TIMEDOUT)
        return refusal.empty() ? "the server did not answer in time."
                               : "the server did not answer in time (" + refusal + ").";
    if (curlCode == CURLE_COULDNT_RESOLVE_HOST) return "the host name " + login_.host + " could not be found.";
    if (curlCode == CURLE_COULDNT_CONNECT)
        return "the connection to port " + std::to_string(login_.port) + " was refused.";
    if (!refusal.empty()) return refusal;
    const std::string detail =
        errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : std::string(Curl().easy_strerror(curlCode));
    return detail + ".";
}

std::string CurlFtpClient::DirUrl(const RemoteDir& dir) const {
    std::string host = login_.host;
    // The brackets keep the colons of an IPv6 address apart from the one before the port.
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    std::string url = "ftp://" + host + ":" + std::to_string(login_.port) + "/";
    // "%2F" in front makes the path start at the server's root, not the login folder.
    if (dir.absolute) url += "%2F";
    // The segments "www" and "a b" give the path "/%2Fwww/a%20b/" when absolute and "/www/a%20b/"
    // when relative to the login folder.
    for (std::size_t i = 0; i < dir.segments.size(); ++i) {
        url += Escape(dir.segments[i]);
        url += '/';
    }
    // The loop adds no slash when there are no segments; with this one the root becomes "/%2F/", a
    // folder and not a file name.
    if (dir.absolute && dir.segments.empty()) url += '/';
    return url;
}

// Percent-encodes a name so that a space, "#", "?" or "%" in it stays part of the path. Needs an
// open handle unless the text is empty.
std::string CurlFtpClient::Escape(const std::string& text) const {
    if (text.empty()) return {};
    char* escaped = Curl().easy_escape(Handle(curl_), text.c_str(), static_cast<int>(text.size()));
    if (!escaped) throw Error("The name \"" + text + "\" cannot be used on the FTP server.");
    std::string result(escaped);
    // libcurl allocated the text, so it must be released with libcurl's own free.
    Curl().free(escaped);
    return result;
}

void CurlFtpClient::OnReplyLine(std::string_view line) {
    if (replies_.Read(line)) {
        // Set again here because libcurl may replace a lost control connection within the same
        // handle: OnSocketClosed cleared the flag, and the new connection needs its own end
        // notice.
        connectionAnnounced_ = true;
        NotifyConnected();
    }
}

void CurlFtpClient::OnSocketOpened(int socket) {
    // The first socket of a connection attempt is the control connection; data connections come
    // while it is open.
    if (controlSocket_ == -1) {
        controlSocket_ = socket;
        replies_.AwaitGreeting();
    }
}

void CurlFtpClient::OnSocketClosed(int socket) {
    // Data sockets close after each transfer while the session goes on, so they are ignored.
    if (socket != controlSocket_) return;
    controlSocket_ = -1;
    replies_.StopAwaitingGreeting();
    if (connectionAnnounced_) {
        connectionAnnounced_ = false;
        NotifyDisconnected();
    }
}

void CurlFtpClient::OnListingData(const char* data, std::size_t size) {
    listing_.append(data, size);
    // Data comes in pieces and the total so far is reported: pieces of 1000 and 500 bytes give
    // 1000, then 1500.
    NotifyWork(static_cast<std::int64_t>(listing_.size()));
}

void CurlFtpClient::OnUploadProgress(std::int64_t bytesSent) {
    // libcurl also calls when nothing has moved; repeated counts and calls outside an upload are
    // dropped.
    if (!uploading_ || bytesSent == lastReported_) return;
    lastReported_ = bytesSent;
    NotifyWork(bytesSent);
}

}  // namespace pm
