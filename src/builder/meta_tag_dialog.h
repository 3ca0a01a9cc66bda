#pragma once
// The meta tag dialog: a meta tag's name (from a list, or typed) and its content.
#include <QDialog>

#include "builder_logic/editing_host.h"

class QComboBox;
class QLineEdit;

namespace pm::builder {

class MetaTagDialog : public QDialog {
    Q_OBJECT
public:
    explicit MetaTagDialog(QWidget* parent = nullptr);
    // The name and content after "&OK"; both empty otherwise.
    static MetaTag Ask(QWidget* parent);
    MetaTag Result() const;

private:
    QComboBox* nameBox_;
    QLineEdit* contentEdit_;
};

}  // namespace pm::builder
