/*
 * Builds the Query Generator window and handles its code box, description box and two grids. The
 * header table wwQueryTable1 holds the queries. The criteria table wwQueryTable2 is held to the
 * rows of criteriaCode_ by LimitCriteria, and wwTable3 is the field catalogue whose rows fill
 * criteria rows. New sets inserting_, and leaving the code box then appends the header under the
 * typed code. Choosing an existing code limits the grid to its rows and, through CloseUp, puts the
 * header in edit so that leaving the description box writes it. Save, Delete and Preview read the
 * same shared state.
 */
#include "query/form_query.h"

#include <algorithm>
#include <array>

#include "data/progress.h"
#include "host/form_main.h"
#include "host/module_forms.h"
#include "platform/db/field.h"
#include "platform/ui/ui_services.h"
#include "query/query_error.h"
#include "util/text.h"

namespace payslip {
namespace query {
namespace {

// The code width, matching the 8-character CODE column of the lookup box.
constexpr std::size_t kCodeWidth = 8;
// Headers with these codes are hidden from the code box and refused when written.
constexpr std::array<const char*, 5> kReservedCodes = {"ALL", "TERM", "CONF", "HIRE", "ACTIVE"};

}  // namespace

bool IsReservedQueryCode(const std::string& code) {
  return std::any_of(kReservedCodes.begin(), kReservedCodes.end(),
                     [&](const char* reserved) { return code == reserved; });
}

// payrollYear_ is cut from context_.period, so it relies on context_ being declared, and therefore
// initialised, before it. A period such as "202403" gives "2024".
TFormQuery::TFormQuery(db::Connection& connection, QueryEditorContext context)
    : ui::Form("TFormQuery"),
      wwQueryTable1(connection, "wwQueryTable1"),
      wwQueryTable2(connection, "wwQueryTable2"),
      wwTable1(connection, "wwTable1"),
      wwTable3(connection, "wwTable3"),
      AdsTableGroup(connection, "AdsTableGroup"),
      wwQuery1(connection, "wwQuery1"),
      connection_(connection),
      context_(std::move(context)),
      payrollYear_(context_.period.substr(0, 4)) {
  caption = "Query Generator";
  borderStyle = ui::BorderStyle::kDialog;
  centred = true;
  bounds = {0, 0, 760, 460};
  Label1.bounds = {8, 12, 90, 16};
  wwDBLookupComboDlg1.bounds = {100, 8, 120, 21};
  Label2.bounds = {240, 12, 80, 16};
  Edit1.bounds = {320, 8, 240, 21};
  Edit1.maxLength = 30;
  wwDBGrid1.bounds = {8, 40, 560, 340};
  wwDBGrid2.bounds = {576, 40, 176, 340};
  int left = 8;
  for (ui::Button* button : {&BitBtnNew, &BitBtnDelete, &BitBtnSave, &BitBtnSaveAs, &BitBtnPreview,
                             &BitBtnCancel, &BitBtnClose}) {
    button->bounds = {left, 396, 96, 29};
    left += 104;
  }

  wwQueryTable1.tableName = "QUERYHD.ADT";
  wwQueryTable1.SetIndexFieldNames("CODE");
  // Reserved codes never reach the code box's list, so they cannot be chosen there.
  wwQueryTable1.onFilterRecord = [](db::DataSet& header) {
    return !IsReservedQueryCode(header.FieldByName("CODE").AsText());
  };
  wwQueryTable1.filtered = true;
  wwQueryTable2.tableName = "QUERY.ADT";
  wwQueryTable2.SetIndexFieldNames("CODE;ID");
  // A new criteria row takes the code in hand, which keeps it inside the range LimitCriteria set.
  wwQueryTable2.onNewRecord = [this](db::DataSet& row) {
    row.FieldByName("CODE").SetText(criteriaCode_);
  };
  wwQueryTable2.beforePost = [](db::DataSet& row) {
    if (IsReservedQueryCode(row.FieldByName("CODE").AsText())) throw QueryError("Reserved Code!");
  };
  wwTable1.tableName = "QUERYHD.ADT";
  wwTable1.SetIndexFieldNames("CODE");
  ReadCatalogue(wwTable3, "and no2 >= 1");
  AdsTableGroup.tableName = "PGRP_TRX.ADT";
  AdsTableGroup.SetIndexFieldNames("PAY_GROUP;PERIOD");
  AdsTableGroup.readOnly = true;

  wwDBLookupComboDlg1.lookupTable = &wwQueryTable1;
  wwDBLookupComboDlg1.lookupField = "CODE";
  wwDBLookupComboDlg1.selected = {{"CODE", 8, ""}, {"DESCRIPTION", 30, ""}};
  wwDBGrid1.dataSet = &wwQueryTable2;
  wwDBGrid1.columns = {{"STATUS", "(", 3, false, {}},
                       {"FIELDNO", "NO", 7, false, {}},
                       {"DESCRIPTION", "DESCRIPTION", 26, true, {}},
                       {"OP", "OP", 5, false, OperatorChoices()},
                       {"VALUE", "VALUE", 44, false, {}},
                       {"STATUS2", ")", 2, false, {}},
                       {"RELATION", "REL", 6, false, {"AND", "OR", " "}}};
  wwDBGrid1.hint = "Click grid Title to select code\nDate Format  DD/MM/YYYY";
  wwDBGrid2.dataSet = &wwTable3;
  wwDBGrid2.columns = {{"NO2", "No", 5, true, {}}, {"HEADING", "HEADING", 20, true, {}}};
  wwDBGrid2.readOnly = true;

  BitBtnNew.onClick = [this] { BitBtnNewClick(); };
  BitBtnSave.onClick = [this] { BitBtnSaveClick(); };
  BitBtnSaveAs.onClick = [this] { BitBtnSaveAsClick(); };
  BitBtnDelete.onClick = [this] { BitBtnDeleteClick(); };
  BitBtnCancel.onClick = [this] { BitBtnCancelClick(); };
  BitBtnClose.onClick = [this] { BitBtnCloseClick(); };
  BitBtnPreview.onClick = [this] { BitBtnPreviewClick(); };
  wwDBLookupComboDlg1.onExit = [this] { wwDBLookupComboDlg1Exit(); };
  wwDBLookupComboDlg1.onCloseUp = [this](bool modified) { wwDBLookupComboDlg1CloseUp(modified); };
  Edit1.onExit = [this] { Edit1Exit(); };
  wwDBGrid1.onEnter = [this] { wwDBGrid1Enter(); };
  wwDBGrid1.onColExit = [this] { wwDBGrid1ColExit(); };
  wwDBGrid1.onKeyDown = [this](ui::Key& key) { wwDBGrid1KeyDown(key); };
  wwDBGrid2.onDblClick = [this] { wwDBGrid2DblClick(); };
  wwDBGrid2.onTitleButtonClick = [this](const std::string& field) {
    wwDBGrid2TitleButtonClick(field);
  };
  // A double click on the criteria grid opens the same picker as F2 in VALUE.
  wwDBGrid1.onDblClick = [this] { PickValue(); };

  data::ProgressShow(5, "Opening Table.Please wait...");
  wwQueryTable1.Open();
  wwQueryTable2.Open();
  data::ProgressStep();
  wwTable1.Open();
  wwTable3.Open();
  AdsTableGroup.Open();
  data::ProgressStep();
  data::ProgressHide();
  // Until a code is chosen, the grid shows only rows stored with an empty code.
  LimitCriteria("");
}

TFormQuery::~TFormQuery() = default;

void TFormQuery::ReadCatalogue(db::Query& catalogue, const char* numberCondition) {
  catalogue.sql.Add("SELECT * FROM RTABLE");
  catalogue.sql.Add("WHERE");
  catalogue.sql.Add("database1 = 'EMPLOYEE'  or database1 = 'EMPSERV'");
  catalogue.sql.Add(numberCondition);
  // The condition binds only to the EMPSERV arm; the filter holds for both.
  catalogue.onFilterRecord = [](db::DataSet& field) {
    return field.FieldByName("NO2").AsInteger() > 0;
  };
  catalogue.filtered = true;
}

std::string TFormQuery::TypedCode() const { return util::TrimSpaces(wwDBLookupComboDlg1.Value()); }

void TFormQuery::LimitCriteria(const std::string& code) {
  // criteriaCode_ is also what onNewRecord writes, and what Save and wwDBGrid1Enter compare with
  // the typed code.
  criteriaCode_ = code;
  wwQueryTable2.SetRange({db::Value(code)}, {db::Value(code)});
}

void TFormQuery::HeaderBrowsed() {
  // New stays disabled from its click until the header is posted or the insert is cancelled, and
  // also while the header is in edit.
  BitBtnNew.enabled = !inserting_ && wwQueryTable1.State() == db::DataSetState::kBrowse;
}

void TFormQuery::CheckNewCode(const std::string& code) {
  if (IsReservedQueryCode(code)) throw QueryError("Reserved Code!");
  // A longer code would be stored cut, under a name nobody typed.
  if (code.size() > kCodeWidth) {
    throw QueryError("Query code " + code + " is longer than 8 characters");
  }
  // wwTable1 is not filtered, so a stored code is found here even where wwQueryTable1's filter
  // would hide it.
  if (wwTable1.FindKey({db::Value(code)})) throw QueryError("Duplicated Query Code!");
}

void TFormQuery::BitBtnNewClick() {
  wwDBLookupComboDlg1.Clear();
  wwDBLookupComboDlg1.showButton = false;
  wwDBGrid1.enabled = true;
  if (wwQueryTable1.State() != db::DataSetState::kBrowse) wwQueryTable1.Cancel();
  inserting_ = true;
  HeaderBrowsed();
  Edit1.SetText("");
  Focus(wwDBLookupComboDlg1);
  LimitCriteria("");
}

void TFormQuery::wwDBLookupComboDlg1Exit() {
  const std::string code = TypedCode();
  // The header is appended with the code alone; its description stays empty until Save writes it.
  if (inserting_ && !code.empty()) {
    CheckNewCode(code);
    Edit1.SetText("");
    wwQueryTable1.Append();
    wwQueryTable1.FieldByName("CODE").SetText(code);
    wwQueryTable1.Post();
    inserting_ = false;
    // wwTable1 is refreshed so that the next duplicate check sees the new code.
    wwTable1.Refresh();
    HeaderBrowsed();
    LimitCriteria(code);
    return;
  }
  if (!code.empty() && wwQueryTable1.FindKey({db::Value(code)})) {
    Edit1.SetText(wwQueryTable1.FieldByName("DESCRIPTION").AsText());
    LimitCriteria(code);
  } else {
    // An empty or unknown code narrows the grid to the rows of code "x" instead.
    LimitCriteria("x");
  }
}

void TFormQuery::wwDBLookupComboDlg1CloseUp(bool modified) {
  // Nothing happens unless the pick changed the code, and nothing happens during an insert.
  if (!modified || inserting_) return;
  const std::string code = TypedCode();
  if (!wwQueryTable1.FindKey({db::Value(code)})) return;
  // The header is left in edit so that Edit1Exit can write the description.
  wwQueryTable1.Edit();
  HeaderBrowsed();
  Edit1.SetText(wwQueryTable1.FieldByName("DESCRIPTION").AsText());
  LimitCriteria(code);
}

void TFormQuery::Edit1Exit() {
  // Outside edit, the typed description waits in Edit1 for Save.
  if (wwQueryTable1.State() != db::DataSetState::kEdit) return;
  wwQueryTable1.FieldByName("DESCRIPTION").SetText(Edit1.Text());
}

void TFormQuery::BitBtnCancelClick() {
  if (wwQueryTable1.State() != db::DataSetState::kBrowse) wwQueryTable1.Cancel();
  inserting_ = false;
  HeaderBrowsed();
  Edit1.SetText("");
  wwDBLookupComboDlg1.Clear();
  wwDBLookupComboDlg1.showButton = true;
  wwDBLookupComboDlg1.enabled = true;
  LimitCriteria("");
}

void TFormQuery::BitBtnCloseClick() {
  if (wwQueryTable1.State() != db::DataSetState::kBrowse) wwQueryTable1.Cancel();
  // Pending edits of both tables are dropped, so closing writes nothing.
  if (wwQueryTable2.State() != db::DataSetState::kBrowse) wwQueryTable2.Cancel();
  SetModalResult(ui::ModalResult::kClose);
}

void TFormQuery::wwDBGrid1Enter() {
  const std::string code = TypedCode();
  // The grid is usable only when a code is typed, the criteria range is that code and the header's
  // current row carries it, so no row is typed under another code.
  wwDBGrid1.enabled =
      !code.empty() && criteriaCode_ == code && wwQueryTable1.FieldByName("CODE").AsText() == code;
}

bool TFormQuery::FromCatalogue(int fieldNo, Criterion& row) {
  if (!wwTable3.Locate({{"NO2", db::Value(std::int64_t{fieldNo})}})) return false;
  row.description = wwTable3.FieldByName("HEADING").AsText();
  row.field = wwTable3.FieldByName("FIELD").AsText();
  row.type = wwTable3.FieldByName("TYPE1").AsText();
  return true;
}

void TFormQuery::wwDBGrid1ColExit() {
  if (wwQueryTable2.IsEmpty() && wwQueryTable2.State() == db::DataSetState::kBrowse) return;
  const std::int64_t fieldNo = wwQueryTable2.FieldByName("FIELDNO").AsInteger();
  if (fieldNo == 0) return;
  // A number the catalogue lacks would leave the row without a field, and the
  // row's condition would silently drop out of the query.
  if (!wwTable3.Locate({{"NO2", db::Value(fieldNo)}})) {
    throw QueryError("Field number " + std::to_string(fieldNo) + " is not in the field catalogue");
  }
  // The Locate above left wwTable3 on the matching row, which FillFromCatalogue copies.
  FillFromCatalogue();
}

void TFormQuery::FillFromCatalogue() {
  // Only a browsing row is put into edit; a row already being inserted or edited is filled as it
  // is. Either way the row is posted at the end.
  if (wwQueryTable2.State() == db::DataSetState::kBrowse) wwQueryTable2.Edit();
  wwQueryTable2.FieldByName("FIELDNO").SetInteger(wwTable3.FieldByName("NO2").AsInteger());
  wwQueryTable2.FieldByName("DESCRIPTION").SetText(wwTable3.FieldByName("HEADING").AsText());
  wwQueryTable2.FieldByName("FIELD").SetText(wwTable3.FieldByName("FIELD").AsText());
  wwQueryTable2.FieldByName("TYPE").SetText(wwTable3.FieldByName("TYPE1").AsText());
  wwQueryTable2.Post();
}

void TFormQuery::wwDBGrid1KeyDown(ui::Key& key) {
  if (key == ui::Key::kF4) {
    if (wwQueryTable2.IsEmpty()) return;
    // F4 deletes the current row after confirmation; an empty grid ignores it.
    if (ui::Ui().Confirm("Are you sure to delete this Line ?")) wwQueryTable2.Delete();
    return;
  }
  if (key == ui::Key::kF2 && wwDBGrid1.SelectedField() == "VALUE") {
    PickValue();
    return;
  }
  // Enter in the REL column starts the next line: a row is appended, the cursor moves to column 1
  // (NO), and the row is posted at once with the code onNewRecord gave it.
  if (key == ui::Key::kEnter && wwDBGrid1.SelectedField() == "RELATION") {
    wwQueryTable2.Append();
    wwDBGrid1.SetSelectedIndex(1);
    wwQueryTable2.Post();
  }
}

void TFormQuery::wwDBGrid2DblClick() {
  // A double click in the catalogue works only while the criteria grid is enabled. An empty
  // criteria grid first gets a row to fill.
  if (!wwDBGrid1.enabled || wwTable3.IsEmpty()) return;
  if (wwQueryTable2.IsEmpty() && wwQueryTable2.State() == db::DataSetState::kBrowse) {
    wwQueryTable2.Append();
  }
  // The catalogue row under wwDBGrid2's cursor fills the current criteria row.
  FillFromCatalogue();
}

}  // namespace query

namespace host {

std::unique_ptr<ui::Form> CreateQueryEditor(TFormMain& main, const std::string& period) {
  // The editor takes the user, access clause and company name of the main window, and shares its
  // connection.
  query::QueryEditorContext context{main.context.userId, period, main.context.accessClause,
                                    main.context.companyName};
  return std::make_unique<query::TFormQuery>(main.Connection(), std::move(context));
}

}  // namespace host
}  // namespace payslip
