#pragma once

#include <string>

#include "platform/db/query.h"
#include "platform/types/date_time.h"
#include "platform/types/money.h"

namespace payslip::db {
class Connection;
}

namespace payslip::slip {

// The SRS employer contribution that replaces the employer CPF row for employees
// whose miscellaneous record (EMPMISC CHECKFLAG2, DATE2) shows the status on or
// before the end of the payroll month. Works only when the custom parameter
// VORKEN/SRS is "VORKEN". One per report form.
class TSRS {
 public:
  // Reads the caption of pay code "SRSER" for the year of `period` (its first four
  // characters) and the scheme settings of module VORKEN. Database errors propagate.
  TSRS(db::Connection& connection, const std::string& period);
  TSRS(const TSRS&) = delete;
  TSRS& operator=(const TSRS&) = delete;

  // Last day of the payroll month; the status must begin on or before it.
  void SetPeriodEnd(Date periodEnd) { periodEnd_ = periodEnd; }
  Date PeriodEnd() const { return periodEnd_; }

  // Checks `empNo` and keeps the result (Flagged, EffectiveDate, Status) until the
  // next check. `kind` is stored only.
  void CheckStatus(const std::string& empNo, const std::string& period, const std::string& kind);
  bool Flagged() const { return flagged_; }
  // DATE2 of a flagged employee, else nothing.
  std::optional<Date> EffectiveDate() const { return effectiveDate_; }
  // "PR" for a flagged employee, else "NONE".
  const std::string& Status() const { return status_; }

  // Sum of the employer scheme pay code of `empNo` over firstPeriod..lastPeriod.
  Money EmployerAmount(const std::string& empNo, const std::string& firstPeriod,
                       const std::string& lastPeriod);
  // DESC of the ALLOWNCE row of "SRSER" for the scheme year; empty when none.
  const std::string& SchemeCaption() const { return schemeCaption_; }

  const std::string& SchemeMode() const { return schemeMode_; }
  const std::string& EmployerSchemeCode() const { return employerCode_; }
  const std::string& EmployeeSchemeCode() const { return employeeCode_; }
  const std::string& SchemeYear() const { return schemeYear_; }
  const std::string& SchemeMonth() const { return schemeMonth_; }

 private:
  std::string Lookup(const std::string& parameter);

  db::Query query_;
  std::string employeeCode_ = "SRSEE";
  std::string employerCode_ = "SRSER";
  std::string schemeYear_;
  std::string schemeMonth_;
  std::string schemeCaption_;
  std::string schemeMode_;
  std::string empNo_, period_, kind_;
  bool flagged_ = false;
  std::optional<Date> effectiveDate_;
  std::string status_ = "NONE";
  Date periodEnd_{};
};

}  // namespace payslip::slip
