// The editor's pickers: values of a criteria row and fields of the catalogue.
#include <chrono>
#include <optional>

#include "data/table_access.h"
#include "host/lookup_dialog.h"
#include "platform/db/field.h"
#include "platform/os/clock.h"
#include "platform/report/display_format.h"
#include "query/calendar_dialog.h"
#include "query/catalogue_lookup.h"
#include "query/form_query.h"
#include "query/payroll_year_filter.h"
#include "query/value_picker.h"

namespace payslip::query {

void TFormQuery::PickValue() {
  // An empty criteria grid that is only browsing has no row to fill. An empty grid in insert or
  // edit state still takes the value.
  if (wwQueryTable2.IsEmpty() && wwQueryTable2.State() == db::DataSetState::kBrowse) return;
  const std::optional<ValueSource> source = ValueSourceFor(
      wwQueryTable2.FieldByName("TYPE").AsText(), wwQueryTable2.FieldByName("FIELD").AsText(),
      context_.userId, context_.accessClause, payrollYear_);
  if (!source) return;
  std::optional<std::string> value;
  // A date source opens a calendar set to today's date, and the picked date is written back as
  // day/month/year text, e.g. 05/03/2024.
  if (source->calendar) {
    TFormCalendar calendar(os::SystemClock().Today());
    if (std::optional<Date> date = calendar.Execute()) {
      value = report::FormatDate("DD/MM/YYYY", *date);
    }
  } else {
    db::Query list(connection_, "wwTableList");
    for (const std::string& line : source->sql) list.sql.Add(line);
    for (const auto& [name, text] : source->params) list.ParamByName(name).SetText(text);
    // Employee lists need both table passwords, and each row is hidden when PayrollYearFilter
    // rejects it for the current payroll year.
    if (source->employees) {
      data::GiveTablePassword(list, "EMPLOYEE");
      data::GiveTablePassword(list, "EMPSERV");
      PayrollYearFilter filter(AdsTableGroup, payrollYear_);
      list.onFilterRecord = [filter](db::DataSet& row) { return filter.Accepts(row); };
      list.filtered = true;
    }
    host::TwwLookupDialog lookup(list, "", source->columns);
    if (lookup.Execute() && !list.IsEmpty()) value = list.FieldByName(source->valueField).AsText();
  }
  if (!value) return;
  // Browse state must switch to edit before the field is set. A row already in insert or edit
  // state is set and posted as it is.
  if (wwQueryTable2.State() == db::DataSetState::kBrowse) wwQueryTable2.Edit();
  wwQueryTable2.FieldByName("VALUE").SetText(*value);
  wwQueryTable2.Post();
}

void TFormQuery::wwDBGrid2TitleButtonClick(const std::string&) { LookupCatalogue(); }

void TFormQuery::LookupCatalogue() {
  if (!wwDBGrid1.enabled) return;
  db::Query catalogue(connection_, "wwTableLookupHeader");
  ReadCatalogue(catalogue, "and no2 <> 0");
  TCatalogueLookup lookup(catalogue);
  // Cancelling, or picking from an empty catalogue, leaves both grids untouched.
  if (!lookup.Execute() || catalogue.IsEmpty()) return;
  // Goes on only when the chosen catalogue number exists in wwTable3; Locate makes that row
  // current before FillFromCatalogue runs.
  if (!wwTable3.Locate({{"NO2", db::Value(catalogue.FieldByName("NO2").AsInteger())}})) return;
  // An empty grid gets a new row appended, so there is a row to fill.
  if (wwQueryTable2.IsEmpty() && wwQueryTable2.State() == db::DataSetState::kBrowse) {
    wwQueryTable2.Append();
  }
  FillFromCatalogue();
}

}  // namespace payslip::query
