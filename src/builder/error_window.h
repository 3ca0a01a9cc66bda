#pragma once
// The error window: a caption, a message above a read-only scrolling list of texts, and "&OK".
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace pm::builder {

class ErrorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorWindow(QWidget* parent = nullptr);
    // Shows the window modally with the caption, the message and the texts one per line.
    void ShowModal(const std::string& caption, const std::string& message, const std::vector<std::string>& list);
    void Fill(const std::string& caption, const std::string& message, const std::vector<std::string>& list);

private:
    QLabel* messageLabel_;
    QPlainTextEdit* listBox_;
};

}  // namespace pm::builder
