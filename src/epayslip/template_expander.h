#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/db/query.h"
#include "platform/os/clock.h"

namespace payslip::db {
class Connection;
class DataSet;
}  // namespace payslip::db

namespace payslip::epayslip {

// The template expander of the e-payslip run: replaces each tag "<#NAME ...>" of a
// one-line name template by the value of NAME for the current employee of the
// field source, the run's dates, cycle code and period, or the call's company id.
// One per report form; its dates, cycle and period persist between expansions.
class TDataModulePageProducer1 {
 public:
  // `period` (YYYYMM) gives the period year, month and days; `companyId` is the
  // call's company id (tag COMPID); `clock` (optional) gives the time of the NOW
  // tag. REQUIRES: connection open and outliving the expander.
  TDataModulePageProducer1(db::Connection& connection, const std::string& period,
                           std::string companyId, const os::Clock* clock = nullptr);
  ~TDataModulePageProducer1();
  TDataModulePageProducer1(const TDataModulePageProducer1&) = delete;
  TDataModulePageProducer1& operator=(const TDataModulePageProducer1&) = delete;

  // State the callers set before expanding.
  db::DataSet* fieldSource = nullptr;
  std::optional<Date> templateDate;
  std::optional<Date> paymentDate;
  std::optional<Date> periodEndDate;
  std::string cycleCode;
  std::string periodText;
  int periodYear = 0, periodMonth = 0, periodDays = 0;
  int lineCounter = 0;
  // Nothing fills these; the export reads them as empty columns.
  std::string fileName, payslipName, checkingNo;

  // The template with every tag replaced, followed by a line break (as the page
  // producer returns a document). Text outside tags is copied; an unknown tag
  // gives an empty text. Throws the data set's error for a field the field source
  // lacks (except EMP_NO), EPayslipError for MMM over a period that is not YYYYMM.
  std::string FormatString(const std::string& templateText);
  // FormatString without the characters below code 31 (the trailing line break).
  std::string Expand(const std::string& templateText);

  // The value of tag `name` (compared without regard to case).
  std::string PpageProducerHTMLTag(const std::string& name);

  // Column `column` of the employee's EMPMISC row as text; without a row, shows
  // "Unable to locate Employee# " + the number and gives an empty text.
  std::string EmpMiscValue(const std::string& empNo, const std::string& column);

 private:
  std::string FieldText(const char* name);
  std::string DateText(const char* pattern, const std::optional<Date>& date) const;

  db::Connection& connection_;
  std::string companyId_;
  const os::Clock* clock_;
  std::unique_ptr<os::Clock> ownClock_;
  db::Query empMisc_;
};

}  // namespace payslip::epayslip
