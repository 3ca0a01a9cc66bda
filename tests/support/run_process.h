#pragma once
// Runs a program of the build as a real process and collects what it printed.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pm::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs program with args (no shell), with extra environment variables set, standard
// input empty; waits for it to end.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {});

// The built pelmora-cli, run with args; on ShippedAppDir() unless args hold --app-dir
// or env sets PELMORA_APP_DIR.
ProcessResult RunCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});

}  // namespace pm::test
