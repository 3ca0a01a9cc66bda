#pragma once
// What a long publishing operation tells the user while it works: the status window of
// the album builder, a bar on a terminal, or a recorder in tests. The operation decides
// everything shown; an implementation only displays it.
#include <cstdint>
#include <string>

namespace pm {

// The layouts of SetBarLabels: compact shows the two text lines and the overall bar's
// caption only; full shows both bars; unchanged keeps the layout shown.
enum class ProgressLayout { Unchanged, Compact, Full };

class Progress {
public:
    virtual ~Progress() = default;

    // The window caption: the operation, or its current step.
    virtual void SetCaption(const std::string& caption) = 0;
    // The "File:" line (lPreviewText) alone; caption and "To:" line keep their texts.
    virtual void SetFileText(const std::string& text) = 0;
    // Caption, "File:" and "To:" lines at once (an empty text blanks its line), shown at once.
    virtual void ShowStatus(const std::string& caption, const std::string& fileText, const std::string& toText) = 0;
    // The captions of the overall bar and of the per-file bar, and the layout.
    virtual void SetBarLabels(const std::string& processLabel, const std::string& fileLabel, ProgressLayout layout) = 0;
    virtual void UseCompactLayout() = 0;
    virtual void UseFullLayout() = 0;
    // Shows the window modeless; becoming visible puts both bars at 0. Showing it while it
    // is visible changes nothing.
    virtual void Show() = 0;
    // Hides it; everything shown stays for the next operation.
    virtual void Close() = 0;
    // The overall bar (pbPreview), counted in items.
    virtual void SetOverallMaximum(std::int64_t maximum) = 0;
    virtual void SetOverallPosition(std::int64_t position) = 0;
    // The second bar (pbThisFile): bytes of a transfer, or a count chosen by the caller.
    virtual void SetCurrentFileMaximum(std::int64_t maximum) = 0;
    virtual void SetCurrentFilePosition(std::int64_t position) = 0;
    // Draws what changed now: the caller keeps the thread busy.
    virtual void Repaint() = 0;

    // The upload client's work events drive the second bar: a transfer begins with its
    // size (0 when none is announced), then reports the bytes sent so far.
    void WorkBegin(std::int64_t expectedBytes) {
        SetCurrentFilePosition(0);
        SetCurrentFileMaximum(expectedBytes);
    }
    void Work(std::int64_t bytesSoFar) { SetCurrentFilePosition(bytesSoFar); }
};

// A Progress that shows nothing, for callers with nobody to tell.
class SilentProgress final : public Progress {
public:
    void SetCaption(const std::string&) override {}
    void SetFileText(const std::string&) override {}
    void ShowStatus(const std::string&, const std::string&, const std::string&) override {}
    void SetBarLabels(const std::string&, const std::string&, ProgressLayout) override {}
    void UseCompactLayout() override {}
    void UseFullLayout() override {}
    void Show() override {}
    void Close() override {}
    void SetOverallMaximum(std::int64_t) override {}
    void SetOverallPosition(std::int64_t) override {}
    void SetCurrentFileMaximum(std::int64_t) override {}
    void SetCurrentFilePosition(std::int64_t) override {}
    void Repaint() override {}
};

}  // namespace pm
