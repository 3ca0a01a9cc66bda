#include "transfer/curl_ftp_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text_format.h"
#include "transfer/curl_library.h"
#include "transfer/curl_transfer.h"
#include "transfer/ftp_listing.h"
#include "transfer/tls_failure.h"

namespace pm {
namespace {

// The most libcurl takes for its upload buffer.
constexpr long kSftpUploadBuffer = 2L << 20;

// Server refusals after which the connection itself is still sound.
bool ConnectionSurvives(CURLcode code) {
    switch (code) {
        case CURLE_REMOTE_ACCESS_DENIED:  // CWD refused
        case CURLE_QUOTE_ERROR:           // MKD refused
        case CURLE_UPLOAD_FAILED:         // STOR refused
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_REMOTE_FILE_NOT_FOUND: return true;
        default: return false;
    }
}

bool HasControlCharacter(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// A name or path sent to the server may not carry line breaks: they would end the
// command and start another one.
void CheckRemoteText(const std::string& text, const char* what, ConnectionKind connection) {
    if (HasControlCharacter(text))
        throw Error(std::string("The ") + what + " \"" + text +
                    "\" contains control characters and cannot be used on the " +
                    (connection == ConnectionKind::Sftp ? "SFTP server." : "FTP server."));
}

size_t ReplyCallback(char* data, size_t size, size_t count, void* client) {
    return GuardedCallback<CurlFtpClient, size_t>(client, 0, [&](CurlFtpClient& self) {
        self.OnReplyLine(std::string_view(data, size * count));
        return size * count;
    });
}

size_t ListingCallback(char* data, size_t size, size_t count, void* client) {
    return GuardedCallback<CurlFtpClient, size_t>(
        client, 0, [&](CurlFtpClient& self) { return self.OnListingData(data, size * count) ? size * count : 0; });
}

curl_socket_t OpenSocketCallback(void* client, curlsocktype, struct curl_sockaddr* address) {
    const curl_socket_t s = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (s == CURL_SOCKET_BAD) return s;
    const bool kept = GuardedCallback<CurlFtpClient, bool>(client, false, [s](CurlFtpClient& self) {
        self.OnSocketOpened(s);
        return true;
    });
    if (!kept) {
        close(s);
        return CURL_SOCKET_BAD;
    }
    return s;
}

int CloseSocketCallback(void* client, curl_socket_t s) {
    GuardedCallback<CurlFtpClient, bool>(client, false, [s](CurlFtpClient& self) {
        self.OnSocketClosed(s);
        return true;
    });
    return close(s);
}

int HostKeyCallback(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch, void* client) {
    return GuardedCallback<CurlFtpClient, int>(client, CURLKHSTAT_REJECT, [found](CurlFtpClient& self) {
        std::string blob;
        // libcurl hands the server's key over raw, with its length.
        if (found != nullptr && found->key != nullptr && found->len > 0) blob.assign(found->key, found->len);
        return self.OnHostKey(blob) ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
    });
}

// A path in a command of SFTP's own (libcurl's quote commands): in double quotes, with the
// two characters that end or escape them escaped.
std::string QuotedSftpPath(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// A new file of the temporary folder that only the user may read, holding text.
std::filesystem::path WritePrivateTempFile(const std::string& prefix, const std::string& text) {
    std::string path = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        throw Error("Could not write a temporary file in " + std::filesystem::temp_directory_path().string() + ".");
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !written) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        throw Error("Could not write the temporary file " + path + ".");
    }
    return path;
}

// A key blob of type that is no real key: the type, then a key of zeros.
std::string PlaceholderKeyBlob(const std::string& type) {
    const auto lengthPrefixed = [](const std::string& text) {
        const auto size = static_cast<std::uint32_t>(text.size());
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((size >> shift) & 0xFF);
        return out + text;
    };
    return lengthPrefixed(type) + lengthPrefixed(std::string(32, '\0'));
}

}  // namespace

CurlFtpClient::CurlFtpClient(FtpLimits limits) : limits_(limits), errorBuffer_(CURL_ERROR_SIZE, '\0') {}

CurlFtpClient::~CurlFtpClient() {
    // Whoever listened may be gone already: close quietly.
    connectionEvents_ = {};
    CloseHandle();
}

void CurlFtpClient::NotifyConnected() const {
    if (connectionEvents_.connected) connectionEvents_.connected();
}

void CurlFtpClient::NotifyWork(std::int64_t done) const {
    if (transferEvents_ != nullptr && transferEvents_->work) transferEvents_->work(done);
}

void CurlFtpClient::OpenHandle() {
    multi_ = MakeCurlMultiHandle();
    curl_ = MakeCurlEasyHandle();
    CURL* curl = curl_.get();
    const CurlLibrary& api = Curl();
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReplyCallback);
    api.easy_setopt(curl, CURLOPT_HEADERDATA, this);
    api.easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocketCallback);
    api.easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    api.easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, CloseSocketCallback);
    api.easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, UploadProgressCallback<CurlFtpClient>);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    api.easy_setopt(curl, CURLOPT_READFUNCTION, UploadReadCallback<CurlFtpClient>);
    api.easy_setopt(curl, CURLOPT_READDATA, this);
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, login_.connection == ConnectionKind::Sftp ? "sftp" : "ftp");
    if (login_.connection == ConnectionKind::FtpTls) {
        // TLS before the login and for every transfer, or no connection at all: never a
        // quiet step back to clear text.
        api.easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        api.easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Servers take a data connection only when it resumes the control connection's TLS
        // session (vsftpd's and proftpd's default). With TLS 1.3 libcurl 7.88 offers the
        // data connections a session whose single-use ticket an earlier data connection has
        // consumed, and the server refuses them ("522 SSL connection failed: session reuse
        // required"); with TLS 1.2 the session is resumed every time.
        const long atLeast = CURL_SSLVERSION_TLSv1_2;
        const long atMost = CURL_SSLVERSION_MAX_TLSv1_2;
        api.easy_setopt(curl, CURLOPT_SSLVERSION, atLeast | atMost);
        // In place of the system's bundle file; the system's certificate folder (libcurl's
        // CA path) stays trusted.
        if (!login_.caFile.empty()) api.easy_setopt(curl, CURLOPT_CAINFO, login_.caFile.c_str());
    }
    if (login_.connection == ConnectionKind::Sftp) {
        api.easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                        static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD | CURLSSH_AUTH_PUBLICKEY));
        const std::filesystem::path knownHosts = KnownHostsFile(login_.sshFolder);
        // libcurl asks the server for the type of host key of the first line it finds for
        // the host, and checks it there: it is given a file of its own that names the type
        // chosen here (OnHostKey checks the key against every line of the user's file).
        api.easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, libraryKnownHosts_.c_str());
        api.easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, HostKeyCallback);
        api.easy_setopt(curl, CURLOPT_SSH_KEYDATA, this);
        // Without a key file of its own libcurl looks for ~/.ssh/id_rsa only.
        sshKeyFile_ = UsersSshKey(knownHosts.parent_path());
        if (!sshKeyFile_.empty()) api.easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, sshKeyFile_.c_str());
        // libssh2 keeps all of one write in flight at once and waits for the server's answers
        // before the next: with libcurl's 64 KB a photo takes a round trip for every 64 KB.
        api.easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kSftpUploadBuffer);
    }
    api.easy_setopt(curl, CURLOPT_USERNAME, login_.user.c_str());
    api.easy_setopt(curl, CURLOPT_PASSWORD, login_.password.c_str());
    api.easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_MULTICWD));
    api.easy_setopt(curl, CURLOPT_FTPPORT, login_.passive ? nullptr : "-");
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits_.connect.count()));
    // Counted from the command on: a reply that trickles in byte by byte still has to be
    // complete in time.
    api.easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(limits_.reply.count()));
    api.easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(limits_.reply.count() * 1000));
    // A transfer that crawls holds the upload as long as one that stopped: both fail.
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, std::max(limits_.speedFloor, 1L));
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stall.count()));
}

