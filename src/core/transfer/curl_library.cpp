/*
 * Loads libcurl on the first call of Curl() and gives all callers the same table of function
 * pointers. The work runs once under a once_flag, and its outcome, a filled table or a failure
 * text, stays for the life of the process. The makers of easy and multi handles go through Curl(),
 * so they throw when loading failed, and the cleanup functors use the same table to give the
 * handles back.
 */
#include "transfer/curl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/error.h"
#include "transfer/curl_handle.h"

namespace pm {

namespace {

// Looks up one function and casts it to the type of the pointer it fills. A failed lookup leaves
// its name in missing, and a later one replaces it, so the error names the last function not
// found.
template <typename F>
void Bind(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (!function) missing = name;
}

}  // namespace

const CurlLibrary& Curl() {
    static CurlLibrary api{};
    static std::string failure;
    static std::once_flag once;
    // The lambda stores a failure instead of throwing: call_once would count an exception as not
    // done and load again at the next call. Every later caller thus gets the same Error.
    std::call_once(once, [] {
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = ::dlerror();
            failure = std::string("The transfer library libcurl could not be loaded: ") +
                      (why ? why : "unknown reason") + ".";
            return;
        }
        std::string missing;
        // Needed for this one call only, so it is not part of the table.
        CURLcode (*globalInit)(long) = nullptr;
        Bind(library, "curl_global_init", globalInit, missing);
        Bind(library, "curl_easy_init", api.easy_init, missing);
        Bind(library, "curl_easy_setopt", api.easy_setopt, missing);
        Bind(library, "curl_easy_perform", api.easy_perform, missing);
        Bind(library, "curl_easy_cleanup", api.easy_cleanup, missing);
        Bind(library, "curl_easy_strerror", api.easy_strerror, missing);
        Bind(library, "curl_easy_escape", api.easy_escape, missing);
        Bind(library, "curl_free", api.free, missing);
        Bind(library, "curl_slist_append", api.slist_append, missing);
        Bind(library, "curl_slist_free_all", api.slist_free_all, missing);
        Bind(library, "curl_multi_init", api.multi_init, missing);
        Bind(library, "curl_multi_cleanup", api.multi_cleanup, missing);
        Bind(library, "curl_multi_add_handle", api.multi_add_handle, missing);
        Bind(library, "curl_multi_remove_handle", api.multi_remove_handle, missing);
        Bind(library, "curl_multi_perform", api.multi_perform, missing);
        Bind(library, "curl_multi_poll", api.multi_poll, missing);
        Bind(library, "curl_multi_fdset", api.multi_fdset, missing);
        Bind(library, "curl_multi_info_read", api.multi_info_read, missing);
        if (!missing.empty()) {
            failure = "The transfer library libcurl lacks " + missing + ".";
            return;
        }
        // Must come before any other use of libcurl, and only after all names are bound, so that a
        // library lacking one is not started.
        if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) failure = "The transfer library libcurl could not be started.";
    });
    if (!failure.empty()) throw Error(failure);
    return api;
}

// A handle exists only once the library is loaded, so Curl() cannot throw here.
void CurlEasyCleanup::operator()(void* handle) const noexcept { Curl().easy_cleanup(static_cast<CURL*>(handle)); }

CurlEasyHandle MakeCurlEasyHandle() {
    CurlEasyHandle handle(Curl().easy_init());
    // unique_ptr does not call its deleter for null, so throwing here cleans up nothing.
    if (!handle) throw Error("The transfer client could not be started.");
    return handle;
}

void CurlMultiCleanup::operator()(void* handle) const noexcept { Curl().multi_cleanup(static_cast<CURLM*>(handle)); }

CurlMultiHandle MakeCurlMultiHandle() {
    CurlMultiHandle handle(Curl().multi_init());
    if (!handle) throw Error("The transfer client could not be started.");
    return handle;
}

}  // namespace pm
