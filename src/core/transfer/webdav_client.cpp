/*
 * Offers folder and file operations over HTTPS by sending WebDAV requests through one libcurl
 * handle that lives from Connect to CloseHandle. Each operation calls PrepareRequest, adds its own
 * options and runs Perform, during which libcurl calls back into OnHeaderLine, OnBody and the
 * upload functions; these fill reply_ and body_ for the caller to judge. HTTP has no current
 * folder, so dir_ keeps it here and Url builds each address from it. A refused request leaves the
 * connection open, while a failed transfer closes it.
 */
#include "transfer/webdav_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "platform/error.h"
#include "platform/text_format.h"
#include "transfer/curl_library.h"
#include "transfer/curl_transfer.h"
#include "transfer/ftp_listing.h"
#include "transfer/tls_failure.h"

namespace pm {
namespace {

constexpr const char* kServerNoun = "WebDAV server";

// Only what the listing needs: whether each entry is a folder, and its size.
constexpr std::string_view kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/><D:getcontentlength/></D:prop></D:propfind>\n";

// The reason phrases of the statuses a WebDAV server answers with, for a server that sends
// a status line without one.
std::string_view UsualReason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 207: return "Multi-Status";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 409: return "Conflict";
        case 412: return "Precondition Failed";
        case 413: return "Content Too Large";
        case 415: return "Unsupported Media Type";
        case 423: return "Locked";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 507: return "Insufficient Storage";
        // An unlisted status gives empty text, and StatusText then shows the number alone.
        default: return {};
    }
}

// libcurl passes a header line with its line end still on it; left there, it would end up in the
// reason and the location that messages quote.
std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

// Setting bit 0x20 turns an ASCII capital into its small letter: 'L' (0x4C) becomes 'l' (0x6C),
// while ':' (0x3A) already has the bit and stays. This is enough for a header name, but it is no
// general comparison, since it also makes some control characters and punctuation equal.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((text[i] | 0x20) != (prefix[i] | 0x20)) return false;
    return true;
}

// The data has no terminating zero, so its length must come from size * count. libcurl takes a
// different returned count as a failure and ends the transfer.
size_t HeaderCallback(char* data, size_t size, size_t count, void* client) {
    return GuardedCallback<WebDavClient, size_t>(client, 0, [&](WebDavClient& self) {
        self.OnHeaderLine(std::string_view(data, size * count));
        return size * count;
    });
}

// When OnBody refuses the data, the returned 0 differs from the number of bytes offered, which
// makes libcurl stop the download at once instead of reading the rest of an oversized answer.
size_t BodyCallback(char* data, size_t size, size_t count, void* client) {
    return GuardedCallback<WebDavClient, size_t>(
        client, 0, [&](WebDavClient& self) { return self.OnBody(data, size * count) ? size * count : 0; });
}

}  // namespace

// libcurl keeps a pointer into errorBuffer_, so it gets its full size here and must not be resized
// while a handle exists.
WebDavClient::WebDavClient(FtpLimits limits) : limits_(limits), errorBuffer_(CURL_ERROR_SIZE, '\0') {}

WebDavClient::~WebDavClient() { CloseHandle(); }

// Sets what holds for all requests of a connection; PrepareRequest sets what changes between them.
// login_ must be filled first, since the certificate file, user and password are read from it
// here.
void WebDavClient::OpenHandle() {
    multi_ = MakeCurlMultiHandle();
    curl_ = MakeCurlEasyHandle();
    CURL* curl = curl_.get();
    const CurlLibrary& api = Curl();
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process and
    // not suit several threads.
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, HeaderCallback);
    api.easy_setopt(curl, CURLOPT_HEADERDATA, this);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, BodyCallback);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, this);
    api.easy_setopt(curl, CURLOPT_READFUNCTION, UploadReadCallback<WebDavClient>);
    api.easy_setopt(curl, CURLOPT_READDATA, this);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, UploadProgressCallback<WebDavClient>);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // HTTPS only, and nowhere else: a redirect is reported, not followed, so that the password
    // never goes to another host or over plain HTTP.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names this host; VERIFYPEER alone would accept a
    // valid certificate issued for another one.
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api.easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // In place of the system's bundle file, as for FTP with TLS.
    if (!login_.caFile.empty()) api.easy_setopt(curl, CURLOPT_CAINFO, login_.caFile.c_str());
    // HTTP/1.1 keeps the status lines' reason phrases, which the messages quote.
    api.easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Basic login sends the password merely encoded, not encrypted, so it depends on the HTTPS
    // limits set above.
    api.easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    api.easy_setopt(curl, CURLOPT_USERNAME, login_.user.c_str());
    api.easy_setopt(curl, CURLOPT_PASSWORD, login_.password.c_str());
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits_.connect.count()));
    // A transfer that crawls holds the upload as long as one that stopped: both fail. A server
    // that sends nothing while it works on a request counts as crawling too.
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, std::max(limits_.speedFloor, 1L));
    // The two limits work as a pair: a transfer fails after staying below the speed floor for this
    // many seconds. A floor of 0 would switch the check off, so std::max raises it to 1 byte a
    // second.
    api.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stall.count()));
}

