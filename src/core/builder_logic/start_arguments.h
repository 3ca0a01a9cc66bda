#pragma once
// What the album builder was started with: nothing, or one album file to open (a file
// manager starts it so for a double-clicked album).
#include <string>
#include <vector>

namespace pm {

struct StartRequest {
    std::string albumPath;  // the album to open after the splash; empty for none
    std::string problem;    // a message for the user when the arguments cannot be used
};

// arguments: what follows the program's name, the --app-dir option already taken out.
StartRequest ReadStartArguments(const std::vector<std::string>& arguments);

}  // namespace pm
