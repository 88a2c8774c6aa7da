/*
 * Decides, for each employee row, whether the employee was on the books in a payroll year. It
 * looks up the employee's pay group's January and December periods in the group period data set,
 * keyed by pay group and a year-plus-month text.
 */
#include "query/payroll_year_filter.h"

#include <optional>

#include "platform/db/data_set.h"
#include "platform/db/field.h"
#include "platform/types/date_time.h"

namespace payslip::query {

PayrollYearFilter::PayrollYearFilter(db::DataSet& groupPeriods, std::string payrollYear)
    : groupPeriods_(groupPeriods), payrollYear_(std::move(payrollYear)) {}

bool PayrollYearFilter::Accepts(db::DataSet& employees) const {
  const std::string group = employees.FieldByName("PAY_GROUP").AsText();
  std::optional<Date> start;
  // The period text is the year followed by a two-digit month, e.g. 202301 and 202312 for 2023.
  // With no January period there is no start bound, so nobody is dropped for an early last
  // payment.
  if (groupPeriods_.FindKey({db::Value(group), db::Value(payrollYear_ + "01")})) {
    start = groupPeriods_.FieldByName("START_DATE").AsDate();
  }
  std::optional<Date> end = ParseIsoDate(payrollYear_ + "-12-31");
  if (groupPeriods_.FindKey({db::Value(group), db::Value(payrollYear_ + "12")})) {
    if (auto groupEnd = groupPeriods_.FieldByName("END_DATE").AsDate()) end = groupEnd;
  }
  const std::optional<Date> lastPaid = employees.FieldByName("LAST_PAYMENT_DATE").AsDate();
  if (lastPaid && start && *lastPaid < *start) return false;
  const std::optional<Date> hired = employees.FieldByName("HIRED_DATE").AsDate();
  return !(hired && end && *hired > *end);
}

}  // namespace payslip::query
