#pragma once
// The quick configuration of the online settings for two known web space providers.
#include <string>
#include <vector>

namespace pm {

// The providers in the order the drop-down list shows them.
inline constexpr const char* kQuickConfigurationProviders[] = {"AOL", "GeoCities"};
inline constexpr int kQuickConfigurationProviderCount = 2;

// "OK" is possible while a provider is chosen (index 0 or 1; -1 for none) and the
// account name is not empty.
bool QuickConfigurationComplete(int provider, const std::string& account);

// The six texts for the online settings, in this order: website URL, FTP host, album
// root (empty), absolute path (the website URL again), user name, password. Empty when
// the choice is not complete.
std::vector<std::string> QuickConfigurationItems(int provider, const std::string& account);

}  // namespace pm
