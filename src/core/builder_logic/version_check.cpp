/*
 * Finds out whether the product's web site names another release than the one that runs. The site
 * address is chosen first, the versions file is fetched from below it, and its first two lines are
 * compared with the installed date and version. A failed fetch travels on as an absent text, so it
 * ends in the same error result as a file that is too short.
 */
#include "builder_logic/version_check.h"

#include <cstdlib>

#include "platform/product_info.h"
#include "transfer/curl_http_get.h"

namespace pm {

std::string UpdateSiteAddress() {
    if (const char* mirror = std::getenv("PELMORA_WEBSITE"); mirror && *mirror) return mirror;
    std::string site(kProductWebSite);
    // Only a plain http prefix, seven characters long, is replaced. An address from the
    // environment has already been returned unchanged, so a mirror may use plain HTTP.
    if (site.rfind("http://", 0) == 0) site = "https://" + site.substr(7);
    return site;
}

std::string VersionsFileAddress(const std::string& site, const std::string& fileName) {
    return site + (!site.empty() && site.back() == '/' ? "" : "/") + "versions/" + fileName;
}

std::string HostName(const std::string& address) {
    std::size_t start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::size_t end = address.find_first_of("/?#", start);
    std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The user part goes before the port is cut: in "u:p@h:80" the first colon belongs to the
    // user, and cutting there would leave "u".
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed IPv6 address has colons of its own, so it returns before the port step:
    // "[::1]:80" gives "::1".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    if (const std::size_t colon = authority.find(':'); colon != std::string::npos) authority.erase(colon);
    return authority;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

VersionCheckResult CompareWithVersionsFile(const std::string& installedVersion, const std::string& installedDate,
                                           const std::optional<std::string>& body, const std::string& host) {
    VersionCheckResult r;
    const std::vector<std::string> lines = body ? SplitLines(*body) : std::vector<std::string>{};
    if (lines.size() < 2) {
        r.latestDate = r.latestVersion = "Error";
        r.result = "Unable to connect to " + host + "!";
        return r;
    }
    r.latestDate = lines[0];
    r.latestVersion = lines[1];
    // Equality is the whole test, with no ordering: a difference in either text, even towards an
    // older release, counts as new.
    r.newVersion = !(r.latestDate == installedDate && r.latestVersion == installedVersion);
    r.result = r.newVersion ? "A new version is available!" : "No new version is available!";
    return r;
}

VersionCheckResult CheckForNewVersion(const std::string& installedVersion, const std::string& installedDate,
                                      const std::string& versionsFileName, const std::atomic<bool>* cancel) {
    const std::string site = UpdateSiteAddress();
    std::optional<std::string> body;
    try {
        body = HttpGetText(VersionsFileAddress(site, versionsFileName), {.cancel = cancel});
    } catch (const std::exception&) {
        // Every failure reads the same in the window.
    }
    // The host comes from the site just asked, so a failure message names the mirror when one is
    // set.
    return CompareWithVersionsFile(installedVersion, installedDate, body, HostName(site));
}

}  // namespace pm
