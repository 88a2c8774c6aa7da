// The editor's commands that write or run a query: Save, Save As, Delete, the
// test and Preview.
#include <functional>

#include "data/table_access.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/report/printer_device.h"
#include "platform/ui/ui_services.h"
#include "query/clause_check.h"
#include "query/form_query.h"
#include "query/payroll_year_filter.h"
#include "query/query_clause.h"
#include "query/query_error.h"
#include "query/query_listing_report.h"
#include "util/printer_query.h"
#include "util/text.h"

namespace payslip::query {
namespace {

// Save As cuts the typed answer to this width before trimming, so "ABCDEFGHIJ" becomes "ABCDEFGH".
constexpr std::size_t kCodeWidth = 8;

// Runs `work` as one unit of the connection: all of it is written or none.
void AllOrNothing(db::Connection& connection, const std::function<void()>& work) {
  connection.BeginTransaction();
  try {
    work();
  } catch (...) {
    connection.Rollback();
    throw;
  }
  connection.Commit();
}

// Appends one criteria row under `code` and posts it; fieldNo is written as an integer and every
// other field as text.
void WriteRow(db::DataSet& rows, const std::string& code, const Criterion& row) {
  rows.Append();
  rows.FieldByName("CODE").SetText(code);
  rows.FieldByName("STATUS").SetText(row.status);
  rows.FieldByName("FIELDNO").SetInteger(row.fieldNo);
  rows.FieldByName("DESCRIPTION").SetText(row.description);
  rows.FieldByName("OP").SetText(row.op);
  rows.FieldByName("VALUE").SetText(row.value);
  rows.FieldByName("STATUS2").SetText(row.status2);
  rows.FieldByName("RELATION").SetText(row.relation);
  rows.FieldByName("TYPE").SetText(row.type);
  rows.FieldByName("FIELD").SetText(row.field);
  rows.Post();
}

void DeleteRowsOf(db::Connection& connection, const std::string& code) {
  // Uses its own QUERY.ADT table ranged to `code`, leaving wwQueryTable2 aside.
  db::Table rows(connection, "AdsTable1");
  rows.tableName = "QUERY.ADT";
  rows.SetIndexFieldNames("CODE;ID");
  rows.Open();
  rows.SetRange({db::Value(code)}, {db::Value(code)});
  while (!rows.IsEmpty()) {
    // Each pass deletes the first row left in the range, until none remains.
    rows.First();
    rows.Delete();
  }
}

}  // namespace

void TFormQuery::BitBtnSaveClick() {
  const std::string code = TypedCode();
  // These checks run before anything is written: an empty or reserved code raises at once.
  if (code.empty()) throw QueryError("Empty Query Name not allowed !");
  if (IsReservedQueryCode(code)) throw QueryError("Reserved Code!");
  wwDBLookupComboDlg1.enabled = true;
  wwDBLookupComboDlg1.showButton = true;
  // Save writes the query whose code is typed: a header the window showed before
  // under another code is left alone.
  if (wwQueryTable1.State() != db::DataSetState::kBrowse) wwQueryTable1.Cancel();
  // During an insert the header is appended only now, after CheckNewCode. Otherwise the existing
  // header of the typed code is found and edited, and a missing one raises.
  if (inserting_) {
    CheckNewCode(code);
    wwQueryTable1.Append();
    wwQueryTable1.FieldByName("CODE").SetText(code);
    inserting_ = false;
  } else {
    if (wwQueryTable1.State() == db::DataSetState::kEdit) wwQueryTable1.Cancel();
    if (!wwQueryTable1.FindKey({db::Value(code)})) {
      throw QueryError("Query " + code + " does not exist: New creates it");
    }
    wwQueryTable1.Edit();
  }
  wwQueryTable1.FieldByName("DESCRIPTION").SetText(Edit1.Text());
  wwQueryTable1.Post();
  wwTable1.Refresh();
  HeaderBrowsed();
  // A pending criteria row is posted only when the grid holds the typed code's rows; under another
  // code it is dropped.
  if (criteriaCode_ == code && wwQueryTable2.State() != db::DataSetState::kBrowse) {
    wwQueryTable2.Post();
  } else if (wwQueryTable2.State() != db::DataSetState::kBrowse) {
    wwQueryTable2.Cancel();
  }
  LimitCriteria(code);
  // The test runs after the header and rows are written, so a refused condition raises with the
  // query already saved.
  TestQuery(code);
}

void TFormQuery::BitBtnSaveAsClick() {
  const std::string source = TypedCode();
  if (source.empty()) throw QueryError("Empty Query Name not allowed !");
  // The source is looked up in wwTable1, whose DESCRIPTION is copied to the new header.
  if (!wwTable1.FindKey({db::Value(source)})) {
    throw QueryError("Query " + source + " does not exist: Save it first");
  }
  const std::string description = wwTable1.FieldByName("DESCRIPTION").AsText();
  const std::optional<std::string> answer = ui::Ui().InputBox("Input Box", "Query Code", "");
  // Dismissing the input box gives no answer and copies nothing.
  if (!answer) return;
  const std::string code = util::TrimSpaces(answer->substr(0, kCodeWidth));
  if (code.empty()) throw QueryError("Empty Query Name not allowed !");
  CheckNewCode(code);
  db::Table sourceRows(connection_, "AdsTable1");
  sourceRows.tableName = "QUERY.ADT";
  sourceRows.SetIndexFieldNames("CODE;ID");
  // The source rows are read before the transaction, and the same data set then receives the
  // copies under the new code.
  const std::vector<Criterion> copied = ReadCriteria(sourceRows, source);
  // The copy is written whole or not at all: a failure leaves no half query behind.
  AllOrNothing(connection_, [&] {
    db::Table header(connection_, "AdsTable1");
    header.tableName = "QUERYHD.ADT";
    header.Open();
    header.Append();
    header.FieldByName("CODE").SetText(code);
    header.FieldByName("DESCRIPTION").SetText(description);
    header.Post();
    for (const Criterion& row : copied) WriteRow(sourceRows, code, row);
  });
  wwTable1.Refresh();
  wwQueryTable1.Refresh();
}

void TFormQuery::BitBtnDeleteClick() {
  const std::string code = TypedCode();
  if (wwQueryTable2.State() != db::DataSetState::kBrowse) wwQueryTable2.Cancel();
  if (wwQueryTable1.State() != db::DataSetState::kBrowse) wwQueryTable1.Cancel();
  inserting_ = false;
  // Only the query whose code is typed goes, rows and header together.
  if (!code.empty() && !IsReservedQueryCode(code)) {
    AllOrNothing(connection_, [&] {
      DeleteRowsOf(connection_, code);
      if (wwTable1.FindKey({db::Value(code)})) wwTable1.Delete();
    });
  }
  wwTable1.Refresh();
  wwQueryTable1.Refresh();
  HeaderBrowsed();
  wwDBLookupComboDlg1.enabled = true;
  wwDBLookupComboDlg1.showButton = true;
  Edit1.SetText("");
  wwDBLookupComboDlg1.Clear();
  LimitCriteria("");
}

std::string TFormQuery::TestQuery(const std::string& code) {
  LimitCriteria(code);
  wwQueryTable2.First();
  while (!wwQueryTable2.Eof()) {
    // Rows with neither a VALUE nor a field number are deleted. After Delete the loop does not
    // call Next; only a kept row advances the cursor.
    if (wwQueryTable2.FieldByName("VALUE").AsText().empty() &&
        wwQueryTable2.FieldByName("FIELDNO").AsInteger() == 0) {
      wwQueryTable2.Delete();
    } else {
      wwQueryTable2.Next();
    }
  }
  // The rows are read back from the table after the deletions, so the condition is built from what
  // is stored.
  const std::string clause = CriteriaClause(ReadCriteria(wwQueryTable2, code));
  TestQueryClause(connection_, context_.userId, clause);
  return clause;
}

void TFormQuery::CheckCriteria(std::vector<Criterion>& rows) {
  int line = 0;
  for (Criterion& row : rows) {
    ++line;
    // Rows without a field number skip the catalogue lookup. line counts from 1 over all rows,
    // blank ones included.
    if (row.fieldNo == 0) continue;
    if (!FromCatalogue(row.fieldNo, row)) {
      throw QueryError("Query line " + std::to_string(line) + ": field number " +
                       std::to_string(row.fieldNo) + " is not in the field catalogue");
    }
  }
  std::vector<Criterion> used;
  for (const Criterion& row : rows) {
    // Keeps the same rows TestQuery would keep, without deleting or writing any.
    if (!row.value.empty() || row.fieldNo != 0) used.push_back(row);
  }
  TestQueryClause(connection_, context_.userId, CriteriaClause(used));
}

void TFormQuery::ReplaceCriteria(const std::string& code, const std::vector<Criterion>& rows) {
  if (IsReservedQueryCode(code)) throw QueryError("Reserved Code!");
  // A pending grid row is dropped before the rows are replaced.
  if (wwQueryTable2.State() != db::DataSetState::kBrowse) wwQueryTable2.Cancel();
  // The old rows are deleted and the new rows written in one transaction, so a failed write keeps
  // the old rows.
  AllOrNothing(connection_, [&] {
    DeleteRowsOf(connection_, code);
    db::Table target(connection_, "AdsTable1");
    target.tableName = "QUERY.ADT";
    target.Open();
    for (const Criterion& row : rows) WriteRow(target, code, row);
  });
  LimitCriteria(code);
  wwQueryTable2.Refresh();
}

void TFormQuery::BitBtnPreviewClick() {
  const std::string code = TypedCode();
  // A pending grid row is posted first so that the test and the listing see it.
  if (wwQueryTable2.State() != db::DataSetState::kBrowse) wwQueryTable2.Post();
  // TestQuery raises before the button is disabled, so a refused condition leaves Preview enabled.
  const std::string clause = TestQuery(code);
  BitBtnPreview.enabled = false;
  struct Enable {
    ui::Button& button;
    db::Query& query;
    // Runs on every exit from the listing, thrown errors included, closing wwQuery1 and enabling
    // Preview again.
    ~Enable() {
      query.Close();
      button.enabled = true;
    }
  } enableAgain{BitBtnPreview, wwQuery1};
  wwQuery1.Close();
  wwQuery1.sql.Clear();
  data::GiveTablePassword(wwQuery1, "EMPLOYEE");
  data::GiveTablePassword(wwQuery1, "EMPSERV");
  wwQuery1.sql.Add(
      "select employee.pay_group,employee.emp_no,employee.emp_name,hired_date,"
      "last_payment_date,termination_date,EMPSERV.department,EMPSERV.category from "
      "\"EMPLOYEE.ADT\" EMPLOYEE,\"EMPSERV.ADT\" empserv ");
  wwQuery1.sql.Add("where employee.emp_no = empSERV.emp_no and EMPSERV.userid = :USERID");
  // The clause goes right after the USERID test, with the access clause after it and the ordering
  // last.
  wwQuery1.sql.Add(clause);
  // The listing shows only the employees the user may see.
  wwQuery1.sql.Add(context_.accessClause);
  wwQuery1.sql.Add("ORDER BY EMPLOYEE.EMP_NAME");
  wwQuery1.ParamByName("USERID").SetText(context_.userId);
  PayrollYearFilter filter(AdsTableGroup, payrollYear_);
  // The lambda holds its own copy of the filter, so the row filter keeps working after the local
  // object goes out of scope.
  wwQuery1.onFilterRecord = [filter](db::DataSet& row) { return filter.Accepts(row); };
  wwQuery1.filtered = true;
  wwQuery1.Open();
  QueryListingSettings settings;
  settings.companyName = context_.companyName;
  settings.title = "Query Listing : " + Edit1.Text();
  // The listing prints on the paper of the first installed printer.
  settings.paperName = util::PrinterPaperName(report::CupsPrinterCatalog());
  PrintQueryListing(wwQuery1, settings);
}

}  // namespace payslip::query
