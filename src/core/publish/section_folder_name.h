#pragma once
// A section's name is one folder name on the local disk and on the server and one step
// of a web address.
#include <string>

namespace pm {

// True when name is a single folder name: not empty, not "." or "..", and free of
// "\", "/", ":", "*", "?", "\"", "<", ">", "|" and of control characters.
bool IsSingleFolderName(const std::string& name);

// Throws pm::Error naming the section when its name is not a single folder name; called
// before any folder is touched.
void CheckSectionFolderName(const std::string& name);

}  // namespace pm
