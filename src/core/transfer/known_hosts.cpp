/*
 * Picks the keys recorded for one host and port out of the text of a known_hosts file, and ranks
 * key types. KnownKeysFor builds the spellings of the host, tests each line's names with
 * NamesMatch and decodes the key of a line that matches. A hashed name cannot be turned back, so
 * each spelling is hashed under the line's salt and compared. Lines that do not parse are passed
 * over without an error.
 */
#include "transfer/known_hosts.h"

#include <sodium.h>

#include <sstream>

#include "transfer/hmac_sha1.h"
#include "transfer/ssh_host_key.h"

namespace pm {
namespace {

// Decoded bytes never outnumber the base64 characters, so a buffer of text.size() is enough and is
// cut to the real length afterwards. Malformed text gives an empty string, which the callers treat
// as a failure.
std::string FromBase64(const std::string& text) {
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    bytes.resize(length);
    return bytes;
}

// A hashed name: "|1|" + base64 salt + "|" + base64 HMAC-SHA-1 of the name under the salt.
bool HashedNameMatches(const std::string& field, const std::string& name) {
    const std::string prefix = "|1|";
    if (field.rfind(prefix, 0) != 0) return false;
    const std::size_t bar = field.find('|', prefix.size());
    if (bar == std::string::npos) return false;
    const std::string salt = FromBase64(field.substr(prefix.size(), bar - prefix.size()));
    const std::string hash = FromBase64(field.substr(bar + 1));
    return !salt.empty() && !hash.empty() && HmacSha1(salt, name) == hash;
}

// The names field of a line names the host: one of its names is the host's, none that
// is excluded ("!name") is.
bool NamesMatch(const std::string& field, const std::vector<std::string>& names) {
    if (field.rfind("|1|", 0) == 0) {
        for (const std::string& name : names)
            if (HashedNameMatches(field, name)) return true;
        return false;
    }
    bool matched = false;
    std::istringstream list(field);
    for (std::string pattern; std::getline(list, pattern, ',');) {
        const bool negated = !pattern.empty() && pattern.front() == '!';
        if (negated) pattern.erase(0, 1);
        bool isHost = false;
        for (const std::string& name : names) isHost = isHost || pattern == name;
        // An exclusion wins wherever it stands in the list: for a host named "a", the field "a,!a"
        // sets matched first and still ends here.
        if (isHost && negated) return false;
        matched = matched || isHost;
    }
    return matched;
}

}  // namespace

std::vector<KnownHostKey> KnownKeysFor(const std::string& text, const std::string& host, int port) {
    // Port 22 is written without brackets, but "[host]:22" names it too.
    std::vector<std::string> names = {KnownHostsName(host, port)};
    if (port == 22) names.push_back("[" + host + "]:22");
    std::vector<KnownHostKey> keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string namesField;
        std::string type;
        std::string key;
        // Extraction skips blanks, so an empty line fails the first read and front() sees at least
        // one character.
        if (!(fields >> namesField) || namesField.front() == '#' || namesField.front() == '@') continue;
        if (!(fields >> type >> key) || !NamesMatch(namesField, names)) continue;
        std::string blob = FromBase64(key);
        if (!blob.empty()) keys.push_back({type, std::move(blob)});
    }
    return keys;
}

// Types are compared whole, so one that merely begins with "ssh-rsa" gets 0, not 1.
int HostKeyStrength(const std::string& type) {
    if (type == "ssh-ed25519") return 5;
    if (type == "ecdsa-sha2-nistp521") return 4;
    if (type == "ecdsa-sha2-nistp384") return 3;
    if (type == "ecdsa-sha2-nistp256") return 2;
    if (type == "ssh-rsa") return 1;
    return 0;
}

}  // namespace pm
