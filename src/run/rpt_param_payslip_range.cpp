// The range boxes of the payslip dialog: employees or codes, as the sort choice asks.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/call_context.h"
#include "platform/db/field.h"
#include "query/base_employee_select.h"
#include "run/rpt_param_payslip.h"

namespace payslip::run {
namespace {

// Code category the range boxes list for each sort choice; empty where they list
// employees.
const char* const kSortCategories[] = {"",    "",    "DEP", "CST", "",    "CAT",
                                       "DIV", "SEC", "DEP", "COM", "COM", "DEP"};

// Any index outside the table's twelve entries gives empty text, as the employee sorts do; 2 gives
// "DEP" and 5 gives "CAT".
std::string CategoryOf(int sortIndex) {
  if (sortIndex < 0 || sortIndex >= static_cast<int>(std::size(kSortCategories))) return {};
  return kSortCategories[sortIndex];
}

// `field` of the first and of the last row of `list`; a last row without a value
// gives way to the row before it.
std::pair<std::string, std::string> FirstAndLast(db::DataSet& list, const std::string& field) {
  list.First();
  // An empty list gives two empty values, which ApplySortChoice then sets into both range boxes.
  if (list.Eof()) return {};
  std::string first = list.FieldByName(field).AsText();
  list.Last();
  std::string last = list.FieldByName(field).AsText();
  // Only one step back is taken, so if the row before the last also has no value, last stays
  // empty.
  if (last.empty()) {
    list.Prior();
    last = list.FieldByName(field).AsText();
  }
  return {std::move(first), std::move(last)};
}

}  // namespace

// The employee query is rebuilt from scratch: the base select for the user, then the host's query
// and access clauses. The order clause comes last, after them.
void TRptParamPaySlip::OpenEmployeeList(const std::string& order) {
  db::Query& employees = DataModuleEmp->Query1;
  employees.Close();
  employees.sql.Clear();
  query::AddBaseEmployeeSelect(employees, context_.userId);
  employees.sql.Add(context_.queryClause + context_.accessClause + order);
  employees.Prepare();
  employees.Open();
}

void TRptParamPaySlip::ApplySortChoice() {
  // Both boxes go back to 100 on every call, so the 142 width of a by-name sort does not carry
  // over to another choice.
  wwDBLookupComboDlg1.bounds.width = 100;
  wwDBLookupComboDlg2.bounds.width = 100;
  const int index = DBRadioGroupSort.ItemIndex();
  db::DataSet* list = nullptr;
  std::string field;
  std::vector<ui::LookupColumn> columns;
  // Indices 0, 1 and 4 list employees, 1 by name and the others by number. Every other index lists
  // codes of the category CategoryOf gives, e.g. 3 gives "CST".
  if (index == 0 || index == 1 || index == 4) {
    const bool byName = index == 1;
    if (byName) {
      wwDBLookupComboDlg1.bounds.width = 142;
      wwDBLookupComboDlg2.bounds.width = 142;
    }
    OpenEmployeeList(byName ? " order by employee.emp_name " : " order by employee.emp_no ");
    LabelFrom.caption = "From Employee";
    LabelTo.caption = "To Employee";
    list = &DataModuleEmp->Query1;
    field = byName ? "EMP_NAME" : "EMP_NO";
    ui::LookupColumn number{"EMP_NO", 10, {}};
    ui::LookupColumn name{"EMP_NAME", 40, {}};
    // The sort field's column comes first, so a by-name sort shows the name before the number.
    columns = byName ? std::vector{name, number} : std::vector{number, name};
    columns.push_back({"HIRED_DATE", 10, {}});
    columns.push_back({"TERMINATION_DATE", 10, {}});
  } else {
    LabelFrom.caption = "From Code";
    LabelTo.caption = "To Code";
    // The category is assigned before wwTableCode is refreshed and read below.
    DataModuleEmp->category = CategoryOf(index);
    list = &DataModuleEmp->wwTableCode;
    list->Refresh();
    field = "CODE";
    columns = {{"CODE", 10, {}}, {"DESC", 40, "DESCRIPTION"}};
  }
  for (ui::LookupCombo* box : {&wwDBLookupComboDlg1, &wwDBLookupComboDlg2}) {
    box->lookupTable = list;
    box->lookupField = field;
    box->selected = columns;
  }
  // Once both boxes point at the new list, they are preset to its first and last values, so the
  // default range covers the whole list.
  auto [first, last] = FirstAndLast(*list, field);
  wwDBLookupComboDlg1.SetValue(std::move(first));
  wwDBLookupComboDlg2.SetValue(std::move(last));
}

}  // namespace payslip::run
