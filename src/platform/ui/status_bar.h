#pragma once

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace payslip::ui {

// One panel of a status bar: its text and width in pixels.
struct StatusPanel {
  std::string text;
  int width = 0;
};

// A status bar along the bottom of a form, in panels.
class StatusBar : public Control {
 public:
  StatusBar(Form& owner, std::string name);

  std::vector<StatusPanel> panels;
};

}  // namespace payslip::ui
