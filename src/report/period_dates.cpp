// Footer summary handlers: the payslip, overtime and payment dates and the
// daily-rated line.

#include "payroll/pay_cycles.h"
#include "report/footer_rules.h"
#include "report/form_payslip.h"
#include "report/handler_support.h"

namespace payslip::slip {
namespace {

// Sets the index order before any FindKey. The key values passed there must match this field
// order.
void OpenGroupPeriods(db::Table& groups, const char* order) {
  OpenWithTablePassword(groups);
  UseOrder(groups, order);
}

// The pay group period row (PGRP_TRX) of a group and period, when there is one.
std::optional<PayGroupDates> FindGroupPeriod(db::Table& groups, const std::string& payGroup,
                                             const std::string& period) {
  OpenGroupPeriods(groups, "PAY_GROUP;PERIOD");
  // With no row for this group and period, the window rules get an empty value instead of dates.
  if (!groups.FindKey({payGroup, period})) return std::nullopt;
  auto date = [&](const char* name) { return groups.FieldByName(name).AsDate(); };
  return PayGroupDates{date("START_DATE"),    date("MID_DATE"),    date("END_DATE"),
                       date("OT_START_DATE"), date("OT_MID_DATE"), date("OT_END_DATE")};
}

// The week's row of the "WEEKLY" pay group, when there is one.
std::optional<DateWindow> FindWeek(db::Table& groups, const std::string& period, int week) {
  OpenGroupPeriods(groups, "PAY_GROUP;PERIOD;TOTAL");
  // The week number is searched in the numeric TOTAL field, so it is passed as a double.
  if (!groups.FindKey({std::string("WEEKLY"), period, static_cast<double>(week)})) {
    return std::nullopt;
  }
  return DateWindow{groups.FieldByName("START_DATE").AsDate(),
                    groups.FieldByName("END_DATE").AsDate()};
}

}  // namespace

// Fills the payslip, overtime and payment date captions for the current row. Later steps overwrite
// earlier ones, so the casual payroll range at the end takes precedence over everything else.
void TFormPayslip::FillPeriodDates() {
  const std::string period = RowText("PERIOD");
  const std::string payGroup = RowText("PAY_GROUP");
  WindowRules rules;
  rules.midMonth = Options.payPeriodIndex == payroll::kCycleMidMonth;
  rules.endMonth = Options.payPeriodIndex == payroll::kCycleEndMonth;
  rules.semiMonthly = RowText("IS_SEMI_MTH") == "T";
  rules.showFull = showFull;

  const std::optional<PayGroupDates> groupRow = FindGroupPeriod(wwTableGrpTrx, payGroup, period);
  bool terminationTaken = false;
  // Trims the period window to the employee's hire and termination dates. It sets terminationTaken
  // when the termination date cut the window short.
  const DateWindow payslip = ClampToService(PayslipWindow(groupRow, rules), RowDate("HIRED_DATE"),
                                            RowDate("TERMINATION_DATE"), terminationTaken);
  plblPAYSLIPDESC->caption = DateRangeText(payslip.start, payslip.end);

  // The overtime window of the payslip's own period: each page of a multiple-period
  // run shows the overtime of its month.
  std::optional<PayGroupDates> overtimeRow;
  // The "OVERTIME" group row is read only when the pay group has no row or no overtime start date.
  if (!groupRow || !groupRow->otStart) {
    overtimeRow = FindGroupPeriod(wwTableGrpTrx, "OVERTIME", period);
  }
  DateWindow overtime = OvertimeWindow(groupRow, overtimeRow, rules, payslip.end);
  // For a terminated employee, overtime never runs past the trimmed payslip end.
  if (terminationTaken) overtime.end = payslip.end;
  plblOTDESC->caption =
      showFull ? plblPAYSLIPDESC->caption : DateRangeText(overtime.start, overtime.end);

  if (Options.giroDate) {
    plblPAYDATE->caption = ": " + SlipDate(Options.giroDate);
  } else {
    plblPAYMENTDATE->caption.clear();
    plblPAYDATE->caption.clear();
  }

  // The overtime labels are shown again for each row unless they were marked. The following lines
  // can then hide them, so this order must stay.
  if (!overtimeLabelsMarked) SetVisible(true, {plblOTDESC, plblOTPERIOD});
  if (!Options.printOvertimePeriod || RowText("PAY_TYPE") == "SE") {
    SetVisible(false, {plblOTDESC, plblOTPERIOD});
  }

  const std::string payType = RowText("PAY_TYPE");
  const std::string& choice = Options.payPeriodText;
  // For weekly pay types and choices "Week1".."Week5", the fifth character gives the week. For
  // example, "Week3" gives week 3. If the WEEKLY group has no row for that week, the overtime
  // window is used.
  if ((payType == "D1W" || payType == "HRW") && choice.rfind("Week", 0) == 0 &&
      choice.size() >= 5) {
    const DateWindow week = FindWeek(wwTableGrpTrx, period, choice[4] - '0').value_or(overtime);
    plblPAYSLIPDESC->caption = DateRangeText(week.start, week.end);
    SetVisible(false, {plblOTDESC, plblOTPERIOD});
  }
  // The casual payroll ignores the pay group dates and prints the casual payment range from the
  // dialog.
  if (Context.payrollKind == "CASUAL") {
    plblPAYSLIPDESC->caption = DateRangeText(Options.casualPaymentFrom, Options.casualPaymentTo);
    SetVisible(false, {plblOTDESC, plblOTPERIOD});
  }
}

// ESPP clients get their own summary. Only the ZORN profile shows the daily-rated line; every
// other profile hides it.
void TFormPayslip::FillEsppOrDailyDates() {
  if (Context.clientProfile == "ESPP") {
    FillEsppSummary(RowText("PERIOD"), RowText("EMP_NO"));
    return;
  }
  if (Context.clientProfile1 != "ZORN") {
    SetVisible(false, {ppLabelInvoiceDate, ppLabelEmpLicense});
    return;
  }
  ppLabelEmpLicense->visible = true;
  AdsQrySupport.Close();
  AdsQrySupport.sql.Clear();
  // These SQL fragments are added as separate lines and form one statement.
  AdsQrySupport.sql.Add("SELECT START_DATE, END_DATE FROM DAILY ");
  AdsQrySupport.sql.Add("WHERE EMPCODE=:EMPCODE                 ");
  AdsQrySupport.sql.Add("AND PERIOD=:PERIOD                     ");
  AdsQrySupport.sql.Add("ORDER BY START_DATE, END_DATE          ");
  AdsQrySupport.ParamByName("EMPCODE").SetText(RowText("EMP_NO"));
  AdsQrySupport.ParamByName("PERIOD").SetText(RowText("PERIOD"));
  AdsQrySupport.Open();
  // An employee with no daily rows gets the normal period captions back, with overtime shown on
  // the same terms as in FillPeriodDates.
  if (AdsQrySupport.IsEmpty()) {
    ppLabelInvoiceDate->visible = false;
    SetVisible(true, {plblPAYSLIPDESC, plblPAYSLIP1});
    SetVisible(Options.printOvertimePeriod && !overtimeLabelsMarked, {plblOTPERIOD, plblOTDESC});
  } else {
    // Because the rows are ordered by START_DATE, the first start and the last end span all of the
    // employee's daily rows in the period.
    AdsQrySupport.First();
    const std::optional<Date> firstStart = AdsQrySupport.FieldByName("START_DATE").AsDate();
    AdsQrySupport.Last();
    const std::optional<Date> lastEnd = AdsQrySupport.FieldByName("END_DATE").AsDate();
    ppLabelInvoiceDate->visible = true;
    SetVisible(false, {plblPAYSLIPDESC, plblPAYSLIP1, plblOTPERIOD, plblOTDESC});
    ppLabelInvoiceDate->caption = DailyRatedCaption(firstStart, lastEnd);
  }
  AdsQrySupport.Close();
}

}  // namespace payslip::slip