void CurlFtpClient::CloseHandle() noexcept {
    connected_ = false;
    dirListing_.reset();
    madeFolders_.clear();
    // The connection is kept by the multi handle: cleaning that up sends QUIT and closes
    // the control connection (OnSocketClosed).
    curl_.reset();
    multi_.reset();
    controlSocket_ = -1;
    replies_.StopAwaitingGreeting();
    if (connectionAnnounced_) {
        connectionAnnounced_ = false;
        try {
            if (connectionEvents_.disconnected) connectionEvents_.disconnected();
        } catch (...) {
            // Closing never fails; a listener's failure cannot undo it.
        }
    }
    // The connection's listeners hear nothing of the next one.
    connectionEvents_ = {};
    cancel_ = nullptr;
    // What a listener threw while the connection closed is dropped for the same reason.
    callbackFailure_ = nullptr;
}

void CurlFtpClient::Connect(const FtpLogin& login, ConnectionEvents events, const CancelFlag* cancel) {
    if (curl_) CloseHandle();
    if (!IsValidHostName(login.host)) throw Error("The FTP host name \"" + login.host + "\" is not a valid host name.");
    if (login.port < 1 || login.port > 65535)
        throw Error("The FTP port " + std::to_string(login.port) + " is not a valid port.");
    if (login.connection == ConnectionKind::FtpTls && !login.passive)
        // libcurl does not start TLS on the data connections a server opens in active mode:
        // every transfer would wait for the time limit and fail.
        throw Error(
            "FTP with TLS works only in passive mode: the connections the server opens for the files in "
            "active mode cannot be secured here. Tick \"Passive FTP mode\" in Settings and try again.");
    CheckRemoteText(login.user, "user name", login.connection);
    CheckRemoteText(login.password, "password", login.connection);
    login_ = login;
    dir_ = {};
    unknownHostKey_.reset();
    hostKeyMismatch_.reset();
    hostKeyRevoked_ = false;
    const std::vector<std::string> keyTypes =
        login_.connection == ConnectionKind::Sftp ? HostKeyTypesToTry() : std::vector<std::string>{""};
    // The file libcurl reads the host's key type from, while the connection is made.
    struct LibraryKnownHosts {
        std::string& path;
        ~LibraryKnownHosts() {
            if (path.empty()) return;
            std::error_code ec;
            std::filesystem::remove(path, ec);
            path.clear();
        }
    } libraryFile{libraryKnownHosts_};
    for (std::size_t attempt = 0; attempt < keyTypes.size(); ++attempt) {
        const bool lastAttempt = attempt + 1 == keyTypes.size();
        if (login_.connection == ConnectionKind::Sftp) {
            std::string lines;
            for (const KnownHostKey& key : knownKeys_) {
                if (key.type == keyTypes[attempt])
                    lines += KnownHostsLine(MakeSshHostKey(login_.host, login_.port, key.blob)) + "\n";
            }
            // No key of the type is known: a line of that type that matches no key still
            // makes libcurl ask for it (OnHostKey then finds the server's key unknown).
            if (lines.empty() && !keyTypes[attempt].empty())
                lines =
                    KnownHostsLine(MakeSshHostKey(login_.host, login_.port, PlaceholderKeyBlob(keyTypes[attempt]))) +
                    "\n";
            libraryKnownHosts_ = WritePrivateTempFile("pelmora-known-hosts", lines).string();
        }
        OpenHandle();
        connectionEvents_ = events;
        cancel_ = cancel;
        // From here on the attempt counts as a connection: its end is reported, even when
        // no network connection could be made at all. An attempt that may be followed by
        // another counts only once the server has answered.
        connectionAnnounced_ = lastAttempt;
        PrepareRequest(dir_, "");
        Curl().easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
        try {
            Perform("Could not connect to the " + ServerNoun() + " " + login_.host);
        } catch (const Error&) {
            if (!lastAttempt && ServerLacksHostKeyType()) continue;
            if (!lastAttempt && !connectionAnnounced_ && events.disconnected) {
                try {
                    events.disconnected();
                } catch (...) {
                    // The connection's own failure is the one to report.
                }
            }
            throw;
        }
        break;
    }
    connected_ = true;
}

