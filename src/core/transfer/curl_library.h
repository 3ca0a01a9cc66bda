#pragma once
// libcurl, loaded on the first FTP connection instead of at program start. Linked in
// directly it brings some thirty libraries (TLS, Kerberos, LDAP, ...) whose loading costs
// every run of every program several milliseconds, a one-picture thumbnail as much as
// an upload.
#include <curl/curl.h>

#include <memory>

namespace pm {

// Each member is named after the libcurl function it is bound to, less the "curl_".
// NOLINTBEGIN(readability-identifier-naming)
struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    char* (*easy_escape)(CURL*, const char*, int);
    void (*free)(void*);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMcode (*multi_fdset)(CURLM*, fd_set*, fd_set*, fd_set*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
};
// NOLINTEND(readability-identifier-naming)

// The library, loaded and initialised once (safe from any thread). Throws pm::Error when
// libcurl cannot be loaded.
const CurlLibrary& Curl();

// Owners of what libcurl hands out: a command list, a text it made.
struct CurlListFree {
    void operator()(curl_slist* list) const noexcept { Curl().slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListFree>;

struct CurlTextFree {
    void operator()(char* text) const noexcept { Curl().free(text); }
};
using CurlText = std::unique_ptr<char, CurlTextFree>;

}  // namespace pm
