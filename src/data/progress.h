#pragma once

#include <string>

#include "data/progress_window.h"

namespace payslip::data {

// The progress operations of long loops, on the module's progress window:
//   ProgressShow(count, text);
//   while (!records.Eof() && ProgressStep()) { ...; records.Next(); }
//   ProgressHide();
// A confirmed stop ends the loop as if the records had run out.

// Shows `message` with the window (not modal), storing `maximum` for the bar. The
// bar takes the range 0..maximum (step 1) only when the window becomes visible; on
// a visible window only the caption and message change. The position is never
// reset (a new range limits it).
void ProgressShow(int maximum, const std::string& message);
// Handles pending events (Escape reaches the window here), advances the bar by
// one step, and answers false once a stop was confirmed.
bool ProgressStep();
// Clears the stop request and closes the window.
void ProgressHide();

}  // namespace payslip::data