std::vector<std::string> CurlFtpClient::HostKeyTypesToTry() {
    knownHosts_ = KnownHostsFile(login_.sshFolder).string();
    const std::string text = ReadFileBytes(knownHosts_).value_or(std::string());
    knownKeys_ = KnownKeysFor(text, login_.host, login_.port);
    std::vector<std::string> types;
    for (const KnownHostKey& key : knownKeys_) {
        // libcurl asks for ssh-rsa keys with SHA-1 signatures, which OpenSSH 8.8 and newer
        // refuse: with only such a key, the library's own order of types is used.
        if (HostKeyStrength(key.type) < HostKeyStrength("ecdsa-sha2-nistp256")) continue;
        if (std::find(types.begin(), types.end(), key.type) == types.end()) types.push_back(key.type);
    }
    std::stable_sort(types.begin(), types.end(), [](const std::string& a, const std::string& b) {
        return HostKeyStrength(a) > HostKeyStrength(b);
    });
    // Nothing to check against: the strongest type, so that the key the user is shown to
    // accept is the one worth keeping.
    if (types.empty()) types.emplace_back("ssh-ed25519");
    // Then the library's own order, for a server that has none of these.
    types.emplace_back();
    return types;
}

bool CurlFtpClient::ServerLacksHostKeyType() const {
    return login_.connection == ConnectionKind::Sftp && lastCode_ == CURLE_FAILED_INIT && !unknownHostKey_ &&
           !hostKeyMismatch_ &&
           std::string(errorBuffer_.data()).find("Unable to exchange encryption keys") != std::string::npos;
}

