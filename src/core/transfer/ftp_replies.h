#pragma once
// The FTP server's replies as the client reads them. libcurl hands them over one line at a
// time, line end included; the client keeps the last refusal (a 4xx or 5xx reply) for its
// error messages, and learns from the first line of a new control connection whether the
// server greeted it.
#include <string>
#include <string_view>

namespace pm {

class FtpReplies {
public:
    // A new control connection is open: its first reply line is the greeting.
    void AwaitGreeting() {
        awaitingGreeting_ = true;
        tlsAccepted_ = false;
    }
    void StopAwaitingGreeting() { awaitingGreeting_ = false; }

    // Before each request: its refusal is the one that counts.
    void ClearRefusal() { lastRefusal_.clear(); }

    // Reads one reply line. True when it is the greeting ("220 ...") of a new connection.
    bool Read(std::string_view line);

    // The last 4xx or 5xx reply since ClearRefusal, without its line ends; a reply of several
    // lines ("451-...", ..., "451 ...") whole, its lines joined by blanks, the code given
    // once. Empty when none.
    const std::string& LastRefusal() const { return lastRefusal_; }

    // Whether the server of this control connection took AUTH TLS ("234 ..."): a later
    // failure to go on with TLS is then its refusal to protect the data connection.
    bool TlsAccepted() const { return tlsAccepted_; }

private:
    bool awaitingGreeting_ = false;
    bool tlsAccepted_ = false;
    std::string lastRefusal_;
    std::string code_;   // of the reply of several lines being read; empty between replies
    std::string reply_;  // what came of it so far
};

}  // namespace pm
