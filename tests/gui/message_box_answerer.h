#pragma once

#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace payslip::gui::testing {

// While it lives, every message box that opens is read (title and text) and
// answered with `button` (its other button when it has no such one).
class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok);

  // "TITLE: TEXT" of each box answered, in order.
  const std::vector<std::string>& Boxes() const { return boxes_; }
  void Answer(QMessageBox::StandardButton button) { button_ = button; }

 private:
  void Poll();

  QMessageBox::StandardButton button_;
  QTimer timer_;
  std::vector<std::string> boxes_;
};

}  // namespace payslip::gui::testing
