#include "lines/line_build.h"

#include <memory>

#include "data/custom_parameters.h"
#include "data/dm_payslip.h"
#include "data/dm_report.h"
#include "data/progress.h"
#include "data/table_access.h"
#include "lines/attendance_lines.h"
#include "lines/claim_lines.h"
#include "lines/deduction_lines.h"
#include "lines/earnings_lines.h"
#include "lines/employee_unit.h"
#include "lines/line_build_state.h"
#include "lines/line_build_statements.h"
#include "lines/text_keys.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/user_lock.h"
#include "platform/ui/ui_services.h"
#include "util/period.h"

namespace payslip::lines {

LineBuildState::LineBuildState(data::TDM_Report& dm, const LineBuildOptions& options,
                               db::Query& yearToDate, std::string period)
    : dm(dm),
      options(options),
      yearToDate(yearToDate),
      lines(dm.TablePaySlipDetail, options.userId),
      period(std::move(period)),
      payrollYear(options.YearOf(this->period)) {}

db::DataSet& LineBuildState::Trx() { return dm.QueryP_HTRX; }
std::string LineBuildState::TrxText(const char* column) {
  return dm.QueryP_HTRX.FieldByName(column).AsText();
}
Money LineBuildState::TrxMoney(const char* column) {
  return dm.QueryP_HTRX.FieldByName(column).AsMoney();
}

namespace {

// Closes the current employee's payslip: deductions, the empty basic line, fillers.
void CloseEmployee(LineBuildState& state) {
  AddDeductionLines(state);
  DropEmptyBasicLine(state);
  state.lines.AddFillerLines(state.period);
}

void ProcessTransactionRow(LineBuildState& state) {
  const LineBuildOptions& options = state.options;
  if (options.payrollKind == "CASUAL") {
    AddCasualLines(state);
  } else {
    AddBasicLine(state);
  }
  if (options.clientProfile2 == "KLB") AddNonPayableLine(state);
  if (!state.TrxMoney("NVC").IsZero() && options.mvcOption != kMvcNone) AddMvcLines(state);
  AddOvertimeLines(state);
  AddShiftLines(state);
  AddRestDayLines(state);
  AddAllowanceLines(state);
  Money attendance;
  attendance += AddUnpaidDayLines(state);
  attendance += AddUnpaidHourLines(state);
  attendance += AddAbsenceLines(state);
  if (attendance != state.TrxMoney("TOTAL_NPL")) {
    ui::Ui().ShowMessage("Employee# " + state.lines.Employee() + " TOTAL NPL unmatched!");
  }
  if (options.clientProfile1 == "MARISCOVE") AddForeignDeductionLines(state);
  AddMidMonthAdvance(state);
}

// The statement of the transaction rows in scope, with its parameters, prepared. A
// fault in its text (a selection clause naming a missing column) is the build's
// error, shown with the statement.
void PrepareTransactionQuery(db::Query& trx, const LineBuildOptions& options,
                             const std::string& period) {
  trx.Close();
  trx.sql.Clear();
  for (const std::string& line : TransactionQueryLines(options)) trx.sql.Add(line);
  try {
    trx.ParamByName("PERIOD").SetText(period);
    trx.ParamByName("USERID").SetText(options.userId);
    if (!RangeColumn(options.sortIndex).empty()) {
      trx.ParamByName("NAME1").SetText(options.rangeFrom);
      trx.ParamByName("NAME2").SetText(options.rangeTo);
    }
    trx.Prepare();
  } catch (const db::DbError& error) {
    throw LineBuildError(error.Message() + "\t" + trx.sql.Text());
  }
}

void OpenTransactionQuery(db::Query& trx) {
  try {
    trx.Open();
  } catch (const db::DbError& error) {
    throw LineBuildError(error.Message() + "\t" + trx.sql.Text());
  }
}

// One period. Every statement is prepared, and the transaction rows are read, before
// the first line is deleted; the deletion and the first batch of payslips are one
// unit, so a build that fails before its first batch leaves the lines as they were.
LineBuildOutcome RunBuild(db::Connection& connection, data::TDM_Report& dm,
                          const LineBuildOptions& options, bool first, const std::string& period,
                          const LineLabels& labels, bool noRateAmount) {
  dm.SetDetailBinding("NIL");
  db::Query& trx = dm.QueryP_HTRX;
  PrepareTransactionQuery(trx, options, period);
  if (options.clientProfile1 == "TORVALE_NETWORK" || options.clientProfile == "TORVALE_NETWORK") {
    ApplyJobOrderBaseWage(connection,
                          options.mainWindowPeriod.empty() ? period : options.mainWindowPeriod,
                          options.userId, options.privilegedUser);
  }

  // The year-to-date sums live on the payslip data module when the dialog has one.
  std::unique_ptr<db::Query> ownYearToDate;
  db::Query* yearToDate = nullptr;
  if (data::TDM_PaySlip* payslip = data::DM_PaySlip()) {
    yearToDate = &payslip->QueryYTDTrx;
  } else {
    ownYearToDate = std::make_unique<db::Query>(connection, "QueryYTDTrx");
    data::EnableTablePassword(*ownYearToDate);
    yearToDate = ownYearToDate.get();
  }

  LineBuildState state(dm, options, *yearToDate, period);
  state.labels = labels;
  state.noRateAmount = noRateAmount;
  if (options.payrollKind == "CASUAL") PrepareCasualQuery(state);
  OpenPrintedClaimKeys(dm.AdsQueryMedical);
  if (!dm.TableHTRX.Active()) dm.TableHTRX.Open();
  PrepareYearToDate(*yearToDate, period);
  PrepareDeductionQuery(state);
  OpenTransactionQuery(trx);
  dm.SetDetailBinding("DATASET");

  EmployeeUnit unit(connection, state.lines);
  unit.Begin();
  if (first) dm.DeleteUserLines(options.userId);
  DeletePeriodLines(connection, options.userId, period);
  dm.TablePaySlipDetail.Refresh();
  // The user's lines of the period are gone and the user lock keeps other builds out:
  // the lines are held and written a unit at a time.
  dm.TablePaySlipDetail.StageWrites();

  LineBuildOutcome outcome;
  PayslipLineSet& lines = state.lines;
  lines.SetEmployee("");
  lines.UseWorkingOrder();
  trx.First();
  const int rows = static_cast<int>(trx.RecordCount());
  bool closed = true;
  auto close = [&] {
    CloseEmployee(state);
    ++outcome.employees;
    closed = true;
    unit.EmployeeClosed();
  };
  while (!trx.Eof()) {
    if (!data::ProgressStep()) {
      outcome.stopped = true;
      break;
    }
    data::ProgressShow(rows, "Process Trx Record : Period: " + state.TrxText("PERIOD") +
                                 " Employee# " + state.TrxText("EMPCODE"));
    const std::string employee = state.TrxText("EMPCODE");
    if (!SameKey(employee, lines.Employee())) lines.SetEmployee(employee);
    unit.Begin();
    if (closed) ReadDeductionEntries(state);
    closed = false;
    ProcessTransactionRow(state);
    trx.Next();
    if (!trx.Eof() && !SameKey(state.TrxText("EMPCODE"), employee)) {
      close();
      lines.SetEmployee("");
    }
  }
  // A stop right after an employee was closed must not close it a second time.
  if (!closed && !lines.Employee().empty()) close();
  unit.Commit();
  dm.TablePaySlipDetail.EndStaging();
  dm.TablePaySlipDetail.SetIndexFieldNames(kFinalOrder);
  return outcome;
}

// One period of a build whose user lock is held.
LineBuildOutcome BuildPeriod(db::Connection& connection, const LineBuildOptions& options,
                             bool first, const std::string& period) {
  data::CustomParameterQuery setting(connection, "adsqrySetting");
  const bool noRateAmount = setting.Lookup("PAYSLIP", "NORATEAMT") == "NORATEAMT";
  const LineLabels labels = LoadLineLabels(connection);

  std::unique_ptr<data::TDM_Report> dm;
  try {
    dm = std::make_unique<data::TDM_Report>(connection, options.userId, period);
  } catch (const std::exception& error) {
    throw LineBuildError(std::string("Create DM_report error : ") + error.what());
  }
  LineBuildOutcome outcome;
  try {
    outcome = RunBuild(connection, *dm, options, first, period, labels, noRateAmount);
  } catch (...) {
    data::ProgressHide();
    dm.reset();
    throw;
  }
  data::ProgressHide();
  return outcome;
}

// The options with the user id as the key it is: trailing blanks do not count.
LineBuildOptions Keyed(const LineBuildOptions& options) {
  LineBuildOptions keyed = options;
  keyed.userId = KeyText(options.userId);
  return keyed;
}

// Keeps other builds of the same user on this database out while it lives.
std::unique_ptr<db::UserLock> LockUserLines(db::Connection& connection, const std::string& userId) {
  std::unique_ptr<db::UserLock> lock = db::TryLockUser(connection, "lines", userId);
  if (!lock) {
    throw LineBuildError("The payslip lines of user " + userId +
                         " are being built by another run. Please try again when it has "
                         "finished.");
  }
  return lock;
}

}  // namespace

LineBuildOutcome BuildPayslipLines(db::Connection& connection, const LineBuildOptions& options,
                                   bool first, const std::string& period) {
  const LineBuildOptions keyed = Keyed(options);
  const std::unique_ptr<db::UserLock> lock = LockUserLines(connection, keyed.userId);
  return BuildPeriod(connection, keyed, first, KeyText(period));
}

LineBuildOutcome BuildPayslipLinesForRange(db::Connection& connection,
                                           const LineBuildOptions& options,
                                           const std::string& fromPeriod,
                                           const std::string& toPeriod) {
  const std::string from = KeyText(fromPeriod);
  const std::string to = KeyText(toPeriod);
  if (from > to) throw LineBuildError("Invalid Period Range!");
  const LineBuildOptions keyed = Keyed(options);
  const std::unique_ptr<db::UserLock> lock = LockUserLines(connection, keyed.userId);
  LineBuildOutcome outcome = BuildPeriod(connection, keyed, true, from);
  for (std::string period = util::NextPeriod(from); period <= to && !outcome.stopped;
       period = util::NextPeriod(period)) {
    const LineBuildOutcome month = BuildPeriod(connection, keyed, false, period);
    outcome.employees += month.employees;
    outcome.stopped = month.stopped;
  }
  return outcome;
}

}  // namespace payslip::lines
