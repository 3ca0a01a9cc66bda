/*
 * Prints the editing steps' messages as lines on the host's stream, passing texts through %s so
 * that a percent sign in a path prints unchanged.
 */
#include "cli/terminal_editing_host.h"

namespace pm::cli {

void TerminalEditingHost::Inform(const std::string& text) { std::fprintf(stream_, "warning: %s\n", text.c_str()); }

void TerminalEditingHost::ShowMissingPictures(const std::string& caption, const std::string& message,
                                              const std::vector<std::string>& paths) {
    std::fprintf(stream_, "%s\n%s\n", caption.c_str(), message.c_str());
    for (const auto& p : paths) std::fprintf(stream_, "%s\n", p.c_str());
}

}  // namespace pm::cli
