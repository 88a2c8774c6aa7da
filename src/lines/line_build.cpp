#include "lines/line_build.h"

#include <memory>

#include "data/custom_parameters.h"
#include "data/dm_payslip.h"
#include "data/dm_report.h"
#include "data/progress.h"
#include "data/table_access.h"
#include "lines/attendance_lines.h"
#include "lines/deduction_lines.h"
#include "lines/earnings_lines.h"
#include "lines/line_build_state.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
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

// The column the employee range of a sort key applies to; empty for the combined keys.
std::string RangeColumn(int sortIndex) {
  switch (sortIndex) {
    case kSortEmployeeNo:
    case kSortSupervisor:
      return "P_HTRX.\"EMPCODE\"";
    case kSortName:
      return "EMPLOYEE.\"EMP_NAME\"";
    case kSortDepartment:
      return "EMPLOYEE.\"DEPARTMENT_CODE\"";
    case kSortCostCentre:
      return "EMPLOYEE.\"COST_CENTRE_CODE\"";
    case kSortCategory:
      return "EMPLOYEE.\"CATEGORY_CODE\"";
    case kSortDivision:
      return "EMPLOYEE.\"DIVISION_CODE\"";
    case kSortSection:
      return "EMPLOYEE.\"SECTION_CODE\"";
    default:
      return {};
  }
}

LineLabels LoadLineLabels(db::Connection& connection) {
  LineLabels labels;
  db::Table settings(connection, "TablePayPara");
  settings.tableName = "PAYPARA.ADT";
  settings.readOnly = true;
  settings.Open();
  if (!settings.Eof()) {
    // An empty column leaves the label as it was.
    if (std::string text = settings.FieldByName("BASIC").AsText(); !text.empty()) {
      labels.basic = text;
    }
    if (std::string text = settings.FieldByName("TOTAL_OT").AsText(); !text.empty()) {
      labels.totalOt = text;
    }
  }
  return labels;
}

void PrepareYearToDate(db::Query& query, const std::string& period) {
  query.Close();
  query.sql.Clear();
  for (const char* line :
       {"SELECT COUNT(P_htrx.\"PERIOD\") ,",
        " P_htrx.\"EMPCODE\" , sum(P_htrx.\"CPFEMPEE\" ) AS CPFEMPEE,",
        " sum( P_htrx.\"CPFEMPER\" ) AS CPFEMPER ,sum( P_htrx.\"GROSS_WAGE\" ) AS GROSS_WAGE ,",
        " sum( P_htrx.\"CPF_WAGE\" ) AS CPF_WAGE, sum( P_htrx.\"NETT_WAGE\" )  AS NETT_WAGE  ,",
        " sum( P_htrx.\"FWL\") AS FWL,sum( P_htrx.\"TOTAL_CPF\") AS TOTALCPF",
        "FROM \"P_htrx.ADT\" P_htrx,\"EMPLOYEE.ADT\" EMPLOYEE",
        "WHERE ( P_htrx.\"PERIOD\" >=:PERIOD1 AND PERIOD <= :PERIOD2 )",
        "AND ( P_htrx.EMPCODE = Employee.EMP_NO )", "GROUP BY", "P_htrx.\"EMPCODE\"", "order BY",
        "P_htrx.\"EMPCODE\""}) {
    query.sql.Add(line);
  }
  query.ParamByName("PERIOD1").SetText(period.substr(0, 4) + "01");
  query.ParamByName("PERIOD2").SetText(period);
  query.SetIndexFieldNames("EMPCODE");
  query.Open();
}

void PrepareDeductionQuery(LineBuildState& state) {
  db::Query& query = state.dm.AdsQueryDEDUCT;
  query.Close();
  query.sql.Clear();
  query.sql.Add("SELECT EMPCODE,ALLW_DED_CODE,AMOUNT FROM P_DTRXAW");
  query.sql.Add("WHERE AMOUNT < 0 AND PERIOD = :PERIOD  AND EMPCODE=:EMPCODE and ");
  for (const std::string& line : payroll::BuildCycleCondition(
           state.options.cycles, payroll::CycleConditionTable::kAllowance)) {
    query.sql.Add(line);
  }
  query.sql.Add("order by EMPCODE,ALLW_DED_CODE");
}

// The user's lines of the period go before the period is written again.
void DeletePeriodLines(db::Connection& connection, const std::string& userId,
                       const std::string& period) {
  db::Query remove(connection, "AdsQueryDELPeriod");
  remove.sql.Add("DELETE FROM PAYSLIP WHERE USERID=:USERID AND PERIOD=:PERIOD");
  data::GiveTablePassword(remove, "PAYSLIP");
  remove.ParamByName("USERID").SetText(userId);
  remove.ParamByName("PERIOD").SetText(period);
  remove.ExecSQL();
}