void CurlFtpClient::Disconnect() { CloseHandle(); }

void CurlFtpClient::RequireConnected() const {
    if (!connected_) throw Error("Not connected to the " + ServerNoun() + ".");
}

std::string CurlFtpClient::CurrentDir() const {
    std::string text = dir_.absolute ? "/" : "";
    for (std::size_t i = 0; i < dir_.segments.size(); ++i) {
        if (i > 0) text += '/';
        text += dir_.segments[i];
    }
    return text;
}

bool CurlFtpClient::IsAbove(const RemoteDir& above, const RemoteDir& dir) {
    if (above.absolute != dir.absolute || above.segments.size() >= dir.segments.size()) return false;
    for (std::size_t i = 0; i < above.segments.size(); ++i) {
        if (above.segments[i] != dir.segments[i]) return false;
    }
    // A path that goes up from the login folder says nothing of what is above it.
    return std::find(dir.segments.begin(), dir.segments.end(), "..") == dir.segments.end();
}

CurlFtpClient::RemoteDir CurlFtpClient::DirAt(const std::string& path) const {
    RemoteDir target = path.front() == '/' ? RemoteDir{true, {}} : dir_;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty()) continue;
        // Up and down again is the folder itself: the path sent with every request stays
        // as short as the folder is deep.
        if (segment == ".." && !target.segments.empty() && target.segments.back() != "..") {
            target.segments.pop_back();
            continue;
        }
        target.segments.push_back(segment);
    }
    return target;
}

void CurlFtpClient::EnterKnownDir(const std::string& path) {
    if (login_.connection != ConnectionKind::Sftp) {
        // With FTP the change is made on the server; the client's path follows it.
        ChangeDir(path);
        return;
    }
    RequireConnected();
    CheckRemoteText(path, "folder", login_.connection);
    if (path.empty()) throw Error("No folder name was given to change to.");
    // SFTP keeps no current folder: the next request names the whole path.
    dirListing_.reset();
    dir_ = DirAt(path);
}

void CurlFtpClient::ChangeDir(const std::string& path) {
    RequireConnected();
    CheckRemoteText(path, "folder", login_.connection);
    if (path.empty()) throw Error("No folder name was given to change to.");
    RemoteDir target = DirAt(path);
    PrepareRequest(target, "");
    const std::string action = "Could not change to the folder \"" + path + "\" on the " + ServerNoun();
    dirListing_.reset();
    const bool sftp = login_.connection == ConnectionKind::Sftp;
    if (sftp && (IsAbove(target, dir_) || madeFolders_.contains(SftpPath(target)))) {
        // The folders above one that is there are there, and so is one this connection
        // made: SFTP needs no request for them.
        dir_ = std::move(target);
        return;
    }
    if (sftp) {
        // SFTP has no current folder and libcurl does not look at a folder it is not asked
        // to read: reading it is the check that it is there. What it read is the listing a
        // List right after would read again.
        listing_.clear();
        Curl().easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, ListingCallback);
        Curl().easy_setopt(curl_.get(), CURLOPT_WRITEDATA, this);
        Perform(action);
        dirListing_ = std::exchange(listing_, {});
    } else {
        Curl().easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
        Perform(action);
    }
    dir_ = std::move(target);
}

