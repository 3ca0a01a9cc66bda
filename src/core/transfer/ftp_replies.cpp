/*
 * Assembles the FTP server's reply lines, fed one per call, into whole replies, and takes from
 * them the last refusal and whether TLS was accepted. Between calls code_ is the state: while it
 * holds a code, lines gather in reply_ until the closing one arrives.
 */
#include "transfer/ftp_replies.h"

#include <cctype>
#include <string>

namespace pm {

bool FtpReplies::Read(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.empty()) return false;
    bool greeting = false;
    if (awaitingGreeting_) {
        awaitingGreeting_ = false;
        greeting = line.starts_with("220");
    }
    const bool hasCode = line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                         std::isdigit(static_cast<unsigned char>(line[1])) &&
                         std::isdigit(static_cast<unsigned char>(line[2]));
    std::string reply;
    if (!code_.empty()) {
        // A line of a reply of several lines: its last one starts with the code and a blank.
        const bool last = line.size() >= 4 && line.starts_with(code_) && line[3] == ' ';
        const std::string_view text = line.starts_with(code_) && line.size() >= 4 ? line.substr(4) : line;
        // The size test avoids a doubled blank when the opening line had no text: "451-" leaves
        // "451 ", four characters. "451-Disk full" then "451 Try later" gives "451 Disk full Try
        // later".
        if (!text.empty()) reply_ += (reply_.size() > code_.size() + 1 ? " " : "") + std::string(text);
        if (!last) return greeting;
        reply = std::move(reply_);
        code_.clear();
        reply_.clear();
    } else if (hasCode && line[3] == '-') {
        code_ = std::string(line.substr(0, 3));
        reply_ = code_ + " " + std::string(line.substr(4));
        return greeting;
    } else {
        reply = std::string(line);
    }
    if (reply.front() == '4' || reply.front() == '5') lastRefusal_ = reply;
    if (reply.starts_with("234")) tlsAccepted_ = true;
    return greeting;
}

}  // namespace pm
