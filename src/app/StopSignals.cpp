#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t gStopRequested = 0;
void RequestStop(int) { gStopRequested = 1; }

}  // namespace

void InstallStopSignals() {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN && sig == SIGHUP) continue;
    struct sigaction stop {};
    stop.sa_handler = RequestStop;
    // A call the signal interrupts (opening a trace pipe nobody reads yet, a write) goes on: the
    // signal only asks the loop to stop, it must not make start-up fail.
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    sigaction(sig, &stop, nullptr);
  }
  // A reader that went away (`--trace - | head -1`) ends the trace, not the game.
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() { return gStopRequested != 0; }
