/*
 * Turns figures already looked up into the texts of the payslip's salary information block. Lookup
 * amounts are formatted by the pattern of their mode, and year-to-date figures cover a window from
 * the period's year plus "01" up to the period. AccumulatePayCodeWindow produces the sums that
 * PayCodeFigures carries. A pay code with a nonzero year-to-date sum takes over the caption and
 * amount of its CPF wage, employer, employee or free row. Otherwise the CPF rows pick lookup
 * columns by the CpfRowOptions, and a levy-class employee gets blanks where nothing is due.
 */
#include "report/amount_field_rules.h"

#include "util/number_format.h"

namespace payslip::slip {
namespace {

// Compared as text with formatted lookup results, so a zero matches only when its pattern renders
// it exactly as "0.00"; both lookup patterns end in "0.00".
constexpr std::string_view kZeroText = "0.00";

// Money() is zero, so a negative value is negated: -250.00 becomes 250.00, and zero or positive
// values pass unchanged.
Money Abs(Money value) { return value < Money() ? -value : value; }

// The pay code's figure of the mode, in the pay code pattern.
std::string PayCodeText(const PayCodeFigures& payCode, std::string_view mode) {
  // Always uses kAmountPattern, whatever the mode: "C2" does not switch to the count pattern here
  // as it does in LookupPattern.
  return util::FormatFloat(kAmountPattern,
                           IsCurrentMode(mode) ? payCode.sums.current : payCode.sums.ytdSum);
}

// Step two of the employer and employee rows: the pay code replaces the text, or a
// levy-class employee with nothing to show gets an empty text.
std::string PayCodeOrLevyBlank(std::string text, const CpfRowOptions& options,
                               const PayCodeFigures& payCode, std::string_view mode) {
  // A replacing pay code wins even for a levy-class employee. Only when it does not replace can a
  // levy-class "0.00" be blanked: levy class, text "0.00", pay code year-to-date sum zero gives
  // "".
  if (payCode.Replaces()) return PayCodeText(payCode, mode);
  if (options.levyClass && text == kZeroText) return {};
  return text;
}

// A levy-class employee without employer CPF this period.
bool LevyClassWithoutEmployerCpf(const CpfRowOptions& options, const AmountLookup& lookup) {
  // Always reads the current-period employer column, even for year-to-date rows, so both the
  // caption and the amount rows blank on this period's figure.
  return options.levyClass && lookup("CPFEMPER", "C") == kZeroText;
}

}  // namespace

// Any other string, including an empty or unknown mode, counts as year to date.
bool IsCurrentMode(std::string_view mode) { return mode == "C" || mode == "C2"; }

std::string_view LookupPattern(std::string_view mode) {
  return mode == "C2" ? kCountPattern : kLookupPattern;
}

// The sign is dropped only for the CPFEMPEE column: -250 in mode "C" prints through "#,###0.00",
// while any other negative column keeps its minus.
std::string FormatLookupAmount(std::string_view field, Money value, std::string_view mode) {
  if (field == "CPFEMPEE") value = Abs(value);
  return util::FormatFloat(LookupPattern(mode), value);
}

PeriodWindow YearToDateWindow(std::string_view period) {
  // Takes the first four characters as the year; substr returns the whole string when the period
  // is shorter than four characters.
  return {std::string(period.substr(0, 4)) + "01", std::string(period)};
}

std::string LevyCaption(const std::string& caption, bool levyClass, std::string_view payCode,
                        const std::string& payCodeCaption) {
  // A non-levy employee keeps `caption` even when a pay code is set; for a levy-class employee the
  // pay code's caption is used only if the pay code is non-empty.
  if (!levyClass) return caption;
  return payCode.empty() ? std::string() : payCodeCaption;
}

PayCodeSums AccumulatePayCodeWindow(const std::vector<PayCodePeriodAmount>& rows,
                                    std::string_view lastPeriod) {
  PayCodeSums sums;
  // Every row counts toward ytdSum whatever its order. Rows (01,100), (02,50), (03,70) with
  // lastPeriod 03 give ytdSum 220 and current 70. When several rows match lastPeriod the last one
  // wins, and when none match, current stays zero.
  for (const PayCodePeriodAmount& row : rows) {
    sums.ytdSum += row.amount;
    if (row.period == lastPeriod) sums.current = row.amount;
  }
  return sums;
}

std::string CpfWageCaption(const CpfRowOptions& options, const PayCodeFigures& payCode1) {
  const std::string caption = "CPFWAGE";
  if (payCode1.Replaces()) {
    return LevyCaption(caption, options.levyClass, payCode1.payCode, payCode1.caption);
  }
  // Without a replacing pay code, a levy-class employee gets no CPF wage caption at all.
  return options.levyClass ? std::string() : caption;
}

std::string CpfWageAmount(const CpfRowOptions& options, const PayCodeFigures& payCode1,
                          const AmountLookup& lookup, std::string_view mode) {
  // Blanks in step with CpfWageCaption. The lookup gets "C" for both "C" and "C2", so the CPF wage
  // amount always prints in the "#,###0.00" pattern.
  if (payCode1.Replaces()) return PayCodeText(payCode1, mode);
  if (options.levyClass) return {};
  return lookup("CPF_WAGE", IsCurrentMode(mode) ? "C" : "Y");
}

std::string EmployerCpfCaption(const CpfRowOptions& options, const PayCodeFigures& payCode2,
                               const AmountLookup& lookup) {
  // The caption follows the column choice in EmployerCpfAmount: cpfOptionFirst reads TOTAL_CPF
  // there.
  const std::string caption = options.cpfOptionFirst ? "TOTAL CPF" : "EMPLOYER CPF";
  if (payCode2.Replaces()) {
    return LevyCaption(caption, options.levyClass, payCode2.payCode, payCode2.caption);
  }
  // Without a replacing pay code the caption blanks only for a levy-class employee whose current
  // employer CPF is "0.00".
  return LevyClassWithoutEmployerCpf(options, lookup) ? std::string() : caption;
}

std::string EmployerCpfAmount(const CpfRowOptions& options, const PayCodeFigures& payCode2,
                              const AmountLookup& lookup, std::string_view mode) {
  std::string text;
  if (IsCurrentMode(mode)) {
    // The literal "CASUAL-" never equals the casual payroll kind "CASUAL": kept as
    // the payroll suite has it, so casual runs show employer CPF unless ER only.
    const bool total = options.cpfOptionFirst || options.erOnly || options.payrollKind == "CASUAL-";
    text = lookup(total ? "TOTAL_CPF" : "CPFEMPER", "C");
  } else {
    // The year-to-date branch ignores the payroll kind; only the two options choose TOTAL_CPF.
    text = lookup(options.cpfOptionFirst || options.erOnly ? "TOTAL_CPF" : "CPFEMPER", "Y");
  }
  return PayCodeOrLevyBlank(std::move(text), options, payCode2, mode);
}

std::string EmployeeCpfCaption(const CpfRowOptions& options, const PayCodeFigures& payCode3,
                               const AmountLookup& lookup) {
  const std::string caption = "EMPLOYEE CPF";
  // Under either option the employer row carries total CPF, so the employee caption is empty even
  // when pay code 3 replaces.
  if (options.cpfOptionFirst || options.erOnly) return {};
  if (payCode3.Replaces()) {
    return LevyCaption(caption, options.levyClass, payCode3.payCode, payCode3.caption);
  }
  return LevyClassWithoutEmployerCpf(options, lookup) ? std::string() : caption;
}

std::string EmployeeCpfAmount(const CpfRowOptions& options, const PayCodeFigures& payCode3,
                              const AmountLookup& lookup, std::string_view mode) {
  std::string text;
  // Under either option the text starts empty, but PayCodeOrLevyBlank still puts in a replacing
  // pay code 3's figure.
  if (!options.cpfOptionFirst && !options.erOnly) {
    // As with "CASUAL-" above, "CASUAL--" is a literal no payroll kind carries.
    text = options.payrollKind != "CASUAL--" ? lookup("CPFEMPEE", IsCurrentMode(mode) ? "C" : "Y")
                                             : std::string(kZeroText);
  }
  return PayCodeOrLevyBlank(std::move(text), options, payCode3, mode);
}

std::string OtherRowCaption(const CpfRowOptions& options, const PayCodeFigures& payCode) {
  // LevyCaption with an empty caption: a free row shows a caption only for a levy-class employee
  // whose replacing pay code is non-empty.
  if (!payCode.Replaces()) return {};
  return LevyCaption({}, options.levyClass, payCode.payCode, payCode.caption);
}

std::string OtherRowAmount(const PayCodeFigures& payCode, std::string_view mode) {
  // Unlike the caption, the amount shows for any employee once the pay code replaces.
  return payCode.Replaces() ? PayCodeText(payCode, mode) : std::string();
}

Money GroupTotal(Money lineSum, Money foreignSum, Money repeatedBenefitSum) {
  return lineSum + foreignSum - repeatedBenefitSum;
}

std::string EarningsLineAmount(const std::string& text, Money amount, const std::string& desc1) {
  // Blank only when both the amount is zero and DESC1 is empty; a zero amount with a description
  // keeps the field's own text.
  return amount.IsZero() && desc1.empty() ? std::string() : text;
}

std::string DeductionLineAmount(const std::string& text, const std::string& desc2) {
  // Exact text match: a zero deduction vanishes, but the EMPLOYEE CPF line keeps its "0.00".
  return text == kZeroText && desc2 != "EMPLOYEE CPF" ? std::string() : text;
}

}  // namespace payslip::slip