// The open write unit of the build: whole payslips, a batch of employees at a time, so
// that another user's build waits at most for one batch and a page is not written
// again for every line. Rolled back when an error leaves it open.
class EmployeeUnit {
 public:
  explicit EmployeeUnit(db::Connection& connection) : connection_(connection) {}
  ~EmployeeUnit() {
    if (!open_) return;
    // Guarded: the error that unwinds the build is the one to report.
    try {
      connection_.Rollback();
    } catch (const db::DbError&) {
    }
  }
  EmployeeUnit(const EmployeeUnit&) = delete;
  EmployeeUnit& operator=(const EmployeeUnit&) = delete;

  void Begin() {
    if (open_) return;
    connection_.BeginTransaction();
    open_ = true;
  }
  // Commits after every kBatch closed employees.
  void EmployeeClosed() {
    if (++closedInUnit_ >= kBatch) Commit();
  }
  void Commit() {
    if (!open_) return;
    connection_.Commit();
    open_ = false;
    closedInUnit_ = 0;
  }

 private:
  static constexpr int kBatch = 64;
  db::Connection& connection_;
  bool open_ = false;
  int closedInUnit_ = 0;
};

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

void RunBuild(db::Connection& connection, data::TDM_Report& dm, const LineBuildOptions& options,
              bool first, const std::string& period, const LineLabels& labels, bool noRateAmount) {
  if (first) dm.DeleteUserLines(options.userId);
  if (options.clientProfile1 == "TORVALE_NETWORK" || options.clientProfile == "TORVALE_NETWORK") {
    ApplyJobOrderBaseWage(connection,
                          options.mainWindowPeriod.empty() ? period : options.mainWindowPeriod,
                          options.userId);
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
  dm.AdsQueryMedical.Close();
  dm.AdsQueryMedical.Open();
  if (!dm.TableHTRX.Active()) dm.TableHTRX.Open();
  PrepareYearToDate(*yearToDate, period);
  PrepareDeductionQuery(state);

  dm.SetDetailBinding("NIL");
  db::Query& trx = dm.QueryP_HTRX;
  trx.Close();
  trx.sql.Clear();
  for (const std::string& line : TransactionQueryLines(options)) trx.sql.Add(line);
  trx.ParamByName("PERIOD").SetText(period);
  trx.ParamByName("USERID").SetText(options.userId);
  if (RangeColumn(options.sortIndex).size() > 0) {
    trx.ParamByName("NAME1").SetText(options.rangeFrom);
    trx.ParamByName("NAME2").SetText(options.rangeTo);
  }
  try {
    trx.Open();
  } catch (const db::DbError& error) {
    data::ProgressHide();
    ui::Ui().ShowMessage(error.Message() + "\t" + trx.sql.Text());
    return;
  }
  dm.SetDetailBinding("DATASET");

  DeletePeriodLines(connection, options.userId, period);
  dm.TablePaySlipDetail.Refresh();

  PayslipLineSet& lines = state.lines;
  lines.SetEmployee("");
  lines.UseWorkingOrder();
  trx.First();
  const int rows = static_cast<int>(trx.RecordCount());
  EmployeeUnit unit(connection);
  bool closed = true;
  while (!trx.Eof() && data::ProgressStep()) {
    data::ProgressShow(rows, "Process Trx Record : Period: " + state.TrxText("PERIOD") +
                                 " Employee# " + state.TrxText("EMPCODE"));
    const std::string employee = state.TrxText("EMPCODE");
    if (employee != lines.Employee()) lines.SetEmployee(employee);
    unit.Begin();
    closed = false;
    ProcessTransactionRow(state);
    trx.Next();
    if (!trx.Eof() && state.TrxText("EMPCODE") != employee) {
      CloseEmployee(state);
      unit.EmployeeClosed();
      closed = true;
      lines.SetEmployee("");
    }
  }
  // A stop right after an employee was closed must not close it a second time.
  if (!closed && !lines.Employee().empty()) CloseEmployee(state);
  unit.Commit();
  dm.TablePaySlipDetail.SetIndexFieldNames(kFinalOrder);
}

}  // namespace

