#include "platform/ui/interrupt.h"

#include <csignal>

namespace payslip::ui {
namespace {

volatile std::sig_atomic_t pending = 0;

extern "C" void OnInterrupt(int) {
  // Only async-signal-safe work here. A request nobody took yet means the run is
  // not listening: a second Ctrl-C ends the process the ordinary way.
  if (pending != 0) {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    return;
  }
  pending = 1;
}

struct sigaction previousAction;

}  // namespace

InterruptHandler::InterruptHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previousAction);
}

InterruptHandler::~InterruptHandler() { sigaction(SIGINT, &previousAction, nullptr); }

void RequestInterrupt() { pending = 1; }

bool InterruptPending() { return pending != 0; }

bool TakeInterrupt() {
  const bool was = pending != 0;
  pending = 0;
  return was;
}

}  // namespace payslip::ui
