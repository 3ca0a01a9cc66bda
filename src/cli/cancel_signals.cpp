#include "cli/cancel_signals.h"

#include <signal.h>

#include "platform/cancellation.h"

namespace pm::cli {
namespace {

CancelFlag* g_flag = nullptr;
volatile sig_atomic_t g_signal = 0;

// Only what a signal handler may do: a lock-free atomic store and a sig_atomic_t.
void OnSignal(int signal) {
    g_signal = signal;
    if (g_flag != nullptr) g_flag->Request();
}

}  // namespace

void CancelOnSignals(CancelFlag& flag) {
    g_flag = &flag;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The handler is taken back once it ran: a second signal ends the program.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM}) {
        // A signal the caller ignores (a job started with nohup or in the background of a
        // shell without job control) stays ignored.
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

int CancelSignal() { return g_signal; }

int CancelledExitStatus(int signal) { return 128 + signal; }

}  // namespace pm::cli