// Ends the connection from whatever state it is in, and may be called again when nothing is open.
// The destructor, Disconnect and the failure paths of Perform all come through here, so
// disconnected is reported in one place.
void WebDavClient::CloseHandle() noexcept {
    connected_ = false;
    // The connection is kept by the multi handle: cleaning that up closes it.
    curl_.reset();
    multi_.reset();
    if (connectionAnnounced_) {
        // Cleared before the listener is called, so that one connection reports its end no more
        // than once.
        connectionAnnounced_ = false;
        try {
            if (connectionEvents_.disconnected) connectionEvents_.disconnected();
        } catch (...) {
            // Closing never fails; a listener's failure cannot undo it.
        }
    }
    // The connection's listeners hear nothing of the next one.
    connectionEvents_ = {};
    // The flag is borrowed from the caller of Connect and is not held past the connection.
    cancel_ = nullptr;
    callbackFailure_ = nullptr;
}

// Closes an earlier connection first, even when the new login is then turned down by the checks.
// Those checks run before anything is opened or announced, so a wrong kind, host or port triggers
// no events of the new connection. An OPTIONS request on the root then makes the network
// connection and tests the login.
void WebDavClient::Connect(const FtpLogin& login, ConnectionEvents events, const CancelFlag* cancel) {
    if (curl_) CloseHandle();
    if (login.connection != ConnectionKind::WebDav)
        throw Error("The WebDAV client cannot make a connection of the kind \"" +
                    std::string(ConnectionCaption(login.connection)) + "\".");
    if (!IsValidHostName(login.host))
        throw Error("The WebDAV host name \"" + login.host + "\" is not a valid host name.");
    if (login.port < 1 || login.port > 65535)
        throw Error("The WebDAV port " + std::to_string(login.port) + " is not a valid port.");
    login_ = login;
    dir_.clear();
    OpenHandle();
    connectionEvents_ = std::move(events);
    cancel_ = cancel;
    // From here on the attempt counts as a connection: its end is reported, even when no
    // network connection could be made at all.
    connectionAnnounced_ = true;
    answered_ = false;
    // Any answer but a refused login will do: the root need not be a WebDAV folder.
    PrepareRequest("OPTIONS", Url({}), false);
    const int status = Perform("Could not connect to the " + std::string(kServerNoun) + " " + login_.host);
    // Perform returns HTTP refusals as plain statuses, so a refused login must be picked out here.
    // With a 404 or 500 the server was reached and did not refuse the login, and the connection
    // counts as made.
    if (status == 401 || status == 407) {
        const std::string message = "Could not log in to the " + std::string(kServerNoun) + " " + login_.host +
                                    " as \"" + login_.user + "\": " + StatusText() + ".";
        CloseHandle();
        throw Error(message);
    }
    // Set last: when Perform throws it has already closed the handle, and RequireConnected must
    // keep refusing requests.
    connected_ = true;
}

void WebDavClient::Disconnect() { CloseHandle(); }

void WebDavClient::RequireConnected() const {
    if (!connected_) throw Error("Not connected to the " + std::string(kServerNoun) + ".");
}

// The segments "web" and "album" give "web/album"; the root gives empty text.
std::string WebDavClient::CurrentDir() const {
    std::string text;
    for (const std::string& segment : dir_) text += (text.empty() ? "" : "/") + segment;
    return text;
}

