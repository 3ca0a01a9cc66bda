/*
 * Sets the process's environment and locale; the effective user id decides the first.
 */
#include "startup.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/clock.h"

namespace pm::gui {

void PrepareStartup() {
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    UseUserLocale();
}

}  // namespace pm::gui
