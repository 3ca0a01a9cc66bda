/*
 * Writes result lines to standard output, flushed one by one so that piped output keeps pace.
 */
#include "cli/invocation.h"

#include <cstdio>

namespace pm::cli {

void Invocation::Print(const std::string& line) const {
    if (quiet) return;
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace pm::cli
