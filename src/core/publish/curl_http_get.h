#pragma once
// One HTTP or HTTPS GET through libcurl, for texts of a few lines such as the versions
// file of the update check.
#include <chrono>
#include <cstddef>
#include <string>

namespace pm {

struct HttpGetLimits {
    std::chrono::milliseconds time{15000};  // the whole exchange, redirects included
    std::size_t maxBytes = 64 * 1024;       // a longer body is a failure
};

// The body of address (http:// or https://), following redirects to those schemes only and
// verifying TLS certificates. Throws pm::Error for no connection, a status that is not a
// success, a body beyond the limit, or running out of time.
std::string HttpGetText(const std::string& address, const HttpGetLimits& limits = {});

}  // namespace pm
