#pragma once
// "Email this album's details": a new message in the user's mail program, with a
// recipient for the user to replace, a fixed subject and an empty body.
#include <string>

namespace pm {

// A recipient that reaches nobody (the example.com domain is reserved for examples).
inline constexpr const char* kMailPlaceholderRecipient = "someone@example.com";

// "mailto:" + recipient + "?subject=My online web album&body=".
std::string AlbumDetailsMailLink();

}  // namespace pm
