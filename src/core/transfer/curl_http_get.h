#pragma once
// One HTTP or HTTPS GET through libcurl, for texts of a few lines such as the versions
// file of the update check.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace pm {

struct HttpGetLimits {
    std::chrono::milliseconds time{15000};  // the whole exchange, redirects included
    std::size_t maxBytes = 64 * 1024;       // a longer body is a failure
    // Set from another thread: the request ends as a failure within a moment.
    const std::atomic<bool>* cancel = nullptr;
};

// The body of address (http:// or https://), following redirects to those schemes only and
// verifying TLS certificates. Throws pm::Error for no connection, a status that is not a
// success, a body beyond the limit, running out of time, or being cancelled.
std::string HttpGetText(const std::string& address, const HttpGetLimits& limits = {});

}  // namespace pm
