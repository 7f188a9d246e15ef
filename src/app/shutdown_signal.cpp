#include "app/shutdown_signal.hpp"

#include <signal.h>

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t g_shutdown_signal = 0;

// Async-signal-safe: a store, or for a second signal the default action put back and the signal
// raised again (it is blocked while this runs, so it ends the process as the handler returns).
void NoteShutdownSignal(int signal) {
  if (g_shutdown_signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  g_shutdown_signal = signal;
}

}  // namespace

void InstallShutdownSignals() {
  struct sigaction action {};
  action.sa_handler = NoteShutdownSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART: a read or write of the frame under way goes on instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int ShutdownSignal() { return g_shutdown_signal; }

}  // namespace app