std::vector<std::string> CurlFtpClient::List(const TransferEvents& events) {
    RequireConnected();
    if (dirListing_) {
        if (events.workBegin) events.workBegin(0);
        std::vector<std::string> lines = ListingLines(*std::exchange(dirListing_, std::nullopt));
        if (events.workEnd) events.workEnd();
        return lines;
    }
    PrepareRequest(dir_, "");
    listing_.clear();
    Curl().easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, ListingCallback);
    Curl().easy_setopt(curl_.get(), CURLOPT_WRITEDATA, this);
    // A listing is a transfer too; the server announces no size for it.
    PerformTransfer("Could not list the folder \"" + CurrentDir() + "\" on the " + ServerNoun(), events, 0);
    std::vector<std::string> lines = ListingLines(listing_);
    listing_.clear();
    listing_.shrink_to_fit();
    return lines;
}

void CurlFtpClient::PerformTransfer(const std::string& action, const TransferEvents& events, std::int64_t totalBytes) {
    transferEvents_ = &events;
    struct Forget {
        const TransferEvents*& events;
        ~Forget() { events = nullptr; }
    } forget{transferEvents_};
    if (events.workBegin) events.workBegin(totalBytes);
    try {
        Perform(action);
    } catch (...) {
        try {
            if (events.workEnd) events.workEnd();
        } catch (...) {
            // The transfer's own failure is the one to report.
        }
        throw;
    }
    if (events.workEnd) events.workEnd();
}

void CurlFtpClient::MakeDir(const std::string& name) {
    RequireConnected();
    CheckRemoteText(name, "folder name", login_.connection);
    if (name.empty()) throw Error("No folder name was given to make.");
    RunCommand("MKD ", "mkdir ", name, "Could not make the folder \"" + name + "\" on the " + ServerNoun());
    if (login_.connection == ConnectionKind::Sftp) madeFolders_.insert(SftpPath(dir_) + name + "/");
}

void CurlFtpClient::Delete(const std::string& name) {
    RequireConnected();
    CheckRemoteText(name, "file name", login_.connection);
    if (name.empty()) throw Error("No file name was given to delete.");
    RunCommand("DELE ", "rm ", name, "Could not delete the file \"" + name + "\" on the " + ServerNoun());
}

void CurlFtpClient::RemoveDir(const std::string& name) {
    RequireConnected();
    CheckRemoteText(name, "folder name", login_.connection);
    if (name.empty()) throw Error("No folder name was given to remove.");
    RunCommand("RMD ", "rmdir ", name, "Could not remove the folder \"" + name + "\" on the " + ServerNoun());
}

void CurlFtpClient::RunCommand(const std::string& ftpCommand, const std::string& sftpCommand, const std::string& name,
                               const std::string& action) {
    dirListing_.reset();
    // A folder removed, or a file made in place of one, is no longer known to be there.
    madeFolders_.erase(SftpPath(dir_) + name + "/");
    PrepareRequest(dir_, "");
    const bool sftp = login_.connection == ConnectionKind::Sftp;
    // POSTQUOTE runs after the change into the current folder; QUOTE would run before it.
    // SFTP's commands take the whole path.
    const std::string command = sftp ? sftpCommand + QuotedSftpPath(SftpPath(dir_) + name) : ftpCommand + name;
    const CurlList commands(Curl().slist_append(nullptr, command.c_str()));
    if (!commands) throw Error(action + ": out of memory.");
    const CURLoption listOption = sftp ? CURLOPT_QUOTE : CURLOPT_POSTQUOTE;
    Curl().easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    Curl().easy_setopt(curl_.get(), listOption, commands.get());
    // The handle must not keep pointing at the list once it is freed.
    struct ForgetCommands {
        CurlFtpClient& client;
        CURLoption option;
        ~ForgetCommands() {
            if (client.curl_) Curl().easy_setopt(client.curl_.get(), option, nullptr);
        }
    } forget{*this, listOption};
    Perform(action);
}

