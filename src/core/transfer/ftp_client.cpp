/*
 * Holds the helpers that do not depend on the kind of client: a character check for host names and
 * an upload that reconnects between attempts.
 */
#include "transfer/ftp_client.h"

#include "platform/error.h"

namespace pm {

// Refuses characters such as "/", "@" or "?" that would change the meaning of a URL. The colon
// admits IPv6 addresses.
bool IsValidHostName(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_' || c == ':';
        if (!ok) return false;
    }
    return true;
}

void PutWithRetry(FtpClient& client, const std::filesystem::path& local, const std::string& remoteName,
                  const TransferEvents& events, const std::function<void()>& reenter, int attempts) {
    for (int attempt = 1;; ++attempt) {
        try {
            client.Put(local, remoteName, events);
            return;
        } catch (const Cancelled&) {
            // A cancel is not a failed put and is not retried.
            throw;
        } catch (const Error&) {
            if (attempt >= attempts) {
                client.Disconnect();
                throw;
            }
        }
        // A failed put may leave the connection in any state: start a fresh one.
        client.Disconnect();
        // Outside the try, so its failure reaches the caller at once instead of using up an
        // attempt.
        reenter();
    }
}

}  // namespace pm
