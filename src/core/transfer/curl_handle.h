#pragma once
// The owners of libcurl's easy and multi handles. Declared without libcurl's header (to
// their users the handles are opaque pointers), so that users of the FTP client need none.
#include <memory>

namespace pm {

// Gives the handle back to libcurl (curl_easy_cleanup).
struct CurlEasyCleanup {
    void operator()(void* handle) const noexcept;
};
using CurlEasyHandle = std::unique_ptr<void, CurlEasyCleanup>;

// A new easy handle; throws pm::Error when libcurl cannot be loaded or gives none.
CurlEasyHandle MakeCurlEasyHandle();

// Gives a multi handle back (curl_multi_cleanup), which closes the connections it keeps
// between transfers. Its easy handles must have been removed from it.
struct CurlMultiCleanup {
    void operator()(void* handle) const noexcept;
};
using CurlMultiHandle = std::unique_ptr<void, CurlMultiCleanup>;

// A new multi handle; throws pm::Error as MakeCurlEasyHandle does.
CurlMultiHandle MakeCurlMultiHandle();

}  // namespace pm
