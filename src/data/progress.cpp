/*
 * Drives the module's progress window. FormMsg() is looked up at each call, so each step acts on
 * the window created last that is still alive.
 */
#include "data/progress.h"

#include "platform/ui/ui_services.h"

namespace payslip::data {

void ProgressShow(int maximum, const std::string& message) {
  TFormMsg& window = FormMsg();
  window.caption = "Progress Bar";
  window.SetPendingMaximum(maximum);
  window.Label1.caption = message;
  window.Show();
}

bool ProgressStep() {
  TFormMsg& window = FormMsg();
  ui::Ui().ProcessMessages();
  window.ProgressBar1.StepIt();
  return !window.CancelRequested();
}

void ProgressHide() {
  TFormMsg& window = FormMsg();
  // Cleared before closing, so the next loop starts unstopped.
  window.ClearCancelRequest();
  window.Close();
}

}  // namespace payslip::data
