#pragma once
// "Email this album's details": a new message in the user's mail program, with a
// recipient for the user to replace, a fixed subject and an empty body.
#include <string>

namespace pm {

// A recipient that reaches nobody (the example.com domain is reserved for examples).
inline constexpr const char* kMailPlaceholderRecipient = "someone@example.com";

// "mailto:" + recipient + "?subject=My online web album&body=".
std::string AlbumDetailsMailLink();

// Whether target is a mail link, which a mail program opens, not a web browser.
bool IsMailLink(const std::string& target);

// What the user is told when no mail program could be started for the link: the album's
// web address on a line of its own, to copy into a message; without an address (no
// "Website URL" yet) only that no mail program could be started.
std::string NoMailProgramMessage(const std::string& albumAddress);

}  // namespace pm
