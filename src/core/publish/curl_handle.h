#pragma once
// The owner of one libcurl easy handle. Declared without libcurl's header (to its users
// the handle is an opaque pointer), so that users of the FTP client need none.
#include <memory>

namespace pm {

// Gives the handle back to libcurl (curl_easy_cleanup), which closes its connections.
struct CurlEasyCleanup {
    void operator()(void* handle) const noexcept;
};
using CurlEasyHandle = std::unique_ptr<void, CurlEasyCleanup>;

// A new easy handle; throws pm::Error when libcurl cannot be loaded or gives none.
CurlEasyHandle MakeCurlEasyHandle();

}  // namespace pm