void CurlFtpClient::Put(const std::filesystem::path& local, const std::string& remoteName,
                        const TransferEvents& events) {
    RequireConnected();
    CheckRemoteText(remoteName, "file name", login_.connection);
    if (remoteName.empty()) throw Error("No remote file name was given for " + local.string() + ".");
    dirListing_.reset();
    UploadSource source(local);
    const std::uint64_t size = source.Size();

    PrepareRequest(dir_, remoteName);
    CURL* curl = curl_.get();
    Curl().easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    Curl().easy_setopt(curl, CURLOPT_APPEND, 0L);
    Curl().easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    Curl().easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    upload_ = &source;
    // Whatever happens, the handle forgets the file before it is closed.
    struct EndUpload {
        CurlFtpClient& client;
        ~EndUpload() {
            client.upload_ = nullptr;
            if (client.curl_) {
                Curl().easy_setopt(client.curl_.get(), CURLOPT_UPLOAD, 0L);
                Curl().easy_setopt(client.curl_.get(), CURLOPT_NOPROGRESS, 1L);
            }
        }
    } endUpload{*this};
    PerformTransfer(
        "Could not send " + local.filename().string() + " to the " + ServerNoun() + " as \"" + remoteName + "\"",
        events, static_cast<std::int64_t>(size));
}

void CurlFtpClient::PrepareRequest(const RemoteDir& dir, const std::string& fileName) {
    CURL* curl = curl_.get();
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
    replies_.ClearRefusal();
    errorBuffer_[0] = '\0';
    callbackFailure_ = nullptr;
    listingTooLong_ = false;
    const CURLcode code = RunCurlRequest(multi_.get(), curl_.get(), cancel_);
    lastCode_ = code;
    if (callbackFailure_) {
        // Cut short from inside: the connection is in no known state.
        const std::exception_ptr failure = std::exchange(callbackFailure_, nullptr);
        CloseHandle();
        std::rethrow_exception(failure);
    }
    if (listingTooLong_) {
        CloseHandle();
        throw Error(action + ": the listing is longer than " +
                    SizeText(static_cast<std::int64_t>(limits_.listingBytes)) + ".");
    }
    if (code == CURLE_OK) return;
    if (cancel_ != nullptr && cancel_->Requested()) {
        CloseHandle();
        throw Cancelled();
    }
    const std::string message = code == CURLE_LOGIN_DENIED
                                    ? "Could not log in to the " + ServerNoun() + " " + login_.host + " as \"" +
                                          login_.user + "\": " + FailureDetail(code) + RsaUserKeyNote()
                                : IsSecurityFailure(code) ? SecurityFailure(code)
                                                          : action + ": " + FailureDetail(code);
    if (!ConnectionSurvives(code)) CloseHandle();
    throw Error(message);
}

std::string CurlFtpClient::RsaUserKeyNote() const {
    if (login_.connection != ConnectionKind::Sftp || std::filesystem::path(sshKeyFile_).filename() != "id_rsa")
        return {};
    return " The key offered was " + sshKeyFile_ +
           ", an RSA key: this program can sign with an RSA key only in the old way (SHA-1), which OpenSSH 8.8 "
           "and newer refuse. An ed25519 or ecdsa key can be used with every server: make one with ssh-keygen -t "
           "ed25519 and add its public half (id_ed25519.pub) to the server's authorized_keys.";
}

std::string CurlFtpClient::ServerNoun() const {
    return login_.connection == ConnectionKind::Sftp ? "SFTP server" : "FTP server";
}

bool CurlFtpClient::IsSecurityFailure(int code) const {
    const auto curlCode = static_cast<CURLcode>(code);
    if (login_.connection == ConnectionKind::Sftp)
        return unknownHostKey_ || hostKeyMismatch_ || curlCode == CURLE_PEER_FAILED_VERIFICATION;
    if (login_.connection == ConnectionKind::FtpTls)
        return curlCode == CURLE_PEER_FAILED_VERIFICATION || curlCode == CURLE_USE_SSL_FAILED ||
               curlCode == CURLE_SSL_CONNECT_ERROR || curlCode == CURLE_SSL_CACERT_BADFILE;
    return false;
}

