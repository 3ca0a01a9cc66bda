#pragma once
// Ctrl-C (SIGINT) and SIGTERM as the progress window's Cancel: the work stops at the next
// file and lets go of what it holds on the way out (the hidden files of pictures not yet
// in place, a connection), instead of dying with them left behind.
namespace pm {
class CancelFlag;
}

namespace pm::cli {

// From now on the first SIGINT or SIGTERM requests flag, which must live until the
// program ends; a second one ends the program at once, as it would have without this.
void CancelOnSignals(CancelFlag& flag);

// The signal that requested the flag; 0 when none has.
int CancelSignal();

// The exit status of a run that the signal cancelled: 128 + its number (130, 143), as a
// shell reports a program that the signal ended.
int CancelledExitStatus(int signal);

}  // namespace pm::cli
