#pragma once

namespace payslip::ui {

// Ctrl-C of a headless run stands for the Escape key of the window that processes
// messages: the handler only records the request; the event pump turns it into
// Escape. A second Ctrl-C before the first was taken ends the process as usual.
class InterruptHandler {
 public:
  // Installs the SIGINT handler; the destructor puts the previous one back.
  InterruptHandler();
  ~InterruptHandler();
  InterruptHandler(const InterruptHandler&) = delete;
  InterruptHandler& operator=(const InterruptHandler&) = delete;
};

// Records a request as the handler does.
void RequestInterrupt();
bool InterruptPending();
// Answers whether a request was pending and clears it.
bool TakeInterrupt();

}  // namespace payslip::ui
