#pragma once

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace payslip::db {
class DataSet;
}

namespace payslip::host {

// A lookup dialog over a data set: a grid of the given columns, a search box that
// moves to the first row whose first column starts with the text typed, and OK /
// Cancel. The chosen row is the data set's current row after OK.
class TwwLookupDialog : public ui::Form {
 public:
  TwwLookupDialog(db::DataSet& lookupTable, std::string title, std::vector<ui::GridColumn> columns);

  ui::Edit SearchEdit{*this, "SearchEdit"};
  ui::Grid Grid1{*this, "Grid1"};
  ui::Button OKBtn{*this, "OKBtn", "OK"};
  ui::Button CancelBtn{*this, "CancelBtn", "Cancel"};

  // Shows the dialog modally; true when it ended with OK.
  bool Execute();

  void SearchEditChange();

 private:
  db::DataSet& lookupTable_;
};

}  // namespace payslip::host
