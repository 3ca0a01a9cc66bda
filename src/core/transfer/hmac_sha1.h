#pragma once
// HMAC-SHA-1, which OpenSSH's hashed known_hosts names are made with. Nothing else here
// needs SHA-1, and the hashing library the project links has none.
#include <string>

namespace pm {

// The 20-byte HMAC-SHA-1 of message under key (both binary).
std::string HmacSha1(const std::string& key, const std::string& message);

}  // namespace pm