// Each segment is escaped on its own and followed by a slash, so dir_ {"my web"} and the name "a
// b.jpg" end as "/my%20web/a%20b.jpg". With folder set, the name gets a closing slash too, the
// usual form for a WebDAV collection.
std::string WebDavClient::Url(const std::vector<std::string>& segments, const std::string& name, bool folder) const {
    std::string host = login_.host;
    // An IPv6 address needs brackets, or its colons would run into the port: "::1" becomes
    // "[::1]".
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    std::string url = "https://" + host + ":" + std::to_string(login_.port) + "/";
    // Escaping turns a slash inside a name into %2F, so a name cannot add a level to the path. The
    // length is passed along as an int, as libcurl expects.
    const auto escape = [this](const std::string& text) {
        const CurlText escaped(Curl().easy_escape(curl_.get(), text.c_str(), static_cast<int>(text.size())));
        if (!escaped) throw Error("The name \"" + text + "\" cannot be used on the " + kServerNoun + ".");
        return std::string(escaped.get());
    };
    for (const std::string& segment : segments) url += escape(segment) + "/";
    if (!name.empty()) url += escape(name) + (folder ? "/" : "");
    return url;
}

// The unescaped counterpart of Url's path, used to find a folder in the server's answer: "web" and
// "album" give "/web/album/", and no segments give "/".
std::string WebDavClient::DecodedPath(const std::vector<std::string>& segments) {
    std::string path = "/";
    for (const std::string& segment : segments) path += segment + "/";
    return path;
}

// Must come first for each request, because the handle keeps its options from the one before: an
// upload or a PROPFIND body would otherwise leak into the next method. Callers add a body, headers
// or other limits after it, since this call resets them.
void WebDavClient::PrepareRequest(const char* method, const std::string& url, bool keepBody) {
    CURL* curl = curl_.get();
    const CurlLibrary& api = Curl();
    api.easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Back to a request without a body of its own; the method is named below.
    api.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    api.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    api.easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    // The whole answer in time; a file being sent is bounded by the stall limit instead.
    api.easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(limits_.reply.count()));
    keepBody_ = keepBody;
}

// Runs the prepared request and returns its HTTP status, refusals included. It throws just when no
// usable answer came, and then closes the handle first, so the client is no longer connected and
// the caller must connect again.
int WebDavClient::Perform(const std::string& action) {
    body_.clear();
    bodyTooLong_ = false;
    reply_ = {};
    errorBuffer_[0] = '\0';
    callbackFailure_ = nullptr;
    const CURLcode code = RunCurlRequest(multi_.get(), curl_.get(), cancel_);
    // Looked at before the libcurl code, which would merely say that a callback stopped the
    // transfer and hide the actual exception.
    if (callbackFailure_) {
        // Cut short from inside: the connection is in no known state.
        const std::exception_ptr failure = std::exchange(callbackFailure_, nullptr);
        // The failure was taken out beforehand because CloseHandle clears callbackFailure_.
        CloseHandle();
        std::rethrow_exception(failure);
    }
    // Also checked ahead of the code: OnBody stopped the transfer, so libcurl reports a general
    // write error that would not tell the user about the limit.
    if (bodyTooLong_) {
        CloseHandle();
        throw Error(action + ": the server's answer is longer than " +
                    SizeText(static_cast<std::int64_t>(limits_.listingBytes)) + ".");
    }
    // Success comes before the cancel check, so a request the server has completed is reported as
    // done even if the user asked to stop meanwhile.
    if (code == CURLE_OK) return reply_.status;
    if (cancel_ != nullptr && cancel_->Requested()) {
        CloseHandle();
        throw Cancelled();
    }
    const std::string detail =
        errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : std::string(Curl().easy_strerror(code));
    std::string message;
    if (code == CURLE_PEER_FAILED_VERIFICATION)
        message = UntrustedCertificateText(kServerNoun, login_.host, detail);
    else if (code == CURLE_SSL_CACERT_BADFILE)
        message = UnreadableCaFileText(kServerNoun, login_.host, login_.caFile, detail);
    else if (code == CURLE_SSL_CONNECT_ERROR)
        message = "Could not make a TLS connection to the " + std::string(kServerNoun) + " " + login_.host + " (" +
                  detail + "), so the password was not sent. Check that port " + std::to_string(login_.port) +
                  " is the server's HTTPS port.";
    else
        message = action + ": " + FailureDetail(code);
    CloseHandle();
    throw Error(message);
}

