#pragma once

#include "platform/ui/control.h"

namespace payslip::ui {

// A progress bar: a position between a minimum and a maximum.
class ProgressBar : public Control {
 public:
  ProgressBar(Form& owner, std::string name);

  // Advance of StepIt.
  int step = 10;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // Sets the range; the position is kept, limited to the new range. A maximum
  // below the minimum is taken as the minimum.
  void SetRange(int min, int max);
  void SetMin(int min) { SetRange(min, max_ < min ? min : max_); }
  void SetMax(int max) { SetRange(min_, max); }
  // Limited to the range.
  void SetPosition(int position);
  // Advances by `step`; past the maximum the bar starts again from the minimum,
  // as the platform's bar does.
  void StepIt();

  // "POSITION/MAX".
  std::string ValueText() const override;

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

}  // namespace payslip::ui
