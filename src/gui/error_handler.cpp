/*
 * Turns an exception into text for the user and shows it in a modal box; a passed exception and
 * the one in flight both end in ShowErrorText.
 */
#include "error_handler.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform/error.h"

namespace pm::gui {

void ShowErrorText(QWidget* parent, const QString& text) {
    // With no active window either, this stays null and the box opens without an owner.
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setAccessibleName(QStringLiteral("Error"));
    box.exec();
}

void ShowError(QWidget* parent, const std::exception& error) {
    ShowErrorText(parent, QString::fromStdString(ErrorTextForUser(error)));
}

void ShowCurrentError(QWidget* parent) {
    ShowErrorText(parent, QString::fromStdString(ErrorTextForUser(std::current_exception())));
}

bool RunGuarded(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        // Must stay inside the catch block, where std::current_exception() still has the error.
        ShowCurrentError(parent);
    }
    return false;
}

}  // namespace pm::gui
