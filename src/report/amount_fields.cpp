// Amount field handlers: the salary information block, the totals and the line
// amounts.

#include <algorithm>

#include "data/table_access.h"
#include "report/amount_field_rules.h"
#include "report/form_payslip.h"
#include "report/handler_support.h"
#include "util/number_format.h"

namespace payslip::slip {
namespace {

PayCodeFigures FiguresOf(const LayoutPayCode& code) {
  // Carries the sums FillPayCodeSums last stored for the code; for an empty pay code that is
  // whatever it held before.
  return {code.caption, code.payCode, {code.ytdSum, code.current}};
}

// A sum component's running value when it is bound to a field, else zero.
Money BoundSum(const report::DBCalc* calc) {
  // A null or unbound component counts as zero, so the total handlers still work on a layout that
  // leaves a sum unbound.
  return calc != nullptr && !calc->dataField.empty() ? calc->Value() : Money();
}

// The rule inputs of the current row.
CpfRowOptions CpfOptionsOf(TFormPayslip& form) {
  // Rebuilt on every handler call from the current row, so the levy check runs again for each
  // field printed.
  CpfRowOptions options;
  options.cpfOptionFirst = form.Options.CpfOptionFirst();
  options.erOnly = form.Options.ErCpfOnly();
  options.payrollKind = form.Context.payrollKind;
  // CheckLevyClass returns "NONE" only for a class of category FWL, so equality with "NONE" marks
  // the levy class.
  options.levyClass = form.CheckLevyClass(form.AdsQueryLEVY, form.RowText("FUND_LEVY"),
                                          form.Context.payrollYear) == "NONE";
  return options;
}

AmountLookup LookupOf(TFormPayslip& form) {
  // Captures the form by reference, so the lookup must not outlive it. Each call goes through
  // GetAmountText, which also resets amountFormat.
  return [&form](std::string_view field, std::string_view mode) {
    return form.GetAmountText(std::string(field), std::string(mode));
  };
}

// The SRS employer scheme replaces the employer CPF row of a flagged employee.
bool SrsFlagged(TFormPayslip& form) {
  // No SRS object means the employer row is never substituted. CheckStatus runs before Flagged on
  // each call, for the current row's employee and period.
  if (!form.SRS) return false;
  form.SRS->CheckStatus(form.RowText("EMP_NO"), form.RowText("PERIOD"), "E");
  return form.SRS->Flagged();
}

std::string SrsEmployerText(TFormPayslip& form, const std::string& firstPeriod) {
  // The amount runs from firstPeriod to the row's period: the current handler passes the period
  // itself, the year-to-date handler passes the year's first period.
  return util::FormatFloat(
      kAmountPattern,
      form.SRS->EmployerAmount(form.RowText("EMP_NO"), firstPeriod, form.RowText("PERIOD")));
}

// Nett pay of the mid-month run, subtracted from the combined nett pay when the
// "Mid && End Month" payslip prints the mid-month advance apart.
Money MidMonthAdvance(TFormPayslip& form, const std::string& empNo, const std::string& period) {
  db::Table& headers = form.adstb1lP_HTRX;
  OpenWithTablePassword(headers);
  UseOrder(headers, "EMPCODE;PERIOD;CYCLE");
  // Keyed on employee, period and cycle "M" in the order just set; no mid-month header gives zero,
  // so nothing is subtracted.
  if (!headers.FindKey({empNo, period, std::string("M")})) return Money();
  return headers.FieldByName("NETT_WAGE").AsMoney();
}

// Opens the year-to-date sums for `window` unless they are open for it already:
// the sums cannot change while the report prints, so one opening serves every
// field of every payslip of the same period.
void OpenYearToDate(db::Query& sums, const PeriodWindow& window) {
  // Compared as raw values with the bound parameters: a second payslip of the same period skips
  // the close and reopen.
  const db::Value first = window.first;
  const db::Value last = window.last;
  if (sums.Active() && sums.ParamByName("PERIOD1").RawValue() == first &&
      sums.ParamByName("PERIOD2").RawValue() == last) {
    return;
  }
  // Closed before the parameters change, so the next Open runs with the new window.
  sums.Close();
  sums.ParamByName("PERIOD1").SetText(window.first);
  sums.ParamByName("PERIOD2").SetText(window.last);
  sums.Open();
}

}  // namespace

std::string TFormPayslip::GetAmountText(const std::string& fieldName, const std::string& mode) {
  // Set as a side effect on every lookup, so amountFormat always holds the pattern of the latest
  // mode asked for.
  amountFormat = std::string(LookupPattern(mode));
  const std::string empNo = RowText("EMP_NO");
  const std::string period = RowText("PERIOD");
  Money value;
  if (IsCurrentMode(mode)) {
    // Reads the header only when its query is open and a row of this employee and period is found;
    // otherwise the value stays zero.
    if (LocateIfOpen(AdsQueryHTRX, {{"EMPCODE", empNo}, {"PERIOD", period}})) {
      value = AdsQueryHTRX.FieldByName(fieldName).AsMoney();
    }
  } else if (!AdsQueryHTRXYTD.sql.Empty()) {
    OpenYearToDate(AdsQueryHTRXYTD, YearToDateWindow(period));
    // Located by employee alone, since the window's sums already cover the periods.
    if (AdsQueryHTRXYTD.Locate({{"EMPCODE", empNo}})) {
      value = AdsQueryHTRXYTD.FieldByName(fieldName).AsMoney();
    }
  }
  // Also applied in mode "Y": only this period's mid-month nett is taken off the year-to-date
  // nett.
  if (fieldName == "NETT_WAGE" && Options.MidAndEndMonth() && Options.printMidMonthAdvance) {
    value -= MidMonthAdvance(*this, empNo, period);
  }
  return FormatLookupAmount(fieldName, value, mode);
}

std::string TFormPayslip::CheckLevyClass(db::DataSet& levy, const std::string& code,
                                         const std::string& payrollYear) {
  // FindKey with two values matches the first two fields of the YEAR;CLASS;CATEGORY;PERIOD_PART
  // order. A class that is missing or of another category returns `code` unchanged.
  OpenWithTablePassword(levy);
  UseOrder(levy, "YEAR;CLASS;CATEGORY;PERIOD_PART");
  if (levy.FindKey({payrollYear, code}) && levy.FieldByName("CATEGORY").AsText() == "FWL") {
    return "NONE";
  }
  return code;
}

std::string TFormPayslip::ApplyLevyCaption(const std::string& caption, const std::string& payCode,
                                           const std::string& payCodeCaption) {
  return LevyCaption(caption, CpfOptionsOf(*this).levyClass, payCode, payCodeCaption);
}

void TFormPayslip::SumPayCodeWindow(const std::string& payCode, const std::string& empNo,
                                    const std::string& firstPeriod, const std::string& lastPeriod,
                                    Money& ytdSum, Money& current) {
  // Closed first so the new parameters take effect on Open; the password is given for P_DTRXAW.
  AdsQueryAW.Close();
  data::GiveTablePassword(AdsQueryAW, "P_DTRXAW");
  AdsQueryAW.ParamByName("PERIOD1").SetText(firstPeriod);
  AdsQueryAW.ParamByName("PERIOD2").SetText(lastPeriod);
  AdsQueryAW.ParamByName("EMPCODE").SetText(empNo);
  AdsQueryAW.ParamByName("CODE").SetText(payCode);
  AdsQueryAW.ParamByName("CODE2").SetText("");
  AdsQueryAW.Open();
  std::vector<PayCodePeriodAmount> rows;
  for (AdsQueryAW.First(); !AdsQueryAW.Eof(); AdsQueryAW.Next()) {
    rows.push_back(
        {AdsQueryAW.FieldByName("PERIOD").AsText(), AdsQueryAW.FieldByName("AMOUNT").AsMoney()});
  }
  // Closed after reading so each call opens afresh for its own pay code.
  AdsQueryAW.Close();
  const PayCodeSums sums = AccumulatePayCodeWindow(rows, lastPeriod);
  // Adds rather than assigns, so callers zero the sums first. `current` is overwritten only when a
  // row of lastPeriod exists, otherwise its prior value is left.
  ytdSum += sums.ytdSum;
  if (std::any_of(rows.begin(), rows.end(),
                  [&](const PayCodePeriodAmount& row) { return row.period == lastPeriod; })) {
    current = sums.current;
  }
}

void TFormPayslip::FillPayCodeSums() {
  // The window ends at the payslip's own period, so each page of a multiple-period
  // run shows the pay code of its month.
  const std::string period = RowText("PERIOD");
  const PeriodWindow window = YearToDateWindow(period);
  for (LayoutPayCode& code : layoutPayCodes) {
    // Slots with an empty pay code keep their old sums; the CPF rows then see them through
    // FiguresOf.
    if (code.payCode.empty()) continue;
    // Needed because SumPayCodeWindow adds onto the sums and keeps `current` when the period has
    // no row.
    code.ytdSum = Money();
    code.current = Money();
    SumPayCodeWindow(code.payCode, RowText("EMP_NO"), window.first, window.last, code.ytdSum,
                     code.current);
  }
}

void TFormPayslip::ppLabelNETT_CURRGetText(std::string& text) {
  // Each figure has a pair of handlers: mode "C" for the current period and "Y" for the year to
  // date.
  text = GetAmountText("NETT_WAGE", "C");
}
void TFormPayslip::ppLabelNETT_WAGEGetText(std::string& text) {
  text = GetAmountText("NETT_WAGE", "Y");
}
void TFormPayslip::ppLabel41GetText(std::string& text) { text = GetAmountText("GROSS_WAGE", "C"); }
void TFormPayslip::ppLabelGROSS_WAGEGetText(std::string& text) {
  text = GetAmountText("GROSS_WAGE", "Y");
}
void TFormPayslip::ppLabelSDLGetText(std::string& text) { text = GetAmountText("SDF", "C"); }
void TFormPayslip::ppLabelYTDSDLGetText(std::string& text) { text = GetAmountText("SDF", "Y"); }
void TFormPayslip::ppLabelFWLGetText(std::string& text) { text = GetAmountText("FWL", "C"); }
void TFormPayslip::ppLabelYTDFWLGetText(std::string& text) { text = GetAmountText("FWL", "Y"); }

void TFormPayslip::ppLabelCPFWAGEGetText(std::string& text) {
  // Slots 0 to 4 of layoutPayCodes are read by these handlers, so the form must hold at least
  // five.
  text = CpfWageCaption(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[0]));
}
void TFormPayslip::ppLabelCPFWAGECURGetText(std::string& text) {
  text = CpfWageAmount(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[0]), LookupOf(*this), "C");
}
void TFormPayslip::ppLabelCPFWAGEYTDGetText(std::string& text) {
  text = CpfWageAmount(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[0]), LookupOf(*this), "Y");
}

