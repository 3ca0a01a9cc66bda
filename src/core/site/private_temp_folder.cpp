/*
 * Makes a uniquely named folder with mkdtemp and removes it when the object ends.
 */
#include "site/private_temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/error.h"

namespace pm {

PrivateTempFolder::PrivateTempFolder(const std::filesystem::path& parent) {
    std::string pattern = (parent / "pelmora-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable copy with a closing
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        throw Error("Cannot create a temporary folder in " + parent.string() + ": " + std::strerror(errno));
    }
    path_ = buffer.data();
}

PrivateTempFolder::~PrivateTempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace pm
