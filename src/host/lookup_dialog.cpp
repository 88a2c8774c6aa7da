/*
 * Implements a modal lookup over a data set it borrows and never owns. The constructor sizes the
 * controls and binds the read-only grid to the data set. A double click on the grid ends the
 * dialog with OK. Execute opens the data set before showing it. Typing in the search box moves the
 * current row.
 */
#include "host/lookup_dialog.h"

#include "platform/db/data_set.h"

namespace payslip::host {

TwwLookupDialog::TwwLookupDialog(db::DataSet& lookupTable, std::string title,
                                 std::vector<ui::GridColumn> columns)
    : ui::Form("TwwLookupDialog"), lookupTable_(lookupTable) {
  caption = std::move(title);
  borderStyle = ui::BorderStyle::kDialog;
  centred = true;
  bounds = {0, 0, 420, 300};
  SearchEdit.bounds = {8, 8, 200, 21};
  Grid1.bounds = {8, 36, 404, 220};
  Grid1.dataSet = &lookupTable_;
  Grid1.columns = std::move(columns);
  Grid1.readOnly = true;
  OKBtn.bounds = {256, 266, 75, 25};
  OKBtn.modalResult = ui::ModalResult::kOk;
  CancelBtn.bounds = {337, 266, 75, 25};
  CancelBtn.modalResult = ui::ModalResult::kCancel;
  SearchEdit.onChange = [this] { SearchEditChange(); };
  Grid1.onDblClick = [this] { SetModalResult(ui::ModalResult::kOk); };
}

bool TwwLookupDialog::Execute() {
  lookupTable_.Open();
  return ShowModal() == ui::ModalResult::kOk;
}

void TwwLookupDialog::SearchEditChange() {
  // With no columns or an empty search text nothing moves, so clearing the box keeps the current
  // row.
  if (Grid1.columns.empty() || SearchEdit.Text().empty()) return;
  // Only the first grid column is searched, by prefix and ignoring case.
  lookupTable_.Locate({{Grid1.columns.front().fieldName, SearchEdit.Text()}},
                      {.caseInsensitive = true, .partialKey = true});
}

}  // namespace payslip::host
