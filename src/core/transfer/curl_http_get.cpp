/*
 * Fetches a small text over HTTP or HTTPS with one blocking libcurl request. HttpGetText fills an
 * easy handle with the limits and two callbacks, runs it, and turns the outcome into the body or
 * an Error. Collect gathers the answer in a Body on the caller's stack, and CheckCancel polls the
 * caller's flag. Both can only end the transfer through their return value, so HttpGetText looks
 * afterwards for the reason.
 */
#include "transfer/curl_http_get.h"

#include <memory>

#include "platform/error.h"
#include "transfer/curl_library.h"

namespace pm {

namespace {

// The state Collect shares with HttpGetText. tooLong records why the transfer was ended, since
// libcurl itself reports just a write error.
struct Body {
    std::string text;
    std::size_t maxBytes = 0;
    bool tooLong = false;
};

// libcurl's write callback: C code on both sides, so nothing here may throw.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so text never grows past maxBytes: with a limit of 65536 and 65000
    // bytes held, a piece of 536 is taken and one of 537 ends the transfer.
    if (body->text.size() + n > body->maxBytes) {
        body->tooLong = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    try {
        body->text.append(data, n);
    } catch (...) {
        return 0;
    }
    return n;
}

// libcurl calls this often while it waits, also before a connection stands.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel->load() ? 1 : 0;  // non-zero ends the transfer with CURLE_ABORTED_BY_CALLBACK
}

}  // namespace

std::string HttpGetText(const std::string& address, const HttpGetLimits& limits) {
    const CurlLibrary& curl = Curl();
    const auto cleanup = [&curl](CURL* h) { curl.easy_cleanup(h); };
    std::unique_ptr<CURL, decltype(cleanup)> handle(curl.easy_init(), cleanup);
    if (!handle) throw Error("Cannot start a web request.");
    CURL* h = handle.get();
    Body body;
    body.maxBytes = limits.maxBytes;
    char errors[CURL_ERROR_SIZE] = {};
    const bool secure = address.rfind("https://", 0) == 0;
    curl.easy_setopt(h, CURLOPT_URL, address.c_str());
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves HTTPS for plain HTTP.
    curl.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Makes a status of 400 or above a failed result; otherwise the server's error page would be
    // returned as the text.
    curl.easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.time.count()));
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.time.count()));
    // Off the window's thread: no signals for the time limits.
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
    curl.easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl.easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
    if (limits.cancel) {
        // A flag that is already set ends the request before any network traffic.
        if (limits.cancel->load()) throw Error("The request for " + address + " was cancelled.");
        curl.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
        curl.easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.cancel));
        // Progress reports are off by default, and without them libcurl would not call
        // CheckCancel.
        curl.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode result = curl.easy_perform(h);
    // The specific reasons come before the general one: a cancel and an overlong body also make
    // result a failure, with a less helpful text.
    if (limits.cancel && limits.cancel->load()) throw Error("The request for " + address + " was cancelled.");
    if (body.tooLong) throw Error("The answer from " + address + " is too long.");
    if (result != CURLE_OK)
        throw Error("Cannot read " + address + ": " + (errors[0] ? std::string(errors) : curl.easy_strerror(result)) +
                    ".");
    return body.text;
}

}  // namespace pm
