#pragma once
// Every command of pelmora-cli, in the order the help lists them.
#include <string>
#include <vector>

#include "cli/command_spec.h"

namespace pm::cli {

const std::vector<CommandSpec>& Commands();
// The command called name; nullptr when there is none.
const CommandSpec* FindCommand(const std::string& name);

}  // namespace pm::cli
