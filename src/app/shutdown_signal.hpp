#pragma once

namespace app {

/// Catches SIGTERM, SIGINT and SIGHUP: the handler only notes the signal, and the frame loops end
/// after the frame under way so the profile is flushed and the report written as at any other end.
/// A second one of them while shutting down ends the process at once, by the signal's default action.
void InstallShutdownSignals();

/// The signal that asked the run to end, or 0 while none has.
int ShutdownSignal();

/// The exit status a shell reports for a process ended by `signal`: 128 + its number.
inline int ExitStatusForSignal(int signal) { return 128 + signal; }

}  // namespace app