// Turns a status outside accepted into an error without closing anything, so that callers can go
// on, such as by trying another folder. Login refusals get their own text, since the server may
// refuse them at a later request too.
void WebDavClient::PerformExpecting(const std::string& action, std::initializer_list<int> accepted) {
    const int status = Perform(action);
    if (std::find(accepted.begin(), accepted.end(), status) != accepted.end()) return;
    // The request was refused, not the connection: it stays open.
    if (status == 401 || status == 407)
        throw Error("Could not log in to the " + std::string(kServerNoun) + " " + login_.host + " as \"" + login_.user +
                    "\": " + StatusText() + ".");
    throw Error(action + ": " + StatusText() + ".");
}

// Gives for instance "404 Not Found". For a redirect with a known location it adds the target,
// because the user has to correct the settings by hand.
std::string WebDavClient::StatusText() const {
    std::string text = std::to_string(reply_.status);
    if (!reply_.reason.empty()) text += " " + reply_.reason;
    if (reply_.status >= 300 && reply_.status < 400 && !reply_.location.empty())
        text += " (to " + reply_.location + ", which is not followed: correct the host or \"Album Root\")";
    return text;
}

std::string WebDavClient::FailureDetail(int code) const {
    const auto curlCode = static_cast<CURLcode>(code);
    if (curlCode == CURLE_OPERATION_TIMEDOUT) return "the server did not answer in time.";
    if (curlCode == CURLE_COULDNT_RESOLVE_HOST) return "the host name " + login_.host + " could not be found.";
    if (curlCode == CURLE_COULDNT_CONNECT)
        return "the connection to port " + std::to_string(login_.port) + " was refused.";
    // Perform empties errorBuffer_ before each request, so text found here belongs to this
    // failure; without any, libcurl's general text for the code is used.
    const std::string detail =
        errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : std::string(Curl().easy_strerror(curlCode));
    return detail + ".";
}

// Asks for the properties of url alone (depth 0) or also of its direct children (depth 1), and
// parses the 207 answer that OnBody collected in body_. With events given, workEnd follows a
// started workBegin on success and failure alike.
std::vector<DavResource> WebDavClient::Propfind(const std::string& url, int depth, const std::string& action,
                                                const TransferEvents* events) {
    PrepareRequest("PROPFIND", url, true);
    const std::string depthHeader = "Depth: " + std::to_string(depth);
    CurlList headers(Curl().slist_append(nullptr, depthHeader.c_str()));
    if (headers) headers.reset(Curl().slist_append(headers.release(), "Content-Type: application/xml; charset=utf-8"));
    if (!headers) throw Error(action + ": out of memory.");
    CURL* curl = curl_.get();
    Curl().easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    // libcurl does not copy this text, which is fine for a constant that lives as long as the
    // program. The option also makes the request a POST, but the method named in PrepareRequest is
    // still the one sent.
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, kPropfindBody.data());
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(kPropfindBody.size()));
    // The handle must not keep pointing at the list once it is freed.
    struct ForgetHeaders {
        // Declared after headers and therefore destroyed before it, while the list still exists.
        // The handle may already be gone, since Perform closes it on failure.
        WebDavClient& client;
        ~ForgetHeaders() {
            if (client.curl_) Curl().easy_setopt(client.curl_.get(), CURLOPT_HTTPHEADER, nullptr);
        }
    } forget{*this};

    transferEvents_ = events;
    struct Forget {
        const TransferEvents*& events;
        ~Forget() { events = nullptr; }
    } forgetEvents{transferEvents_};
    // The total is 0 because the answer's length is not known yet; OnBody then reports the bytes
    // received so far.
    if (events != nullptr && events->workBegin) events->workBegin(0);
    try {
        PerformExpecting(action, {207});
    } catch (...) {
        try {
            if (events != nullptr && events->workEnd) events->workEnd();
        } catch (...) {
            // The request's own failure is the one to report.
        }
        throw;
    }
    if (events != nullptr && events->workEnd) events->workEnd();
    try {
        std::vector<DavResource> resources = ReadMultistatus(body_);
        // Gives the memory back, as a long listing would otherwise stay allocated until the next
        // request or longer.
        body_.clear();
        body_.shrink_to_fit();
        return resources;
    } catch (const Error& unreadable) {
        throw Error(action + ": the server's answer cannot be read (" + unreadable.what() + ").");
    }
}

