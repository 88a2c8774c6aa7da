/*
 * Keeps a progress bar's position inside its range. Every setter clamps the position, and StepIt
 * wraps back to the minimum once it passes the maximum.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>
#include <string>

namespace payslip::ui {

ProgressBar::ProgressBar(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::kProgressBar) {}

void ProgressBar::SetRange(int min, int max) {
  min_ = min;
  // SetRange(50, 10) makes the maximum 50, an empty range in which the position can only be 50.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
}

void ProgressBar::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

void ProgressBar::StepIt() {
  position_ += step;
  // From 95 with step 10 in the range 0..100, the sum 105 wraps to 0. A negative step that falls
  // below the minimum stops at the minimum.
  if (position_ > max_) {
    position_ = min_;
  } else if (position_ < min_) {
    position_ = min_;
  }
}

std::string ProgressBar::ValueText() const {
  return std::to_string(position_) + "/" + std::to_string(max_);
}

}  // namespace payslip::ui
