#pragma once
// Small pieces that several of the album builder's dialogs are made of.
#include <QString>
#include <string>

class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace pm::builder {

// The "&OK" (default, accepts) and "&Cancel" (rejects) buttons, at the right of a row.
QHBoxLayout* OkCancelRow(QDialog* dialog);

// A read-only "caption: value" line of a form; the value can be selected and carries the
// caption as its accessible name.
QLabel* AddReadOnlyLine(QFormLayout* form, QWidget* parent, const QString& caption, const std::string& value);

}  // namespace pm::builder
