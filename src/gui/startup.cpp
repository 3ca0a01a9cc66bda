#include "startup.h"

#include <unistd.h>

#include <QLoggingCategory>
#include <cstdlib>

#include "platform/clock.h"

namespace pm::gui {

void PrepareStartup() {
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    UseUserLocale();
    // The web engine reports its start-up settings (some 25 lines that read like errors) as
    // information; the programs print none. Rules in QT_LOGGING_RULES still win over these.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\ndefault.info=false"));
}

}  // namespace pm::gui