void TFormPayslip::ppLabelERCPF1GetText(std::string& text) {
  text = EmployerCpfCaption(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[1]), LookupOf(*this));
  // The scheme caption overrides the rule's result, even when that result was blanked.
  if (SrsFlagged(*this)) text = SRS->SchemeCaption();
}
void TFormPayslip::ppLabelCPFERCURGetText(std::string& text) {
  text = EmployerCpfAmount(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[1]), LookupOf(*this), "C");
  // The scheme amount runs from the period to itself, giving the current figure.
  if (SrsFlagged(*this)) text = SrsEmployerText(*this, RowText("PERIOD"));
}
void TFormPayslip::ppLabelCPFERYTDGetText(std::string& text) {
  text = EmployerCpfAmount(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[1]), LookupOf(*this), "Y");
  // The year-to-date scheme amount starts at the year's first period.
  if (SrsFlagged(*this)) text = SrsEmployerText(*this, YearToDateWindow(RowText("PERIOD")).first);
}

void TFormPayslip::ppLabelEECPF1GetText(std::string& text) {
  text = EmployeeCpfCaption(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[2]), LookupOf(*this));
}
void TFormPayslip::ppLabelCPFEECURGetText(std::string& text) {
  text = EmployeeCpfAmount(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[2]), LookupOf(*this), "C");
}
void TFormPayslip::ppLabelCPFEEYTDGetText(std::string& text) {
  text = EmployeeCpfAmount(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[2]), LookupOf(*this), "Y");
}

