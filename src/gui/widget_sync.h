#pragma once
// Setting a widget to a value only when it shows another, so that loading the views
// never moves a cursor or fires a change that nothing asked for.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <string>

namespace pm::gui {

inline void SyncText(QLineEdit* edit, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (edit->text() != text) {
        QSignalBlocker block(edit);
        edit->setText(text);
    }
}

inline void SyncText(QPlainTextEdit* edit, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (edit->toPlainText() != text) {
        QSignalBlocker block(edit);
        edit->setPlainText(text);
    }
}

inline void SyncValue(QSpinBox* box, int value) {
    if (box->value() != value) {
        QSignalBlocker block(box);
        box->setValue(value);
    }
}

inline void SyncChecked(QCheckBox* box, bool on) {
    if (box->isChecked() != on) {
        QSignalBlocker block(box);
        box->setChecked(on);
    }
}

inline void SyncIndex(QComboBox* box, int index) {
    if (box->currentIndex() != index) {
        QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }
}

inline std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }
inline std::string TextOf(const QPlainTextEdit* edit) { return edit->toPlainText().toStdString(); }

}  // namespace pm::gui
