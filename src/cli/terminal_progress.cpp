/*
 * Turns the calls an operation makes on its progress window into one terminal line redrawn in
 * place. The calls update position_, which works out section, item and transfer share; those that
 * draw then go to Draw, which restarts the step's clock when the step number changes, has Line
 * compose a text that fits the width, and writes it after a carriage return. Nothing is drawn
 * before Show or after Close. drawn_ records that a line is on screen, so that Erase wipes only
 * when there is something to wipe.
 */
#include "cli/terminal_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/text_codec.h"

namespace pm::cli {
namespace {

// Pictures done before the time per picture is trusted for an estimate.
constexpr std::int64_t kPicturesBeforeEstimate = 3;
// Transfers report every few kilobytes; the line need not follow each report.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr const char* kSeparator = "  ";

std::size_t TerminalWidth(std::FILE* stream) {
    winsize size{};
    // The query fails when the stream is no terminal, and a terminal may report 0 columns; both
    // fall back to 80.
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// Characters on screen: the code points of a UTF-8 text.
std::size_t CodePoints(const std::string& text) {
    // UTF-8 continuation bytes have 10 as their top bits and are left out, so a two-byte letter
    // counts once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Adds part to the line, without the blanks some texts of the operations end in.
void Append(std::string& line, const std::string& part) {
    const std::size_t end = part.find_last_not_of(' ');
    // An empty or blank part adds nothing, not even a separator, so callers may pass parts that
    // can be missing.
    if (end == std::string::npos) return;
    if (!line.empty()) line += kSeparator;
    line.append(part, 0, end + 1);
}

}  // namespace

// 3725 seconds give 1 hour, 3725 / 60 % 60 = 2 minutes and 5 seconds: "1:02:05". A negative span
// gives "0:00".
std::string DurationText(std::chrono::seconds span) {
    const auto total = std::max<std::int64_t>(span.count(), 0);
    const auto hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    }
    return text;
}

TerminalProgress::TerminalProgress(const Album& album, std::FILE* stream, bool shown)
    : position_(album), stream_(stream), enabled_(shown && isatty(fileno(stream)) == 1), now_(Clock::now) {
    start_ = stepStart_ = now_();
}

TerminalProgress::TerminalProgress(const Album& album, std::FILE* stream, std::size_t width, Now now)
    : position_(album), stream_(stream), enabled_(true), fixedWidth_(width), now_(std::move(now)) {
    start_ = stepStart_ = now_();
}

// Writes to the stream if a line is still drawn, so the stream must stay open as long as this
// object lives.
TerminalProgress::~TerminalProgress() { Erase(); }

void TerminalProgress::SectionStarted(int index) {
    position_.SectionStarted(index);
    Draw(true);
}

void TerminalProgress::SetCaption(const std::string& caption) { position_.SetCaption(caption); }

void TerminalProgress::SetFileText(const std::string& text) { position_.SetStepText(text); }

void TerminalProgress::ShowStatus(const std::string& caption, const std::string& fileText, const std::string&) {
    position_.ShowStatus(caption, fileText);
    Draw(true);
}

void TerminalProgress::Show() {
    visible_ = true;
    Draw(true);
}

void TerminalProgress::Close() {
    Erase();
    visible_ = false;
}

void TerminalProgress::SetOverallPosition(std::int64_t position) {
    position_.SetBarPosition(position);
    Draw(true);
}

// Transfer reports come often, so this redraw is subject to kRedrawInterval; the other callers of
// Draw force theirs.
void TerminalProgress::SetCurrentFilePosition(std::int64_t position) {
    position_.SetTransferPosition(position);
    Draw(false);
}

void TerminalProgress::PrintAbove(const std::string& line) {
    // Noted before Erase clears drawn_; read afterwards, it would never bring the line back.
    const bool wasDrawn = drawn_;
    Erase();
    std::fprintf(stream_, "%s\n", line.c_str());
    std::fflush(stream_);
    if (wasDrawn) Draw(true);
}

std::string TerminalProgress::Line(std::size_t width) const {
    const Clock::time_point now = now_();
    std::string sections;
    if (const auto section = position_.Section()) {
        sections = "section " + std::to_string(section->current) + " of " + std::to_string(section->total);
    }
    const auto item = position_.Item();
    std::string items, percent;
    if (item) {
        items = item->noun + " " + std::to_string(item->current) + " of " + std::to_string(item->total);
        if (const auto share = position_.TransferPercent()) percent = " (" + std::to_string(*share) + "%)";
    }
    const std::string counts = sections + (sections.empty() || items.empty() ? "" : ", ") + items;
    const std::string elapsed = DurationText(std::chrono::duration_cast<std::chrono::seconds>(now - start_));
    std::string left;
    // The estimate needs a stepStart_ that belongs to the current step. Until Draw has seen the
    // new step number, stepStart_ is still the previous step's, so none is given. With 4 of 10
    // done in 10 seconds, an item takes 2.5 seconds and the 6 others 15: "0:15 left". Rounding up
    // keeps a remainder under a second from showing as 0:00.
    if (item && item->done >= kPicturesBeforeEstimate && item->done < item->total &&
        position_.StepNumber() == timedStep_) {
        const auto perItem = (now - stepStart_) / item->done;
        left = DurationText(std::chrono::ceil<std::chrono::seconds>(perItem * (item->total - item->done))) + " left";
    }
    auto join = [](std::initializer_list<std::string> parts) {
        std::string line;
        for (const auto& part : parts) Append(line, part);
        return line;
    };
    const std::string caption = position_.Caption();
    const std::string times = "elapsed " + elapsed + (left.empty() ? "" : ", about " + left);
    const std::string shortTimes = elapsed + (left.empty() ? "" : ", " + left);

    // One terminal line, so that the carriage return redraws it in place. Where the work
    // stands must show: on a narrower terminal the step's own text goes first, then the
    // share of the transfer, then the words around the times, and last the caption is cut
    // short. The file name comes at the end and is cut at the edge.
    const std::size_t room = width > 1 ? width - 1 : std::size_t(-1);
    // At 80 columns room is 79: the last column stays free so that the cursor does not wrap to the
    // next line. A width of 0 or 1 sets no limit.
    std::string line = join({caption, position_.StepText(), counts + percent, times});
    for (const std::string& shorter : {join({caption, counts + percent, times}), join({caption, counts, shortTimes})}) {
        if (CodePoints(line) <= room) break;
        line = shorter;
    }
    if (CodePoints(line) > room) {
        const std::string where = join({counts, shortTimes});
        const std::size_t fixed = CodePoints(where) + std::strlen(kSeparator);
        // With room 39 and 30 characters of counts and times, fixed is 32 and the caption gets 7.
        // When nothing is left the caption is empty and Append drops it with its separator.
        line = join({Utf8Prefix(caption, room > fixed ? room - fixed : 0), where});
    }
    Append(line, position_.FileText());
    if (CodePoints(line) > room) line = Utf8Prefix(line, room);
    return line;
}

std::size_t TerminalProgress::Width() const { return fixedWidth_ > 0 ? fixedWidth_ : TerminalWidth(stream_); }

void TerminalProgress::Draw(bool changed) {
    const Clock::time_point now = now_();
    // Comes before the visibility check, so that a step beginning while the line is hidden or
    // disabled still gets its own start time.
    if (position_.StepNumber() != timedStep_) {
        timedStep_ = position_.StepNumber();
        stepStart_ = now;
    }
    if (!enabled_ || !visible_) return;
    if (!changed && drawn_ && now - lastDraw_ < kRedrawInterval) return;
    const std::size_t width = Width();
    std::string line = Line(width);
    const std::size_t shown = CodePoints(line);
    // Blanks overwrite what a longer earlier line left behind: 50 characters at 80 columns get 29
    // more.
    if (width > 1 && shown < width - 1) line.append(width - 1 - shown, ' ');
    std::fprintf(stream_, "\r%s", line.c_str());
    std::fflush(stream_);
    drawn_ = true;
    lastDraw_ = now;
}

void TerminalProgress::Erase() {
    if (!enabled_ || !drawn_) return;
    const std::size_t width = Width();
    std::fprintf(stream_, "\r%s\r", std::string(width > 1 ? width - 1 : 0, ' ').c_str());
    std::fflush(stream_);
    drawn_ = false;
}

}  // namespace pm::cli
