/*
 * Drives one easy handle to its end on a multi handle that outlives the request. Each round checks
 * for a cancel, lets libcurl work, and waits for its sockets or timers; the result is then read
 * from the multi handle's messages.
 */
#include "transfer/curl_transfer.h"

#include <sys/select.h>

#include "transfer/curl_library.h"

namespace pm {
namespace {

// Expresses a multi error as an easy code, so that callers handle one kind of result.
CURLcode FromMultiCode(CURLMcode code) {
    return code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
}

}  // namespace

CURLcode RunCurlRequest(CURLM* multi, CURL* curl, const CancelFlag* cancel) {
    const CurlLibrary& api = Curl();
    if (const CURLMcode added = api.multi_add_handle(multi, curl); added != CURLM_OK) return FromMultiCode(added);
    // Removes the easy handle on every way out, cancel and errors included, so that it can be used
    // again while the multi handle keeps the connection.
    struct Detach {
        CURLM* multi;
        CURL* curl;
        ~Detach() { Curl().multi_remove_handle(multi, curl); }
    } detach{multi, curl};
    bool calledAgain = false;
    for (;;) {
        if (cancel != nullptr && cancel->Requested()) return CURLE_ABORTED_BY_CALLBACK;
        int running = 0;
        if (const CURLMcode code = api.multi_perform(multi, &running); code != CURLM_OK) return FromMultiCode(code);
        if (running == 0) break;
        fd_set reads;
        fd_set writes;
        fd_set errors;
        FD_ZERO(&reads);
        FD_ZERO(&writes);
        FD_ZERO(&errors);
        int highest = -1;
        if (const CURLMcode code = api.multi_fdset(multi, &reads, &writes, &errors, &highest); code != CURLM_OK)
            return FromMultiCode(code);
        // With no socket named, the first round sets calledAgain and goes straight back to
        // multi_perform; a second such round falls through to the wait, which prevents a busy
        // loop.
        if (highest < 0 && !calledAgain) {
            calledAgain = true;
            continue;
        }
        calledAgain = false;
        // As long as curl_easy_perform waits; libcurl's own timers shorten it.
        const int waitMs = cancel != nullptr ? 100 : 1000;
        if (const CURLMcode code = api.multi_poll(multi, nullptr, 0, waitMs, nullptr); code != CURLM_OK)
            return FromMultiCode(code);
    }
    // Stands if no completion message for this handle is found.
    CURLcode result = CURLE_FAILED_INIT;
    int left = 0;
    while (const CURLMsg* message = api.multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl) result = message->data.result;
    }
    return result;
}

}  // namespace pm
