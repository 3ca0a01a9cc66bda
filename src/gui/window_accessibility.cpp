#include "window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <utility>

namespace pm::gui {

namespace {

// Asked for each class of an object from the most derived one up; a window made from a
// QDialog or a QMainWindow is answered at that class by Qt before the search reaches
// "QWidget", so only plain QWidget windows come here.
QAccessibleInterface* PlainWindowInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow()) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// The file dialog makes its controls when it is first shown.
class FileDialogLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) TieLabels(*dialog);
        return false;
    }

private:
    static void TieLabels(QFileDialog& dialog) {
        const std::pair<const char*, const char*> pairs[] = {{"lookInLabel", "lookInCombo"},
                                                             {"fileTypeLabel", "fileTypeCombo"}};
        for (const auto& [labelName, listName] : pairs) {
            auto* label = dialog.findChild<QLabel*>(QLatin1String(labelName));
            auto* list = dialog.findChild<QWidget*>(QLatin1String(listName));
            if (label && list && !label->buddy()) label->setBuddy(list);
        }
    }
};

}  // namespace

void ExposeWindowsToScreenReaders() {
    QAccessible::installFactory(&PlainWindowInterface);
    qApp->installEventFilter(new FileDialogLabels(qApp));
}

}  // namespace pm::gui
