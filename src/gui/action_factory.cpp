/*
 * Creates an action owned by the given parent and sets only what was supplied; without a hint, Qt
 * uses the caption as the tool tip.
 */
#include "action_factory.h"

#include <QAction>

namespace pm::gui {

QAction* MakeAction(QObject* parent, const QString& caption, const char* objectName, const QString& hint,
                    const QKeySequence& key) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!hint.isEmpty()) {
        action->setStatusTip(hint);
        action->setToolTip(hint);
    }
    if (!key.isEmpty()) action->setShortcut(key);
    return action;
}

}  // namespace pm::gui
