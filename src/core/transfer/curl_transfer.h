#pragma once
// Running one prepared libcurl request on a multi handle, as the FTP and WebDAV clients do, so
// that the connection stays open between requests and a Cancel is seen at once.
#include <curl/curl.h>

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

}  // namespace pm