// Slots 3 and 4 are the two free rows; their captions go through OtherRowCaption's levy rule.
void TFormPayslip::ppLabel49GetText(std::string& text) {
  text = OtherRowCaption(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[3]));
}
void TFormPayslip::ppLabel4GetText(std::string& text) {
  text = OtherRowAmount(FiguresOf(layoutPayCodes[3]), "C");
}
void TFormPayslip::ppLabelYTDOTH1GetText(std::string& text) {
  text = OtherRowAmount(FiguresOf(layoutPayCodes[3]), "Y");
}
void TFormPayslip::ppLabel52GetText(std::string& text) {
  text = OtherRowCaption(CpfOptionsOf(*this), FiguresOf(layoutPayCodes[4]));
}
void TFormPayslip::ppLabel50GetText(std::string& text) {
  text = OtherRowAmount(FiguresOf(layoutPayCodes[4]), "C");
}
void TFormPayslip::ppLabelYTDOTH2GetText(std::string& text) {
  text = OtherRowAmount(FiguresOf(layoutPayCodes[4]), "Y");
}

// Benefit lines carry their amount twice (AMT1 and AMT7, AMT2 and AMT8): the
// totals leave the repeated benefit amounts out, so they add up to the nett pay.
void TFormPayslip::ppDBCalc1GetText(std::string& text) {
  // Earnings use ppDBCalc1 for lines, ppDBCalc3 for foreign amounts and ppDBCalc7 for repeated
  // benefits, formatted in kAmountPattern.
  text = util::FormatFloat(
      kAmountPattern, GroupTotal(BoundSum(ppDBCalc1), BoundSum(ppDBCalc3), BoundSum(ppDBCalc7)));
}
void TFormPayslip::ppDBCalc2GetText(std::string& text) {
  // Deductions mirror the earnings total with ppDBCalc2, ppDBCalc4 and ppDBCalc8.
  text = util::FormatFloat(
      kAmountPattern, GroupTotal(BoundSum(ppDBCalc2), BoundSum(ppDBCalc4), BoundSum(ppDBCalc8)));
}

void TFormPayslip::ppDBText3GetText(std::string& text) {
  // `text` arrives with the field's own formatted value and is kept or blanked by the AMT1 and
  // DESC1 of the row.
  text = EarningsLineAmount(text, RowMoney("AMT1"), RowText("DESC1"));
}
void TFormPayslip::ppDBText5GetText(std::string& text) {
  text = DeductionLineAmount(text, RowText("DESC2"));
}

}  // namespace payslip::slip
