#pragma once
// Ctrl-C (SIGINT) and SIGTERM end the game through its normal quit path: the handler only
// notes the signal, and the game loop asks the application to quit at its next frame, so
// settings are saved and the process exits with 0. A second signal while the first is still
// pending ends the process at once, the way the signal would without a handler.

namespace quit_signals {

/// Installs the handlers; call once at start-up.
void Install();
/// The signal received and not yet taken, 0 when none.
int Pending();
/// Marks the pending signal as taken (the quit has been asked for).
void Take();

}  // namespace quit_signals
