#pragma once
// Handing a file, web address or mail link to the desktop's default "open" action.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // Opens target (a path, URL or "mailto:" link); does not wait and ignores the result.
    virtual void Open(const std::string& target) = 0;
    // Starts a program with one argument (the theme editor with a catalogue index).
    virtual void Start(const std::filesystem::path& program, const std::vector<std::string>& args) = 0;
};

// Starts xdg-open (or the program) directly, never through a shell, so no character of
// the target can change what runs.
class XdgDesktopOpener : public DesktopOpener {
public:
    void Open(const std::string& target) override;
    void Start(const std::filesystem::path& program, const std::vector<std::string>& args) override;
};

// Runs program with args detached from this process; false when it could not be started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace pm
