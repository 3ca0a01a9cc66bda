#pragma once
// The texts pelmora-cli prints about itself, all made from the command table.
#include <string>

#include "cli/command.h"

namespace pm::cli {

// The command with its arguments and options: "build ALBUM.pma DIR [--sections NAME,NAME] ...".
std::string Synopsis(const Command& command);
// The command's one line: "usage: pelmora-cli [--app-dir DIR] [--quiet] NAME ARGUMENTS OPTIONS".
std::string UsageLine(const Command& command);
// The usage line, the description, each option with its help on a line, and the exit status.
std::string CommandHelp(const Command& command);
// The list of commands, each with its arguments and options and a line saying what it does.
std::string CommandList();
// How to call the program, the list of commands, the options before the command and the
// exit status.
std::string GeneralHelp();
// The program's name, version and release date.
std::string VersionText();

}  // namespace pm::cli
