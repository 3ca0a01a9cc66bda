#pragma once
// A command as it was called: its arguments, and whether it may print its results.
#include <string>

#include "cli/arguments.h"

namespace pm::cli {

struct Invocation {
    Arguments args;
    bool quiet = false;  // --quiet: nothing but errors and warnings

    // One line of the command's result on standard output, at once; nothing when quiet.
    void Print(const std::string& line) const;
};

}  // namespace pm::cli
