#include "transfer/ftp_replies.h"

namespace pm {

bool FtpReplies::Read(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.empty()) return false;
    bool greeting = false;
    if (awaitingGreeting_) {
        awaitingGreeting_ = false;
        greeting = line.starts_with("220");
    }
    if (line.front() == '4' || line.front() == '5') lastRefusal_ = line;
    if (line.starts_with("234")) tlsAccepted_ = true;
    return greeting;
}

}  // namespace pm
