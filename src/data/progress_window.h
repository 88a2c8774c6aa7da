#pragma once

#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"

namespace payslip::data {

// The progress window of a call: a message above a bar, shown without being modal
// while a long loop runs. Escape asks whether to stop; a confirmed stop sets the
// cancel-requested flag that ProgressStep reports. Creating one makes it the
// module's progress window (ProgressShow and friends act on it) until it goes.
class TFormMsg : public ui::Form {
 public:
  TFormMsg();
  ~TFormMsg() override;
  // A progress window that is no call's (FormMsg's stand-in outside any call).
  struct Unlisted {};
  explicit TFormMsg(Unlisted);

  ui::Label Label1{*this, "Label1"};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};

  // The maximum the bar takes when the window next becomes visible.
  int PendingMaximum() const { return pendingMaximum_; }
  void SetPendingMaximum(int maximum) { pendingMaximum_ = maximum; }
  // A person confirmed a stop since the window was last closed.
  bool CancelRequested() const { return cancelRequested_; }
  void ClearCancelRequest() { cancelRequested_ = false; }

  // Handlers.
  void FormShow();
  void FormClose();
  void FormKeyDown(ui::Key& key);

 private:
  int pendingMaximum_ = 0;
  bool cancelRequested_ = false;
  bool listed_ = false;  // in the running call's list of progress windows
};

// The module's progress window: the TFormMsg created last in the running call and still
// alive, or one kept for the process when the call created none (code run outside a call).
TFormMsg& FormMsg();

}  // namespace payslip::data
