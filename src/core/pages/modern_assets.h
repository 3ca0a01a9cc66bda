#pragma once
// The style sheet and the script that every folder of a Modern site holds, the same in each,
// so that a section uploaded or previewed alone has all that its pages need.
#include <string_view>

namespace pm {

std::string_view ModernStyleSheet();
std::string_view ModernScript();

}  // namespace pm