std::string CurlFtpClient::SecurityFailure(int code) const {
    const auto curlCode = static_cast<CURLcode>(code);
    const std::string detail =
        errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : std::string(Curl().easy_strerror(curlCode));
    const std::string& host = login_.host;
    if (login_.connection == ConnectionKind::Sftp) {
        // Keys whose signatures every server still takes; ssh-rsa ones may be refused.
        const std::string scan = "ssh-keyscan -t ed25519,ecdsa" +
                                 (login_.port == 22 ? "" : " -p " + std::to_string(login_.port)) + " " + host + " >> " +
                                 knownHosts_;
        if (unknownHostKey_ && !knownKeys_.empty()) {
            std::string types;
            for (const KnownHostKey& known : knownKeys_) {
                if (types.find(known.type) != std::string::npos) continue;
                types += (types.empty() ? "" : ", ") + known.type;
            }
            return "The SFTP server " + host + " is known on this computer only by a host key of another type (" +
                   types + ") in " + knownHosts_ + ", which cannot be checked against the key it offers (" +
                   unknownHostKey_->type + ", " + unknownHostKey_->fingerprint +
                   "). Nothing was sent. If your host names this fingerprint, accept the key in the connection "
                   "test of the Online Settings tab, or add it with: " +
                   scan;
        }
        if (unknownHostKey_)
            return "The SFTP server " + host + " is not known on this computer: its host key (" +
                   unknownHostKey_->type + ", " + unknownHostKey_->fingerprint + ") is not in " + knownHosts_ +
                   ". Nothing was sent. If your host names this fingerprint, accept the key in the connection "
                   "test of the Online Settings tab, or add it with: " +
                   scan;
        if (hostKeyMismatch_ && hostKeyRevoked_)
            return "The host key of the SFTP server " + host + " (" + hostKeyMismatch_->type + ", " +
                   hostKeyMismatch_->fingerprint + ") is marked as revoked in " + knownHosts_ +
                   ". Someone may be in the way of the connection; nothing was sent.";
        if (hostKeyMismatch_)
            return "The host key of the SFTP server " + host + " (" + hostKeyMismatch_->type + ", " +
                   hostKeyMismatch_->fingerprint + ") is not the one " + knownHosts_ +
                   " holds for it. Someone may be in the way of the connection; nothing was sent. If your host "
                   "has changed its key, remove the old one with: ssh-keygen -R " +
                   KnownHostsName(host, login_.port);
        return "The host key of the SFTP server " + host + " could not be checked: " + detail + ".";
    }
    if (curlCode == CURLE_USE_SSL_FAILED && replies_.TlsAccepted())
        return "The FTP server " + host + " refused to protect the data connection with TLS" +
               (replies_.LastRefusal().empty() ? std::string() : " (" + replies_.LastRefusal() + ")") +
               ", so no file was sent. Ask your host whether it allows protected data connections (PROT P), "
               "or choose SFTP as the connection.";
    if (curlCode == CURLE_USE_SSL_FAILED)
        return "The FTP server " + host +
               " does not offer TLS, so the connection was closed before the password was sent. Ask your host "
               "whether it offers FTP with TLS or SFTP, or choose \"FTP\" as the connection to send the "
               "password in clear.";
    if (curlCode == CURLE_SSL_CACERT_BADFILE) return UnreadableCaFileText(ServerNoun(), host, login_.caFile, detail);
    return UntrustedCertificateText(ServerNoun(), host, detail);
}

std::string CurlFtpClient::SftpPath(const RemoteDir& dir) const {
    // The server takes a relative path from the login folder.
    std::string path = dir.absolute ? "/" : "";
    for (const std::string& segment : dir.segments) path += segment + "/";
    return path;
}

std::string CurlFtpClient::UsersSshKey(const std::filesystem::path& folder) {
    for (const char* name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / name, ec)) return (folder / name).string();
    }
    return {};
}

