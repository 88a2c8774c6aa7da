/*
 * Runs the payslip preview from the dialog's choices and the report form's data sets. Run fixes
 * the order: layouts, checksum validation, opening the report queries, the checksum listing, the
 * payment split, and finally the screen print. checksum_ is the only state kept between steps.
 * Validate creates it and PrintListing reads it, and multiple-period runs never create it.
 */
#include "run/preview_run.h"

#include <exception>
#include <string>
#include <vector>

#include "data/table_access.h"
#include "host/call_context.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "report/form_payslip.h"
#include "run/checksum_validation.h"
#include "run/error_sql_file.h"
#include "run/payment_split.h"
#include "run/preview_statements.h"
#include "run/rpt_param_payslip.h"
#include "run/run_error.h"

namespace payslip::run {
PreviewRun::PreviewRun(db::Connection& connection, const TRptParamPaySlip& dialog,
                       slip::TFormPayslip& form)
    : connection_(connection), dialog_(dialog), form_(form) {}

PreviewRun::~PreviewRun() = default;

void PreviewRun::Run() {
  ApplyLayouts();
  Validate();
  OpenDataSets();
  PrintListing();
  SplitPayments();
  PrintReport();
}

void PreviewRun::ApplyLayouts() {
  form_.ApplyCpfWageLayout();
  // When the address region is hidden, the header moves to the top so no blank band is left.
  if (!form_.ppRegionAddr->visible) form_.ppRegionHeader->top = 0;
}

void PreviewRun::Validate() {
  // Multiple-period runs skip the checksum, so checksum_ stays null and no listing is printed.
  if (dialog_.wwCheckBoxMultiplePeriod.Checked()) return;
  checksum_ = std::make_unique<ChecksumValidation>(
      connection_, ChecksumOptions{dialog_.Context().userId, dialog_.LineOptions().cycles,
                                   dialog_.chkAdvanceMidMonthAdvance.Checked(),
                                   // The payslips print the claim statement: compare with it.
                                   dialog_.Context().clientProfile3 == "PENDRAKO"});
  checksum_->Run();
}

void PreviewRun::OpenDataSets() {
  const host::CallContext& context = dialog_.Context();
  const bool multiple = dialog_.wwCheckBoxMultiplePeriod.Checked();
  // PENDRAKO clients read the headers from the history table, the same choice the checksum makes.
  const HeaderSource source{context.clientProfile3 == "PENDRAKO"};

  db::Query& headers = form_.AdsQueryHTRX;
  SetQueryLines(headers, PeriodHeaderQueryLines(dialog_.LineOptions().cycles, multiple, source));
  data::EnableTablePassword(headers);
  // With multiple periods, the period is taken from the dialog's combo box; otherwise the main
  // window's period is used.
  headers.ParamByName("PERIOD").SetText(multiple ? dialog_.wwDBComboBox1.Value() : context.period);
  headers.SetIndexFieldNames("EMPCODE;PERIOD");
  headers.Open();

  db::Query& yearToDate = form_.AdsQueryHTRXYTD;
  SetQueryLines(yearToDate, YearToDateQueryLines(source));
  data::EnableTablePassword(yearToDate);
  // Year to date runs from the first period of the year, made from the period's first four
  // characters plus "01"; e.g. YYYYMM gives YYYY01 to YYYYMM.
  yearToDate.ParamByName("PERIOD1").SetText(context.period.substr(0, 4) + "01");
  yearToDate.ParamByName("PERIOD2").SetText(context.period);
  yearToDate.SetIndexFieldNames("EMPCODE");
  yearToDate.Open();

  form_.AdsQuerypayslip.Close();
  data::EnableTablePassword(form_.AdsQuerypayslip);
  form_.AdsQuerypayslip.Open();

  db::Query& lines = form_.AdsQueryEmp;
  const bool mailbox = context.clientProfile5 == "FENWORTHIX";
  // The sort comes from the dialog's radio group index; FENWORTHIX clients also filter on the
  // MAILBOX parameter.
  SetQueryLines(lines, LineQueryLines(dialog_.DBRadioGroupSort.ItemIndex(), mailbox));
  data::EnableTablePassword(lines);
  // The report reads its rows once, in order: they need not be held all at once.
  lines.unidirectional = true;
  lines.ParamByName("USERID").SetText(context.userId);
  if (mailbox) lines.ParamByName("MAILBOX").SetText(kFenworthixMailbox);
  try {
    lines.Open();
  } catch (const std::exception& error) {
    // The statement is kept for whoever looks into it; the run cannot print
    // payslips without their lines, so it ends here.
    const std::string sql = lines.sql.Text();
    SaveErrorSql(sql);
    throw RunError(error.what() + std::string(" SQL : ") + sql);
  }

  if (form_.Options.Custom1Format()) form_.ApplyCustom1Layout();
  headers.Close();
  headers.Open();
}

void PreviewRun::SplitPayments() {
  PaymentSplit split(connection_, PaymentSplitOptionsOf(dialog_));
  db::Query& allowances = form_.adsqryAW;
  // The lambda captures the form's allowance query by reference and answers zero when that query
  // is closed or holds no row for the employee.
  split.allowanceSum = [&allowances](const std::string& empCode) {
    if (!allowances.Active() || !allowances.Locate({{"EMPCODE", db::Value(empCode)}})) {
      return Money();
    }
    return allowances.FieldByName("AMOUNT").AsMoney();
  };
  // The split runs after the listing and before the print, so the report's bank lines show the new
  // split.
  split.Build();
  // The report reads the split through its own view of EMP_BKDS.
  if (form_.tmpEmpBankDistribution.Active()) form_.tmpEmpBankDistribution.Refresh();
}

void PreviewRun::PrintListing() {
  if (checksum_) checksum_->PrintListing();
}

void PreviewRun::PrintReport() {
  // The report is always previewed on screen, whatever device was set before.
  form_.ppReport1.deviceType = "Screen";
  form_.ppReport1.Print();
}

}  // namespace payslip::run
