#pragma once
// Text from files that someone else may have made, put into HTML as text, not markup.
#include <string>
#include <string_view>

namespace pm {

// "&", "<", ">" and '"' as character references: the text shows as it is written.
std::string EscapeHtml(std::string_view text);

// '"' as "&quot;", everything else as it stands: for an address typed by the user, which
// keeps its own "&" and "%" escapes, inside a double-quoted attribute.
std::string EscapeQuotes(std::string_view text);

}  // namespace pm
