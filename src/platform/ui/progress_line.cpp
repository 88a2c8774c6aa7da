/*
 * Reads a form's progress for text output. ProgressOf takes the form's first progress bar and
 * joins the captions of its showing, non-empty labels with single spaces. The two line builders
 * format that state either as a 20-cell bar with a percentage or as a position/max count.
 */
#include "platform/ui/progress_line.h"

#include "platform/ui/form.h"
#include "platform/ui/progress_bar.h"

namespace payslip::ui {

int ProgressState::Percent() const {
  // An empty or inverted range reads as complete.
  if (max <= min) return 100;
  // The difference is widened before it is multiplied by 100. Position 5 in 0..20 gives 500 / 20 =
  // 25.
  return static_cast<int>(static_cast<long long>(position - min) * 100 / (max - min));
}

std::optional<ProgressState> ProgressOf(const Form& form) {
  const ProgressBar* bar = nullptr;
  std::string text;
  for (const Control* control : form.Controls()) {
    // Only the first progress bar counts. A later bar matches neither branch and is skipped.
    if (control->Kind() == ControlKind::kProgressBar && bar == nullptr) {
      bar = static_cast<const ProgressBar*>(control);
    } else if (control->Kind() == ControlKind::kLabel && control->Showing() &&
               !control->caption.empty()) {
      if (!text.empty()) text += ' ';
      text += DisplayCaption(control->caption);
    }
  }
  if (bar == nullptr) return std::nullopt;
  return ProgressState{text, bar->Position(), bar->Min(), bar->Max()};
}

std::string ProgressBarLine(const ProgressState& state) {
  constexpr int kWidth = 20;
  // Integer division rounds down, so 25% fills 5 of 20 cells and 99% fills 19.
  const int filled = state.Percent() * kWidth / 100;
  return "progress: " + state.text + " [" + std::string(filled, '#') +
         std::string(kWidth - filled, '-') + "] " + std::to_string(state.Percent()) + "%";
}

std::string ProgressCountLine(const ProgressState& state) {
  return "progress: " + state.text + " " + std::to_string(state.position) + "/" +
         std::to_string(state.max);
}

}  // namespace payslip::ui
