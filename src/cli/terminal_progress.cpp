#include "cli/terminal_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/text_codec.h"

namespace pm::cli {
namespace {

std::size_t TerminalWidth(std::FILE* stream) {
    winsize size{};
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// Characters on screen: the code points of a UTF-8 text.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Bar(std::int64_t position, std::int64_t maximum, std::size_t cells) {
    std::size_t filled = cells;
    if (maximum > 0) {
        const std::int64_t clamped = std::clamp<std::int64_t>(position, 0, maximum);
        filled = static_cast<std::size_t>(clamped * static_cast<std::int64_t>(cells) / maximum);
    } else if (position <= 0) {
        filled = 0;
    }
    return "[" + std::string(filled, '#') + std::string(cells - filled, '-') + "]";
}

}  // namespace

TerminalProgress::TerminalProgress(std::FILE* stream) : stream_(stream), enabled_(isatty(fileno(stream)) == 1) {}

TerminalProgress::~TerminalProgress() { Erase(); }

void TerminalProgress::SetCaption(const std::string& caption) { caption_ = caption; }

void TerminalProgress::SetFileText(const std::string& text) { fileText_ = text; }

void TerminalProgress::ShowStatus(const std::string& caption, const std::string& fileText, const std::string&) {
    caption_ = caption;
    fileText_ = fileText;
    Draw();
}

void TerminalProgress::SetBarLabels(const std::string&, const std::string&, int layout) {
    if (layout == kCompactLayout) full_ = false;
    if (layout == kFullLayout) full_ = true;
}

void TerminalProgress::Show() {
    if (!visible_) previewPosition_ = thisFilePosition_ = 0;
    visible_ = true;
    Draw();
}

void TerminalProgress::Close() {
    Erase();
    visible_ = false;
}

void TerminalProgress::SetPreviewMaximum(std::int64_t maximum) { previewMaximum_ = maximum; }

void TerminalProgress::SetPreviewPosition(std::int64_t position) {
    previewPosition_ = position;
    Draw();
}

void TerminalProgress::SetThisFilePosition(std::int64_t position) {
    thisFilePosition_ = position;
    if (full_) Draw();
}

std::string TerminalProgress::Line(std::size_t width) const {
    std::string line = caption_;
    line += " " + Bar(previewPosition_, previewMaximum_, 20);
    if (full_ && thisFileMaximum_ > 0) line += " " + Bar(thisFilePosition_, thisFileMaximum_, 10);
    if (!fileText_.empty()) line += " " + fileText_;
    // One terminal line, so that the carriage return redraws it in place.
    if (width > 1 && CodePoints(line) > width - 1) line = Utf8Prefix(line, width - 1);
    return line;
}

void TerminalProgress::Draw() {
    if (!enabled_ || !visible_) return;
    const std::size_t width = TerminalWidth(stream_);
    std::string line = Line(width);
    const std::size_t shown = CodePoints(line);
    if (shown < width - 1) line.append(width - 1 - shown, ' ');
    std::fprintf(stream_, "\r%s", line.c_str());
    std::fflush(stream_);
    drawn_ = true;
}

void TerminalProgress::Erase() {
    if (!enabled_ || !drawn_) return;
    const std::size_t width = TerminalWidth(stream_);
    std::fprintf(stream_, "\r%s\r", std::string(width > 1 ? width - 1 : 0, ' ').c_str());
    std::fflush(stream_);
    drawn_ = false;
}

}  // namespace pm::cli
