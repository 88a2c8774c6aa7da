#pragma once

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_combo.h"
#include "query/criterion.h"

namespace payslip::query {

// What the editor needs of the call: the user, the period, the employees the user
// may see and the company name for the listing.
struct QueryEditorContext {
  std::string userId;
  std::string period;
  std::string accessClause;
  std::string companyName;
};

// The query editor "Query Generator": creates, changes, copies, deletes, tests and
// lists stored employee queries (QUERYHD and QUERY). Every command acts on the
// code typed in the code box, never on a query the window showed before. Errors
// are raised as QueryError carrying the window's message; the event loop shows them.
class TFormQuery : public ui::Form {
 public:
  // Opens the data sets with the progress window telling so. Raises the database's
  // error when one cannot be opened. REQUIRES: connection open.
  TFormQuery(db::Connection& connection, QueryEditorContext context);
  ~TFormQuery() override;

  // QUERYHD without the reserved codes; the header being edited.
  db::Table wwQueryTable1;
  // QUERY rows of the code in hand (CODE;ID order).
  db::Table wwQueryTable2;
  // Second view of QUERYHD for duplicate checks.
  db::Table wwTable1;
  // The field catalogue (RTABLE rows of EMPLOYEE and EMPSERV with NO2 > 0).
  db::Query wwTable3;
  // Pay group periods for the payroll-year filter.
  db::Table AdsTableGroup;
  // Employees of the test and the listing.
  db::Query wwQuery1;

  ui::Label Label1{*this, "Label1", "Query Name :  "};
  ui::LookupCombo wwDBLookupComboDlg1{*this, "wwDBLookupComboDlg1"};
  ui::Label Label2{*this, "Label2", "Description :"};
  ui::Edit Edit1{*this, "Edit1"};
  ui::Grid wwDBGrid1{*this, "wwDBGrid1"};
  ui::Grid wwDBGrid2{*this, "wwDBGrid2"};
  ui::Button BitBtnNew{*this, "BitBtnNew", "&New"};
  ui::Button BitBtnDelete{*this, "BitBtnDelete", "&Delete "};
  ui::Button BitBtnSave{*this, "BitBtnSave", "&Save "};
  ui::Button BitBtnSaveAs{*this, "BitBtnSaveAs", "&Save As"};
  ui::Button BitBtnPreview{*this, "BitBtnPreview", "Preview"};
  ui::Button BitBtnCancel{*this, "BitBtnCancel", "&Cancel "};
  ui::Button BitBtnClose{*this, "BitBtnClose", "&Close"};

  // Handlers.
  void BitBtnNewClick();
  void wwDBLookupComboDlg1Exit();
  void wwDBLookupComboDlg1CloseUp(bool modified);
  void Edit1Exit();
  void BitBtnSaveClick();
  void BitBtnSaveAsClick();
  void BitBtnDeleteClick();
  void BitBtnCancelClick();
  void BitBtnCloseClick();
  void BitBtnPreviewClick();
  void wwDBGrid1Enter();
  void wwDBGrid1ColExit();
  void wwDBGrid1KeyDown(ui::Key& key);
  void wwDBGrid2DblClick();
  void wwDBGrid2TitleButtonClick(const std::string& fieldName);
  // The value picker (F2 in VALUE, double click on the criteria grid): the calendar
  // for a date field, else the list the row's field offers; the choice becomes VALUE.
  void PickValue();
  // The catalogue lookup (ordered by HEADING): the chosen field fills the current row.
  void LookupCatalogue();

  // True between New and the header's first posting.
  bool Inserting() const { return inserting_; }
  // The code in the code box, without surrounding blanks.
  std::string TypedCode() const;
  // Limits the criteria rows to `code`; new rows get it.
  void LimitCriteria(const std::string& code);
  // Deletes the blank rows of `code`, builds its condition and runs it once.
  // Answers the condition. Raises QueryError when either fails.
  std::string TestQuery(const std::string& code);
  // Fills FIELD, DESCRIPTION and TYPE of each row from the catalogue by its field
  // number, then builds and runs the condition the rows make, writing nothing.
  // Raises QueryError naming a field number not in the catalogue, or the
  // condition's fault.
  void CheckCriteria(std::vector<Criterion>& rows);
  // Replaces every criteria row of `code` by `rows`, all or nothing.
  void ReplaceCriteria(const std::string& code, const std::vector<Criterion>& rows);

 private:
  // Copies the catalogue row with NO2 `fieldNo` into `row`; false when there is none.
  bool FromCatalogue(int fieldNo, Criterion& row);
  // Fills the current criteria row from the current catalogue row and posts it.
  void FillFromCatalogue();
  void HeaderBrowsed();
  // Gives `catalogue` the field catalogue statement ending in `numberCondition`,
  // with only rows of NO2 > 0.
  static void ReadCatalogue(db::Query& catalogue, const char* numberCondition);
  // Refuses a code a new query cannot take: reserved, too long or already used.
  void CheckNewCode(const std::string& code);

  db::Connection& connection_;
  QueryEditorContext context_;
  std::string payrollYear_;
  std::string criteriaCode_;
  // New was clicked and the header waits for its code: it is appended when the
  // code box is left, so no header without a code is ever written.
  bool inserting_ = false;
};

// True for the codes the editor does not store: ALL and the period window codes.
bool IsReservedQueryCode(const std::string& code);

}  // namespace payslip::query
