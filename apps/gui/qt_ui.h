#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ui_services.h"

namespace payslip::gui {

class FormWindow;

// UiServices in real windows: message boxes with the module's texts exactly as
// given, the Yes/No warning, the input box, the folder picker, forms shown modally
// (a nested event loop until the form is hidden) or modelessly (the progress
// window), popup menus, and the event pump long loops call. Keys reach the forms
// through an event filter on the application. REQUIRES: a QApplication.
class QtUi final : public QObject, public ui::UiServices {
 public:
  QtUi();
  ~QtUi() override;

  // Whether a form called `formName` was shown modally since the start.
  bool Shown(const std::string& formName) const;

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultText) override;
  std::optional<std::string> PickFolder(const std::string& caption,
                                        const std::string& start) override;
  ui::ModalResult ShowModal(ui::Form& form) override;
  void ShowModeless(ui::Form& form) override;
  void HideModeless(ui::Form& form) override;
  void Popup(ui::PopupMenu& menu, int x, int y) override;
  // Handles pending events; the windows shown without being modal re-read their
  // forms at most every few hundredths of a second.
  void ProcessMessages() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<std::string> shownModal_;
  std::vector<std::unique_ptr<FormWindow>> modeless_;
  std::chrono::steady_clock::time_point lastRefresh_{};
};

// Title of the module's message boxes.
inline constexpr const char* kMessageTitle = "Payslip";

}  // namespace payslip::gui
