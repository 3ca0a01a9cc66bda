#pragma once
// The update check: the versions file on the product's web site, and what its first two
// lines say about the program that runs.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace pm {

// The product's web site for the update check: $PELMORA_WEBSITE when it is set (tests, a
// mirror of the site), else the product's address, asked over HTTPS.
std::string UpdateSiteAddress();

// site + "versions/" + fileName, with one "/" between the site and "versions".
std::string VersionsFileAddress(const std::string& site, const std::string& fileName);

// The host name of an address ("www.pelmora.net" of "https://www.pelmora.net/x").
std::string HostName(const std::string& address);

// The lines of a text, broken at CR LF, LF or CR; a break at the very end starts no line.
std::vector<std::string> SplitLines(const std::string& text);

struct VersionCheckResult {
    std::string latestDate = "......";
    std::string latestVersion = "......";
    std::string result = "....";
    bool newVersion = false;
};

// What the window shows for the body of the versions file, or for a failed request
// (nullopt): both latest fields "Error" and "Unable to connect to " + host + "!".
VersionCheckResult CompareWithVersionsFile(const std::string& installedVersion, const std::string& installedDate,
                                           const std::optional<std::string>& body, const std::string& host);

// Asks the site for the versions file (one GET, 15 s at most) and compares. Never throws.
// cancel, when given and set from another thread, ends the wait early as a failure.
VersionCheckResult CheckForNewVersion(const std::string& installedVersion, const std::string& installedDate,
                                      const std::string& versionsFileName, const std::atomic<bool>* cancel = nullptr);

}  // namespace pm
