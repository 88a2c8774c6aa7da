#pragma once

#include <optional>
#include <string>

namespace payslip::ui {

class Form;

// What a modeless form with a progress bar shows: its visible labels' text and
// its bar. nullopt for a form without a progress bar.
struct ProgressState {
  std::string text;
  int position = 0;
  int min = 0;
  int max = 0;
  // 0 to 100.
  int Percent() const;
};
std::optional<ProgressState> ProgressOf(const Form& form);

// "progress: TEXT [#####---------------] 25%" (for a terminal line).
std::string ProgressBarLine(const ProgressState& state);
// "progress: TEXT 5/20" (for plain lines).
std::string ProgressCountLine(const ProgressState& state);

}  // namespace payslip::ui