std::vector<std::string> TransactionQueryLines(const LineBuildOptions& options) {
  std::vector<std::string> lines = {
      "SELECT P_HTRX.PERIOD,P_HTRX.CYCLE,P_HTRX.EMPCODE,EMPSERV.NEW_SALARY, ",
      "P_HTRX.BASIC,EMPLOYEE.PAY_TYPE,EMPLOYEE.CVP_SCHEME,EMPLOYEE.FCURR_CODE,FUND_LEVY, ",
      "P_HTRX.nett_WAGE,P_HTRX.PAYDAY,P_HTRX.NVC,EMPSERV.NVCMAX,CPF_WAGE, ",
      "P_HTRX.BASICNVC,P_HTRX.TOTAL_NPL,DAILY_RATE,HOURLY_RATE, ",
      "P_HTRX.FWL,P_HTRX.SDF,P_HTRX.GROSS_WAGE,P_HTRX.OTAMT ",
      ",P_HTRX.CPFEMPEE,P_HTRX.CPFEMPER "};
  for (const std::string& line : payroll::RankColumnLines()) lines.push_back(line);
  lines.push_back("FROM \"P_HTRX.ADT\" P_HTRX,\"EMPLOYEE.ADT\" EMPLOYEE, \"EMPSERV.ADT\" EMPSERV ");
  lines.push_back("WHERE ( P_HTRX.PERIOD =:PERIOD ) AND ");
  for (const std::string& line :
       payroll::BuildCycleCondition(options.cycles, payroll::CycleConditionTable::kHeader)) {
    lines.push_back(line);
  }
  if (options.excludeNonPositiveNett) {
    lines.push_back(" AND ( P_HTRX.\"NETT_WAGE\" > 0  )");
  } else {
    lines.push_back(
        "  AND (P_HTRX.\"DAILY_RATE\" <> 0 OR P_HTRX.TOTAL_DEDUCTION<> 0 OR "
        "P_HTRX.TOTAL_ALLOWANCE<> 0 OR P_HTRX.TOTAL_NPL<> 0 or P_HTRX.BASIC<> 0 or "
        "P_HTRX.NETT_WAGE<> 0 OR P_HTRX.GROSS_WAGE<> 0 OR P_HTRX.FWL<> 0 OR P_HTRX.SDF <> 0 )");
  }
  // Bounds are parameters: a bound holding a quote selects as typed and cannot
  // change the statement.
  if (const std::string column = RangeColumn(options.sortIndex); !column.empty()) {
    lines.push_back("and   ( " + column + " >=:NAME1 AND " + column + " <=:NAME2  ) ");
  }
  lines.push_back(" and ( EMPLOYEE.\"EMP_NO\" = EMPSERV.\"EMP_NO\" ) ");
  lines.push_back(" and ( EMPLOYEE.\"EMP_NO\" = P_HTRX.\"EMPCODE\" ) ");
  lines.push_back(" and EMPSERV.\"USERID\" =:USERID");
  lines.push_back(options.accessClause);
  lines.push_back(options.queryClause);
  lines.push_back(options.extraClause);
  lines.push_back("ORDER BY p_HTRX.EMPCODE,P_HTRX.\"PERIOD\" ,P_HTRX.\"CYCLE\",STATUS ");
  return lines;
}

void BuildPayslipLines(db::Connection& connection, const LineBuildOptions& options, bool first,
                       const std::string& period) {
  data::CustomParameterQuery setting(connection, "adsqrySetting");
  const bool noRateAmount = setting.Lookup("PAYSLIP", "NORATEAMT") == "NORATEAMT";
  const LineLabels labels = LoadLineLabels(connection);

  std::unique_ptr<data::TDM_Report> dm;
  try {
    dm = std::make_unique<data::TDM_Report>(connection, options.userId, period);
  } catch (const std::exception& error) {
    ui::Ui().ShowMessage(std::string("Create DM_report error : ") + error.what());
    return;
  }
  try {
    RunBuild(connection, *dm, options, first, period, labels, noRateAmount);
  } catch (...) {
    data::ProgressHide();
    dm.reset();
    throw;
  }
  data::ProgressHide();
}

void BuildPayslipLinesForRange(db::Connection& connection, const LineBuildOptions& options,
                               const std::string& fromPeriod, const std::string& toPeriod) {
  if (fromPeriod > toPeriod) throw LineBuildError("Invalid Period Range!");
  BuildPayslipLines(connection, options, true, fromPeriod);
  for (std::string period = util::NextPeriod(fromPeriod); period <= toPeriod;
       period = util::NextPeriod(period)) {
    BuildPayslipLines(connection, options, false, period);
  }
}

}  // namespace payslip::lines
