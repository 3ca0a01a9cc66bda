#pragma once
// The commands of both programs' menus and tool bars are made one way: a caption, an
// object name (what automation and the window tests find the command by), a hint shown
// in the status bar and as the tool tip, and a key.
#include <QKeySequence>
#include <QString>

class QAction;
class QObject;

namespace pm::gui {

QAction* MakeAction(QObject* parent, const QString& caption, const char* objectName, const QString& hint = {},
                    const QKeySequence& key = {});

}  // namespace pm::gui
