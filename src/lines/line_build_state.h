#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lines/line_build_options.h"
#include "lines/payslip_line_set.h"
#include "platform/types/money.h"

namespace payslip::data {
class TDM_Report;
}
namespace payslip::db {
class DataSet;
class Query;
}  // namespace payslip::db

namespace payslip::lines {

// Line labels of the company's payslip settings (PAYPARA, "Free Fields").
struct LineLabels {
  std::string basic;    // the A00 line
  std::string totalOt;  // the F99 line
};

// What the writers of one period's build share: the report data module with the
// current transaction row (QueryP_HTRX) and its details, the options, the line set
// with its counters, and the state that runs from writer to writer.
struct LineBuildState {
  LineBuildState(data::TDM_Report& dm, const LineBuildOptions& options, db::Query& yearToDate,
                 std::string period);

  data::TDM_Report& dm;
  const LineBuildOptions& options;
  // Year-to-date CPF and wage sums per employee (index EMPCODE).
  db::Query& yearToDate;
  PayslipLineSet lines;
  std::string period;
  std::string payrollYear;
  LineLabels labels;
  // NORATEAMT: allowance lines carry amounts only.
  bool noRateAmount = false;
  // Set by a grouped allowance; holds for the rest of the transaction row.
  bool groupSwitch = false;
  // The IS_FUND flag of the setup row the deduction writers looked up last.
  std::string deductionType;
  // Whether the setup row positioned last marks a benefit code.
  bool setupIsBenefit = false;
  // The per-employee day count query (TABLE_REF2) is opened on first use.
  bool payDaysOpen = false;
  // The current employee's deduction entries (ReadDeductionEntries).
  struct DeductionEntry {
    std::string code;
    Money amount;
  };
  std::vector<DeductionEntry> deductions;

  // The current transaction row.
  db::DataSet& Trx();
  std::string TrxText(const char* column);
  Money TrxMoney(const char* column);
};

}  // namespace payslip::lines
