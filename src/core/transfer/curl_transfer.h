#pragma once
// Running one prepared libcurl request on a multi handle, as the FTP and WebDAV clients do, so
// that the connection stays open between requests and a Cancel is seen at once.
#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/cancellation.h"

namespace pm {

// What curl_easy_perform does, with one difference. libcurl 7.88 can come to rest with
// neither a socket nor a timer to wait for: when the server's reply to EPSV or PASV is
// there as soon as it looks, it opens the data connection only on its next call, and
// curl_easy_perform sleeps a whole second before that call, for every file it happens
// to (on a busy machine, most files of an upload). Here a library that names no socket
// is called again at once, one time, before the wait.
//
// A cancel flag that is set stops the transfer within a tenth of a second
// (CURLE_ABORTED_BY_CALLBACK).
CURLcode RunCurlRequest(CURLM* multi, CURL* curl, const CancelFlag* cancel);

// libcurl is C: nothing may unwind through it. A callback runs handler on the Client its
// data names, keeps what it throws for the client to rethrow once libcurl has returned
// (Client::KeepCallbackFailure), and gives libcurl stop, the value that makes it stop.
template <typename Client, typename Result, typename Handler>
Result GuardedCallback(void* client, Result stop, const Handler& handler) noexcept {
    auto& self = *static_cast<Client*>(client);
    try {
        return handler(self);
    } catch (...) {
        self.KeepCallbackFailure(std::current_exception());
        return stop;
    }
}

// The read and progress callbacks of an upload, handing on to Client::OnUploadRead and
// Client::OnUploadProgress (the bytes sent so far).
template <typename Client>
std::size_t UploadReadCallback(char* buffer, std::size_t size, std::size_t count, void* client) {
    return GuardedCallback<Client, std::size_t>(client, CURL_READFUNC_ABORT,
                                                [&](Client& self) { return self.OnUploadRead(buffer, size * count); });
}

template <typename Client>
int UploadProgressCallback(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    return GuardedCallback<Client, int>(client, 1, [sent](Client& self) {
        self.OnUploadProgress(static_cast<std::int64_t>(sent));
        return 0;
    });
}

}  // namespace pm