// Describes one file or folder. With the segment "web" and the name "a.jpg" it looks for
// "/web/a.jpg" in the answer; an empty name means the folder of the segments itself.
DavResource WebDavClient::ResourceAt(const std::vector<std::string>& segments, const std::string& name,
                                     const std::string& action) {
    const std::vector<DavResource> resources = Propfind(Url(segments, name, name.empty()), 0, action);
    std::optional<DavResource> self = FolderItself(resources, DecodedPath(segments) + name);
    // A server may spell the one resource it describes otherwise (another escaping).
    if (!self && resources.size() == 1) self = resources.front();
    if (!self) throw Error(action + ": the server's answer does not describe it.");
    return *self;
}

// Works out the new folder locally, then asks the server whether it exists. From "web/old", the
// path "../new" gives "web/new"; empty parts and "." are skipped, and ".." in the root stays
// there.
void WebDavClient::ChangeDir(const std::string& path) {
    RequireConnected();
    if (path.empty()) throw Error("No folder name was given to change to.");
    std::vector<std::string> target = path.front() == '/' ? std::vector<std::string>{} : dir_;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            if (!target.empty()) target.pop_back();
            continue;
        }
        target.push_back(segment);
    }
    const std::string action = "Could not change to the folder \"" + path + "\" on the " + kServerNoun;
    // The root is where the login starts: there is nothing to check.
    if (!target.empty() && !ResourceAt(target, "", action).isFolder)
        throw Error(action + ": it is a file, not a folder.");
    // Stored after the check, so a refused change leaves the current folder as it was.
    dir_ = std::move(target);
}

// Asks with depth 1 and writes the entries as Unix listing lines, the form an FTP server commonly
// sends, so that callers such as UploadConnection can parse listings from either kind of server
// alike.
std::vector<std::string> WebDavClient::List(const TransferEvents& events) {
    RequireConnected();
    const std::string action = "Could not list the folder \"" + CurrentDir() + "\" on the " + kServerNoun;
    const std::vector<DavResource> resources = Propfind(Url(dir_), 1, action, &events);
    std::vector<std::string> lines;
    for (const FtpListingEntry& entry : FolderEntries(resources, DecodedPath(dir_)))
        lines.push_back(UnixListingLine(entry));
    return lines;
}

// Accepts 201 alone. A folder that is already there is normally answered with 405 and becomes an
// error, after which UploadConnection::EnterSectionFolder tries to enter it.
void WebDavClient::MakeDir(const std::string& name) {
    RequireConnected();
    if (name.empty()) throw Error("No folder name was given to make.");
    PrepareRequest("MKCOL", Url(dir_, name, true), false);
    PerformExpecting("Could not make the folder \"" + name + "\" on the " + kServerNoun, {201});
}

