#include "error_handler.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace pm::gui {

void ShowErrorText(QWidget* parent, const QString& text) {
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setAccessibleName(QStringLiteral("Error"));
    box.exec();
}

void ShowError(QWidget* parent, const std::exception& error) { ShowErrorText(parent, QString::fromUtf8(error.what())); }

bool RunGuarded(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        ShowError(parent, e);
    } catch (...) {
        ShowErrorText(parent, QStringLiteral("An unknown error occurred."));
    }
    return false;
}

}  // namespace pm::gui
