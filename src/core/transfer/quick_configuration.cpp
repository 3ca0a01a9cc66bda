#include "transfer/quick_configuration.h"

namespace pm {
namespace {

struct Provider {
    const char* webAddress;  // the account's pages lie below it, one folder per account
    const char* ftpHost;
    bool anonymousLogin;  // logs in as "anonymous" with the account's mail address
    const char* mailDomain;
};

constexpr Provider kProviders[kQuickConfigurationProviderCount] = {
    {"http://members.aol.com", "members.aol.com", true, "aol.com"},
    {"http://www.geocities.com", "ftp.geocities.com", false, ""},
};

}  // namespace

bool QuickConfigurationComplete(int provider, const std::string& account) {
    return provider >= 0 && provider < kQuickConfigurationProviderCount && !account.empty();
}

std::vector<std::string> QuickConfigurationItems(int provider, const std::string& account) {
    if (!QuickConfigurationComplete(provider, account)) return {};
    const Provider& p = kProviders[provider];
    const std::string website = std::string(p.webAddress) + "/" + account;
    if (p.anonymousLogin) return {website, p.ftpHost, "", website, "anonymous", account + "@" + p.mailDomain};
    return {website, p.ftpHost, "", website, account, ""};
}

}  // namespace pm