void WebDavClient::Put(const std::filesystem::path& local, const std::string& remoteName,
                       const TransferEvents& events) {
    RequireConnected();
    if (remoteName.empty()) throw Error("No remote file name was given for " + local.string() + ".");
    // Opened before the request is prepared, so an unreadable file fails without the server being
    // asked.
    UploadSource source(local);
    const std::uint64_t size = source.Size();

    PrepareRequest("PUT", Url(dir_, remoteName), false);
    CURL* curl = curl_.get();
    Curl().easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    Curl().easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Lifts the total time limit PrepareRequest has just set, which a large file on a slow line
    // would exceed; it must therefore come after that call.
    Curl().easy_setopt(curl, CURLOPT_TIMEOUT, 0L);
    upload_ = &source;
    transferEvents_ = &events;
    // Whatever happens, the handle forgets the file and the events before they go.
    struct EndUpload {
        // The source and the events belong to this call, so pointers to them must not stay in the
        // client. This object is declared after source and so goes first.
        WebDavClient& client;
        ~EndUpload() {
            client.upload_ = nullptr;
            client.transferEvents_ = nullptr;
            if (client.curl_) Curl().easy_setopt(client.curl_.get(), CURLOPT_UPLOAD, 0L);
        }
    } endUpload{*this};
    const std::string action =
        "Could not send " + local.filename().string() + " to the " + kServerNoun + " as \"" + remoteName + "\"";
    if (events.workBegin) events.workBegin(static_cast<std::int64_t>(size));
    try {
        // A new file is usually answered with 201, a replaced one with 200 or 204.
        PerformExpecting(action, {200, 201, 204});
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

// WebDAV uses the same DELETE method for files and folders, so an extra request first finds out
// which one the name is.
void WebDavClient::Delete(const std::string& name) {
    RequireConnected();
    if (name.empty()) throw Error("No file name was given to delete.");
    const std::string action = "Could not delete the file \"" + name + "\" on the " + kServerNoun;
    if (ResourceAt(dir_, name, action).isFolder)
        throw Error(action + ": it is a folder, which would go with everything in it.");
    PrepareRequest("DELETE", Url(dir_, name), false);
    // A 207 is not accepted, since for DELETE it reports that parts could not be removed.
    PerformExpecting(action, {200, 204});
}

// One depth 1 request answers both questions, whether the name is a folder and whether it has
// entries. The check is needed because DELETE on a folder removes its contents as well, unlike the
// FTP command for removing a folder.
void WebDavClient::RemoveDir(const std::string& name) {
    RequireConnected();
    if (name.empty()) throw Error("No folder name was given to remove.");
    const std::string action = "Could not remove the folder \"" + name + "\" on the " + kServerNoun;
    std::vector<std::string> folder = dir_;
    folder.push_back(name);
    const std::vector<DavResource> resources = Propfind(Url(folder), 1, action);
    const std::optional<DavResource> self = FolderItself(resources, DecodedPath(folder));
    if (!self || !self->isFolder) throw Error(action + ": it is not a folder.");
    if (!FolderEntries(resources, DecodedPath(folder)).empty()) throw Error(action + ": the folder is not empty.");
    PrepareRequest("DELETE", Url(folder), false);
    PerformExpecting(action, {200, 204});
}

void WebDavClient::NotifyWork(std::int64_t done) const {
    if (transferEvents_ != nullptr && transferEvents_->work) transferEvents_->work(done);
}

void WebDavClient::KeepCallbackFailure(std::exception_ptr failure) noexcept {
    // The first failure is the cause; what follows comes from libcurl winding down.
    if (!callbackFailure_) callbackFailure_ = std::move(failure);
}

// Called for each header line, starting with the status line. The first line of a connection
// triggers the connected event; status lines restart reply_, and a location is kept for
// StatusText.
void WebDavClient::OnHeaderLine(std::string_view line) {
    line = WithoutLineEnd(line);
    if (!answered_) {
        // The server has answered: as far as the user can tell, that is the connection made.
        answered_ = true;
        if (connectionEvents_.connected) connectionEvents_.connected();
    }
    if (line.starts_with("HTTP/")) {
        // Each status line starts an answer (a "100 Continue" comes before the real one).
        reply_ = {};
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) return;
        const std::string_view rest = line.substr(blank + 1);
        int status = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), status);
        // Just three digits count as a status: "HTTP/1.1 404 Not Found" gives 404 and "Not Found",
        // while "HTTP/1.1 40 x" leaves the status at 0, which no caller accepts as success.
        if (error != std::errc() || end - rest.data() != 3) return;
        reply_.status = status;
        std::string_view reason = rest.substr(3);
        while (!reason.empty() && reason.front() == ' ') reason.remove_prefix(1);
        reply_.reason = reason.empty() ? std::string(UsualReason(status)) : std::string(reason);
    } else if (StartsWithNoCase(line, "location:")) {
        // The 9 skips "location:", whose length the comparison above has already ensured.
        std::string_view location = line.substr(9);
        while (!location.empty() && location.front() == ' ') location.remove_prefix(1);
        reply_.location = std::string(location);
    }
}

bool WebDavClient::OnBody(const char* data, std::size_t size) {
    // Error pages are not read; a listing is held whole until it is parsed: bound it.
    if (!keepBody_) return true;
    if (!AppendWithin(body_, data, size, limits_.listingBytes)) {
        bodyTooLong_ = true;
        return false;
    }
    // Reports the total so far, not the size of this piece. ResourceAt and RemoveDir pass no
    // events, so their answers arrive without a report.
    NotifyWork(static_cast<std::int64_t>(body_.size()));
    return true;
}

// Returning 0 tells libcurl that the file has ended.
std::size_t WebDavClient::OnUploadRead(char* buffer, std::size_t size) {
    return upload_ != nullptr ? upload_->Read(buffer, size) : 0;
}

// libcurl calls this repeatedly even when nothing moved, so Advanced lets just changed counts
// through to the listener.
void WebDavClient::OnUploadProgress(std::int64_t bytesSent) {
    if (upload_ != nullptr && upload_->Advanced(bytesSent)) NotifyWork(bytesSent);
}

}  // namespace pm
