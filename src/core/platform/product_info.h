#pragma once
// The product's fixed texts: version, version date and web site.
#include <string_view>

namespace pm {

inline constexpr std::string_view kProductName = "Pelmora";
inline constexpr std::string_view kVersion = "v1.30 beta";
inline constexpr std::string_view kVersionDate = "September 22nd 2005";
inline constexpr std::string_view kShortVersion = "v1.3";
// The product's web site: the pages' credit line, the update check and the Website command.
inline constexpr std::string_view kProductWebSite = "http://www.pelmora.net";
// The address that the about box offers for mail to the makers.
inline constexpr std::string_view kContactAddress = "contact@pelmora.net";

}  // namespace pm
