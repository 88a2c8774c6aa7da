#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace payslip::db {
class DataSet;
}

namespace payslip::ui {

// A column of a grid: field, title (the field name when empty), width in
// characters, and the values of its drop-down when it has one.
struct GridColumn {
  std::string fieldName;
  std::string title;
  int width = 10;
  bool readOnly = false;
  std::vector<std::string> pickList;
};

// A grid over a data set: one row per record, the current record selected. Edits
// write the fields of the current record (the data set's own editing).
class Grid : public Control {
 public:
  Grid(Form& owner, std::string name);

  db::DataSet* dataSet = nullptr;
  std::vector<GridColumn> columns;
  bool readOnly = false;

  std::function<void()> onDblClick;
  // The selected column is about to change.
  std::function<void()> onColExit;
  // A column title was clicked; receives the column's field name.
  std::function<void(const std::string& fieldName)> onTitleButtonClick;

  // Index of the selected column, 0 when the grid has none.
  int SelectedIndex() const { return selectedIndex_; }
  // Selects column `index`, firing onColExit first when it changes. A UiError when
  // out of range.
  void SetSelectedIndex(int index);
  // The selected column's field name; empty when the grid has no columns.
  std::string SelectedField() const;

 private:
  int selectedIndex_ = 0;
};

}  // namespace payslip::ui