bool CurlFtpClient::OnHostKey(const std::string& blob) {
    // The server has answered: as far as the user can tell, that is the connection made.
    connectionAnnounced_ = true;
    NotifyConnected();
    // libcurl saw only the lines of one type; the key is checked against all of them. A key
    // marked revoked is refused as a changed one is, also where another line lists it.
    SshHostKey key = MakeSshHostKey(login_.host, login_.port, blob);
    hostKeyRevoked_ = IsRevokedHostKey(knownHosts_, blob);
    bool typeKnown = false;
    for (const KnownHostKey& known : knownKeys_) {
        if (known.type != key.type) continue;
        if (known.blob == blob && !hostKeyRevoked_) return true;
        typeKnown = true;
    }
    if (typeKnown || hostKeyRevoked_)
        hostKeyMismatch_ = std::move(key);
    else
        unknownHostKey_ = std::move(key);
    return false;
}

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
    // SFTP has no reply text: libcurl's codes say what the server's status said.
    if (login_.connection == ConnectionKind::Sftp) {
        if (curlCode == CURLE_REMOTE_DISK_FULL) return "the server has no room left for it.";
        if (curlCode == CURLE_REMOTE_ACCESS_DENIED) return "the server does not allow it there (permission denied).";
        if (curlCode == CURLE_REMOTE_FILE_NOT_FOUND) return "the server has no such folder.";
        // OpenSSH's server answers a full disk, a quota and most refusals alike.
        if (curlCode == CURLE_SSH && upload_ != nullptr)
            return "the server refused to write the file: it may have no room left, or not allow writing there.";
    }
    const std::string detail =
        errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : std::string(Curl().easy_strerror(curlCode));
    return detail + ".";
}

std::string CurlFtpClient::DirUrl(const RemoteDir& dir) const {
    std::string host = login_.host;
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    if (login_.connection == ConnectionKind::Sftp) {
        // SFTP paths start at the server's root; "~/" is the login folder.
        std::string url = "sftp://" + host + ":" + std::to_string(login_.port) + "/";
        if (!dir.absolute) url += "~/";
        for (const std::string& segment : dir.segments) url += Escape(segment) + "/";
        return url;
    }
    std::string url = "ftp://" + host + ":" + std::to_string(login_.port) + "/";
    // "%2F" in front makes the path start at the server's root, not the login folder.
    if (dir.absolute) url += "%2F";
    for (std::size_t i = 0; i < dir.segments.size(); ++i) {
        url += Escape(dir.segments[i]);
        url += '/';
    }
    if (dir.absolute && dir.segments.empty()) url += '/';
    return url;
}

std::string CurlFtpClient::Escape(const std::string& text) const {
    if (text.empty()) return {};
    const CurlText escaped(Curl().easy_escape(curl_.get(), text.c_str(), static_cast<int>(text.size())));
    if (!escaped) throw Error("The name \"" + text + "\" cannot be used on the " + ServerNoun() + ".");
    return std::string(escaped.get());
}

void CurlFtpClient::KeepCallbackFailure(std::exception_ptr failure) noexcept {
    // The first failure is the cause; what follows comes from libcurl winding down.
    if (!callbackFailure_) callbackFailure_ = std::move(failure);
}

void CurlFtpClient::OnReplyLine(std::string_view line) {
    if (replies_.Read(line)) {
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
    if (socket != controlSocket_) return;
    controlSocket_ = -1;
    replies_.StopAwaitingGreeting();
    if (connectionAnnounced_) {
        connectionAnnounced_ = false;
        const ConnectionEvents events = std::exchange(connectionEvents_, {});
        if (events.disconnected) events.disconnected();
    }
}

bool CurlFtpClient::OnListingData(const char* data, std::size_t size) {
    // What the server sends is held whole until it is split into lines: bound it.
    if (!AppendWithin(listing_, data, size, limits_.listingBytes)) {
        listingTooLong_ = true;
        return false;
    }
    NotifyWork(static_cast<std::int64_t>(listing_.size()));
    return true;
}

std::size_t CurlFtpClient::OnUploadRead(char* buffer, std::size_t size) {
    return upload_ != nullptr ? upload_->Read(buffer, size) : 0;
}

void CurlFtpClient::OnUploadProgress(std::int64_t bytesSent) {
    if (upload_ != nullptr && upload_->Advanced(bytesSent)) NotifyWork(bytesSent);
}

}  // namespace pm
