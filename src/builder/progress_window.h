#pragma once
// The progress window: the one status window of every long publishing operation. It shows
// what its caller decides (the engine's Progress interface) and has no logic of its own
// beyond its Cancel button, which asks the running operation to stop.
#include <QWidget>
#include <cstdint>

#include "platform/progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace pm::builder {

class ProgressWindow : public QWidget, public Progress {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void SetCaption(const std::string& caption) override;
    void SetFileText(const std::string& text) override;
    void ShowStatus(const std::string& caption, const std::string& fileText, const std::string& toText) override;
    void SetBarLabels(const std::string& processLabel, const std::string& fileLabel, ProgressLayout layout) override;
    void UseCompactLayout() override;
    void UseFullLayout() override;
    void Show() override;
    void Close() override;
    void SetOverallMaximum(std::int64_t maximum) override;
    void SetOverallPosition(std::int64_t position) override;
    void SetCurrentFileMaximum(std::int64_t maximum) override;
    void SetCurrentFilePosition(std::int64_t position) override;
    void Repaint() override;

    // What the bars hold, as their callers set them.
    std::int64_t PreviewMaximum() const { return previewMax_; }
    std::int64_t PreviewPosition() const { return previewPos_; }
    std::int64_t ThisFileMaximum() const { return fileMax_; }
    std::int64_t ThisFilePosition() const { return filePos_; }
    bool IsCompact() const { return compact_; }

    // On while an operation that can be stopped runs: the Cancel button is enabled, and
    // it, or closing the window, asks once for the stop (cancelRequested).
    void SetCancellable(bool on);
    // Off while a message about the operation is shown: the window stays on screen with
    // its last status but can no longer cover the message.
    void KeepAboveOtherWindows(bool on);

    static constexpr int kClientWidth = 465;
    static constexpr int kFullClientHeight = 150;
    // Compact: the two text lines and the overall bar's caption, the bars cut off (with
    // a usual title bar the whole window is then about 96 pixels high).
    static constexpr int kCompactClientHeight = 64;

signals:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestCancel();
    static void ShowBar(QProgressBar* bar, std::int64_t maximum, std::int64_t position);
    QLabel* fileText_;
    QLabel* toText_;
    QLabel* processLabel_;
    QLabel* fileLabel_;
    QProgressBar* processBar_;
    QProgressBar* fileBar_;
    QLabel* clock_;
    QPushButton* cancelButton_;
    bool cancellable_ = false;
    std::int64_t previewMax_ = 100, previewPos_ = 0, fileMax_ = 100, filePos_ = 0;
    bool compact_ = false;
};

}  // namespace pm::builder
