#include "app/game/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace quit_signals {

namespace {

volatile std::sig_atomic_t g_pending = 0;
volatile std::sig_atomic_t g_taken = 0;

extern "C" void OnQuitSignal(int signal) {
    if (g_pending || g_taken) {
        // Asked twice: the game did not get to quit (a frame that hangs); end as the signal would.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_pending = signal;
}

}  // namespace

void Install() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Pending() { return g_pending; }

void Take() {
    g_taken = g_pending;
    g_pending = 0;
}

}  // namespace quit_signals
