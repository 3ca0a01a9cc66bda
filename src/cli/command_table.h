#pragma once
// Every command of pelmora-cli, in the order the help lists them.
#include <string>
#include <vector>

#include "cli/command.h"

namespace pm::cli {

const std::vector<Command>& Commands();
// The command called name; nullptr when there is none.
const Command* FindCommand(const std::string& name);

}  // namespace pm::cli
