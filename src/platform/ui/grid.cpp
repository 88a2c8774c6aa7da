/*
 * Tracks the selected column of a grid, checking indexes against columns and firing onColExit
 * before a change.
 */
#include "platform/ui/grid.h"

namespace payslip::ui {

Grid::Grid(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::kGrid) {}

void Grid::SetSelectedIndex(int index) {
  if (index < 0 || index >= static_cast<int>(columns.size())) {
    Refuse(std::to_string(index) + " is not a column index (0 to " +
           std::to_string(static_cast<int>(columns.size()) - 1) + ")");
  }
  // Reselecting the current column fires nothing; with three columns, 3 or -1 raises through
  // Refuse.
  if (index == selectedIndex_) return;
  if (onColExit) onColExit();
  selectedIndex_ = index;
}

std::string Grid::SelectedField() const {
  if (selectedIndex_ >= static_cast<int>(columns.size())) return {};
  return columns[selectedIndex_].fieldName;
}

}  // namespace payslip::ui
