#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/money.h"

// The text rules of the payslip's salary information block, free of the form and
// the database: formats, the levy caption rule, the year-to-date window, the layout
// pay code sums and the CPF rows. The form's handlers feed them the looked-up values.
namespace payslip::slip {

// Patterns of the amount fields.
inline constexpr std::string_view kLookupPattern = "#,###0.00";
inline constexpr std::string_view kCountPattern = "0.00";
inline constexpr std::string_view kAmountPattern = "#,##0.00";
inline constexpr std::string_view kBankPattern = "##,##0.00";

// True for the lookup modes of the current period ("C", "C2"); any other mode
// ("Y") reads the year to date.
bool IsCurrentMode(std::string_view mode);

// The pattern of a lookup mode: "0.00" for "C2", "#,###0.00" for every other mode.
std::string_view LookupPattern(std::string_view mode);

// A summed column of the payroll header as the lookup prints it: employee CPF
// without its sign, every other column with it.
std::string FormatLookupAmount(std::string_view field, Money value, std::string_view mode);

// The year-to-date window of a period: the year followed by "01", to the period.
struct PeriodWindow {
  std::string first;
  std::string last;
};
PeriodWindow YearToDateWindow(std::string_view period);

// The caption of a row served by a layout pay code: a levy-class employee gets the
// pay code's caption (empty when the pay code is empty); others keep `caption`.
std::string LevyCaption(const std::string& caption, bool levyClass, std::string_view payCode,
                        const std::string& payCodeCaption);

// The two sums of a layout pay code for one payslip.
struct PayCodeSums {
  Money ytdSum;
  Money current;
};

// One row of the pay code window statement.
struct PayCodePeriodAmount {
  std::string period;
  Money amount;
};

// The window's rows in period order: every amount adds to the year to date; the
// row of `lastPeriod` is the current amount.
PayCodeSums AccumulatePayCodeWindow(const std::vector<PayCodePeriodAmount>& rows,
                                    std::string_view lastPeriod);

// A layout pay code (CUSTOM rows PYFMT1..PYFMT5) with its sums for the payslip.
struct PayCodeFigures {
  std::string caption;
  std::string payCode;
  PayCodeSums sums;
  // The pay code replaces the row's own figures when it has amounts in the year.
  bool Replaces() const { return !sums.ytdSum.IsZero(); }
};

// The summed-column lookup of the form: (column, mode) -> text.
using AmountLookup = std::function<std::string(std::string_view field, std::string_view mode)>;

// What the CPF rows depend on besides the lookup.
struct CpfRowOptions {
  bool cpfOptionFirst = false;  // CPF option box visible with "Cur Total CPF/ YTD CPF"
  bool erOnly = false;          // "Print ER.CPF only?" visible and checked
  std::string payrollKind{};    // of the call context
  bool levyClass = false;       // the employee's fund/levy code is a levy class
};

// CPF wage row: caption, current ("C") or year-to-date ("Y") text.
std::string CpfWageCaption(const CpfRowOptions& options, const PayCodeFigures& payCode1);
std::string CpfWageAmount(const CpfRowOptions& options, const PayCodeFigures& payCode1,
                          const AmountLookup& lookup, std::string_view mode);

// Employer CPF row before the SRS substitution.
std::string EmployerCpfCaption(const CpfRowOptions& options, const PayCodeFigures& payCode2,
                               const AmountLookup& lookup);
std::string EmployerCpfAmount(const CpfRowOptions& options, const PayCodeFigures& payCode2,
                              const AmountLookup& lookup, std::string_view mode);

// Employee CPF row.
std::string EmployeeCpfCaption(const CpfRowOptions& options, const PayCodeFigures& payCode3,
                               const AmountLookup& lookup);
std::string EmployeeCpfAmount(const CpfRowOptions& options, const PayCodeFigures& payCode3,
                              const AmountLookup& lookup, std::string_view mode);

// The two free rows (pay codes 4 and 5): empty unless the pay code has amounts in
// the year.
std::string OtherRowCaption(const CpfRowOptions& options, const PayCodeFigures& payCode);
std::string OtherRowAmount(const PayCodeFigures& payCode, std::string_view mode);

// A payslip's total of earnings (deductions): the line amounts and the foreign
// amounts, less the benefit amounts that benefit lines repeat in AMT7 (AMT8).
Money GroupTotal(Money lineSum, Money foreignSum, Money repeatedBenefitSum);

// Line amounts of the detail band: the earnings amount is empty on a line without
// description and amount; a deduction amount of "0.00" is empty except on the
// employee CPF line.
std::string EarningsLineAmount(const std::string& text, Money amount, const std::string& desc1);
std::string DeductionLineAmount(const std::string& text, const std::string& desc2);

}  // namespace payslip::slip
