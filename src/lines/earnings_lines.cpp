/*
 * Writes the earnings side of each transaction row into the shared line set under line codes: A00
 * for basic pay, A01 and A02 for MVC or non-payable lines, A03 onward for casual pay, and J, J99
 * and M to Q for allowances. Most writers find an existing line and edit it, otherwise append one,
 * set its fields and post it, so that amounts add up over an employee's rows. Allowance writing
 * consults TableALW for descriptions and group codes, TableDTrxLV for missing days and rates, and
 * the claim key query to skip claims that print with AddClaimLines. TableExists and
 * ApplyJobOrderBaseWage work on their own queries over a connection, not on the line set.
 */
#include "lines/earnings_lines.h"

#include "data/dm_report.h"
#include "data/table_access.h"
#include "lines/claim_lines.h"
#include "lines/line_build_state.h"
#include "lines/line_formats.h"
#include "lines/text_keys.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/ui_services.h"
#include "util/number_format.h"
#include "util/text.h"

namespace payslip::lines {
namespace {

// Returns false for an empty text, so an empty pay type matches no branch below.
bool StartsWith(const std::string& text, char c) { return !text.empty() && text[0] == c; }

}  // namespace

void AddBasicLine(LineBuildState& state) {
  PayslipLineSet& lines = state.lines;
  const std::string payType = state.TrxText("PAY_TYPE");
  // An existing A00 is only edited, so its description, type and CPF heading are set just once,
  // when the employee's first row creates it.
  if (lines.FindLine("A00")) {
    lines.Edit();
  } else {
    lines.AppendLine("A00", state.TrxText("PERIOD"), "E");
    lines.Field("DESC1").SetText(state.labels.basic);
    // Salaried staff, whose pay type starts with 'S', show NEW_SALARY in AMT3.
    if (StartsWith(payType, 'S')) lines.Field("AMT3").SetMoney(state.TrxMoney("NEW_SALARY"));
    // Profile KLB overrides the basic label that was just written.
    if (state.options.clientProfile2 == "KLB") lines.Field("DESC1").SetText("Payable Allowance");
    lines.Field("TYPE1").SetText("O");
    db::Query& ytd = state.yearToDate;
    // FindKey moves the year-to-date cursor. The EMPLOYEE CPF heading appears only when that row
    // has nonzero employer or employee CPF.
    if (ytd.FindKey({state.lines.Employee()}) &&
        (!ytd.FieldByName("CPFEMPER").AsMoney().IsZero() ||
         !ytd.FieldByName("CPFEMPEE").AsMoney().IsZero())) {
      lines.Field("DESC2").SetText("EMPLOYEE CPF");
      lines.Field("TYPE2").SetText("");
    }
  }
  // These amounts are added, not set, so each of the employee's rows contributes its basic pay and
  // CPF.
  lines.AddAmount("AMT1", state.TrxMoney("BASIC"));
  lines.AddAmount("AMT2", state.TrxMoney("CPFEMPEE"));
  const Money payDays = state.TrxMoney("PAYDAY");
  if (StartsWith(payType, 'H')) {
    lines.Field("RATE1").SetText(NumberText(state.TrxMoney("HOURLY_RATE")));
    // HOURS is held as text: it is parsed, PAYDAY is added, and it is written back. An existing 8
    // plus a PAYDAY of 10 gives 18.
    lines.Field("HOURS").SetText(NumberText(TextNumber(lines.Field("HOURS").AsText()) + payDays));
  } else if (StartsWith(payType, 'D')) {
    lines.Field("RATE1").SetText(NumberText(state.TrxMoney("DAILY_RATE")));
    lines.Field("DAYS").SetText(NumberText(TextNumber(lines.Field("DAYS").AsText()) + payDays));
  }
  lines.Post();
}

void PrepareCasualQuery(LineBuildState& state) {
  const bool holmgarth = state.options.hostClientCode == "HOLMGARTH";
  db::Query& query = state.dm.QueryHeadCount;
  query.Close();
  query.sql.Clear();
  query.sql.Add("SELECT EMPCODE,PERIOD,CYCLE,RATE,SUM(HOUR) AS HOUR,SUM(AMOUNT) AS AMOUNT ");
  // HOLMGARTH also groups by department, so each department gets its own summed row and later its
  // own line.
  if (holmgarth) query.sql.Add(",DEPARTMENT_CODE");
  query.sql.Add("FROM CASUAL  WHERE PERIOD=:PERIOD and");
  // The cycle condition lines follow the trailing "and" of the WHERE clause.
  for (const std::string& line : payroll::CasualCycleCondition(state.options.cycles)) {
    query.sql.Add(line);
  }
  query.sql.Add(std::string("GROUP BY EMPCODE,PERIOD,CYCLE,RATE") +
                (holmgarth ? ",DEPARTMENT_CODE" : ""));
  query.sql.Add("ORDER BY EMPCODE");
  query.ParamByName("PERIOD").SetText(state.period);
  // The EMPCODE index serves the FindKey in AddCasualLines.
  query.SetIndexFieldNames("EMPCODE");
  query.Open();
}

void AddCasualLines(LineBuildState& state) {
  db::Query& casual = state.dm.QueryHeadCount;
  PayslipLineSet& lines = state.lines;
  const std::string& employee = lines.Employee();
  const std::string cycle = state.TrxText("CYCLE");
  // FindKey positions the query at the employee's first row; the loop then runs while EMPCODE
  // still matches.
  if (!casual.FindKey({employee})) return;
  // Line codes start at A03, and n grows only when a line is written.
  int n = 3;
  for (; !casual.Eof() && SameKey(casual.FieldByName("EMPCODE").AsText(), employee);
       casual.Next()) {
    // Rows of other cycles and rows with zero amounts are skipped without using up a line code.
    if (!SameKey(casual.FieldByName("CYCLE").AsText(), cycle)) continue;
    const Money amount = casual.FieldByName("AMOUNT").AsMoney();
    if (amount.IsZero()) continue;
    lines.AppendLine("A0" + std::to_string(n), state.TrxText("PERIOD"), cycle);
    lines.Field("DESC1").SetText(state.options.hostClientCode == "HOLMGARTH"
                                     ? casual.FieldByName("DEPARTMENT_CODE").AsText()
                                     : "BASIC WAGES");
    lines.Field("TYPE1").SetText("O");
    lines.Field("AMT1").SetMoney(amount);
    lines.Field("HOURS").SetText(NumberText(casual.FieldByName("HOUR").AsMoney()));
    lines.Field("RATE1").SetText(Fixed2(casual.FieldByName("RATE").AsMoney()));
    const Money employeeCpf = state.TrxMoney("CPFEMPEE");
    // The employee CPF goes only on the first casual line, and never when employer-only CPF is
    // chosen.
    if (n == 3 && !state.options.employerCpfOnly && !employeeCpf.IsZero()) {
      lines.Field("DESC2").SetText("EMPLOYEE CPF");
      lines.Field("AMT2").SetMoney(employeeCpf);
    }
    lines.Post();
    ++n;
  }
}

Money LookupPayDay(LineBuildState& state) {
  db::Query& query = state.dm.AdsQueryTableRef;
  // The query is opened for the period only on the first call while state.payDaysOpen is false;
  // later calls reuse it.
  if (!state.payDaysOpen) {
    query.Close();
    query.ParamByName("PERIOD").SetText(state.period);
    query.Open();
    state.payDaysOpen = true;
  }
  // Locate searches by EMP_NO; an employee with no row gives zero days.
  if (!query.Locate({{"EMP_NO", state.lines.Employee()}})) return Money();
  return query.FieldByName("PAYDAY").AsMoney();
}

void AddNonPayableLine(LineBuildState& state) {
  PayslipLineSet& lines = state.lines;
  // Only the first row creates A02; later rows of the employee leave it as it is.
  if (lines.FindLine("A02")) return;
  lines.AppendLine("A02", state.TrxText("PERIOD"), state.TrxText("CYCLE"));
  lines.Field("DESC1").SetText("Non Payable Allowance");
  lines.Field("DAYS").SetText(Fixed62(LookupPayDay(state)));
  lines.Post();
}

std::string SumCycleAmount(LineBuildState& state, const char* column) {
  // The lambda counts only the cycles of the chosen option; any other choice counts nothing, and
  // the result is "0.00".
  const int choice = state.options.cycles.EffectiveIndex();
  auto counts = [choice](const std::string& cycle) {
    if (choice == payroll::kCycleMidMonth) return cycle == "M";
    if (choice == payroll::kCycleEndMonth) return cycle == "E";
    if (choice == payroll::kCycleMidAndEnd) return cycle == "M" || cycle == "E";
    return false;
  };
  db::Table& headers = state.dm.TableHTRX;
  const std::string& employee = state.lines.Employee();
  Money sum;
  // FindKey on {employee, period} positions at the first matching header; the loop stops at the
  // first header of another employee or period.
  if (headers.FindKey({employee, state.period})) {
    for (; !headers.Eof() && SameKey(headers.FieldByName("EMPCODE").AsText(), employee) &&
           SameKey(headers.FieldByName("PERIOD").AsText(), state.period);
         headers.Next()) {
      if (counts(headers.FieldByName("CYCLE").AsText())) {
        sum += headers.FieldByName(column).AsMoney();
      }
    }
  }
  return Fixed2(sum);
}

void AddMvcLines(LineBuildState& state) {
  const int option = state.options.mvcOption;
  const std::string cycle = state.TrxText("CYCLE");
  // With Mid Month as the effective choice every row runs this; otherwise only E rows do.
  if (state.options.cycles.EffectiveIndex() != payroll::kCycleMidMonth && cycle != "E") return;
  PayslipLineSet& lines = state.lines;
  const std::string period = state.TrxText("PERIOD");
  const double mvcPercent = state.Trx().FieldByName("NVCMAX").AsDouble();
  // An existing A01 is only edited, so its description is fixed by the row that created it.
  if (lines.FindLine("A01")) {
    lines.Edit();
  } else {
    lines.AppendLine("A01", period, cycle);
    lines.Field("TYPE1").SetText("");
    std::string description;
    switch (option) {
      case kMvcPercent:
        description = "INCLUSIVE OF " + util::FormatFloat("0.00%", mvcPercent) + " MVC";
        break;
      case kMvcPlain:
        description = "INCLUDING MVC";
        break;
      case kMvcBasic:
        description = "  - MVC   " + util::Spaces(8);
        break;
      case kMvcBasicPercent:
        description =
            "  - MVC  ( " + util::PadLeft(util::FormatFloat("0.00", mvcPercent), 5, ' ') + "% )";
        break;
    }
    lines.Field("DESC1").SetText(description);
  }
  // RATE1 is filled only while empty, because SumCycleAmount already totals every counted row;
  // under kMvcPercent it is never filled.
  if (option != kMvcPercent && lines.Field("RATE1").AsText().empty()) {
    lines.Field("RATE1").SetText(SumCycleAmount(state, "NVC"));
  }
  lines.Post();

  if (option == kMvcPercent) {
    // Under kMvcPercent, A02 is an empty placeholder line appended once.
    if (!lines.FindLine("A02")) {
      lines.AppendLine("A02", period, cycle);
      lines.Post();
    }
  } else if (option == kMvcBasic || option == kMvcBasicPercent) {
    if (lines.FindLine("A02")) {
      lines.Edit();
    } else {
      lines.AppendLine("A02", period, cycle);
      // The base-wage label is padded to 25 characters.
      lines.Field("DESC1").SetText(util::PadRight("  - Base Wage", 25, ' '));
      lines.Field("TYPE1").SetText("");
    }
    if (lines.Field("RATE1").AsText().empty()) {
      // Filled only while empty, for the same reason as A01's RATE1.
      lines.Field("RATE1").SetText(SumCycleAmount(state, "BASICNVC"));
    }
    lines.Post();
  }
}

namespace {

// One allowance on the earnings side: merged into a line of the same description
// while the group switch is set, else a line of its own.
void AddAllowanceLine(LineBuildState& state, const std::string& description,
                      const std::string& type, bool benefit, Money amount, Money days, Money rate) {
  PayslipLineSet& lines = state.lines;
  db::Table& entries = state.dm.TableDTrxAW;
  // Merging requires both the group switch and an existing line with the same description; a
  // merged entry only adds to AMT1.
  const bool merged = state.groupSwitch && lines.EditLineWithDescription(description);
  if (merged) lines.AddAmount("AMT1", amount);
  if (!merged) {
    const std::string cycle = entries.FieldByName("CYCLE").AsText();
    std::string letter = "J";
    std::string suffix;
    // Cycles "1" to "5" map to the letters M to Q, so cycle "3" gives 'M' + 2 = 'O' with the
    // suffix " - WK3". Any other cycle uses J.
    if (cycle.size() == 1 && cycle[0] >= '1' && cycle[0] <= '5') {
      letter = std::string(1, static_cast<char>('M' + (cycle[0] - '1')));
      suffix = " - WK" + cycle;
    }
    // Benefits take the fixed code 99 (J99, O99 and so on) and do not advance the suffix counter.
    const std::string prtline = benefit ? letter + "99" : letter + lines.NextSuffix();
    lines.AppendLine(prtline, state.TrxText("PERIOD"), "E");
    // AMT7 is set only on newly appended benefit lines, and only when the table has that column.
    if (benefit && lines.HasColumn("AMT7")) lines.Field("AMT7").SetMoney(amount);
    lines.Field("DESC1").SetText(description + suffix);
    lines.Field("TYPE1").SetText(type);
    lines.Field("AMT1").SetMoney(amount);
  }
  // These are set on merged lines too, so a merged line shows the last entry's values. Group
  // entries arrive with zero days and rate and so leave the fields blank.
  lines.Field("DAYS").SetText(days.IsZero() ? "" : NumberText(days));
  lines.Field("RATE1").SetText(rate.IsZero() ? "" : Fixed62(rate));
  // BASE_WAGE is looked up as an optional column; a nonzero value is appended to the description,
  // for example " ( 1,234.50 )".
  if (const db::Field* baseWage = entries.FindField("BASE_WAGE");
      baseWage && !baseWage->AsMoney().IsZero()) {
    lines.Field("DESC1").SetText(lines.Field("DESC1").AsText() + " ( " +
                                 util::FormatFloat("#,##0.00", baseWage->AsMoney()) + " )");
  }
  // With noRateAmount set, rate, days and hours are blanked after everything else.
  if (state.noRateAmount) {
    for (const char* column : {"RATE1", "DAYS", "HOURS"}) lines.Field(column).SetText("");
  }
  lines.Post();
}

}  // namespace

void AddAllowanceLines(LineBuildState& state) {
  data::TDM_Report& dm = state.dm;
  const LineBuildOptions& options = state.options;
  // The suffix counter and the group switch start afresh on every row.
  state.lines.ResetSuffix();
  state.groupSwitch = false;
  const std::string employee = state.TrxText("EMPCODE");
  const std::string period = state.TrxText("PERIOD");
  const std::string cycle = state.TrxText("CYCLE");
  std::string type;
  db::Table& entries = dm.TableDTrxAW;
  db::Table& setup = dm.TableALW;
  // The loop breaks at the first entry of another employee, period or cycle, so it depends on the
  // row's entries coming first in the table order from First().
  for (entries.First(); !entries.Eof(); entries.Next()) {
    if (!SameKey(entries.FieldByName("EMPCODE").AsText(), employee) ||
        !SameKey(entries.FieldByName("PERIOD").AsText(), period) ||
        !SameKey(entries.FieldByName("CYCLE").AsText(), cycle)) {
      break;
    }
    const Money amount = entries.FieldByName("AMOUNT").AsMoney();
    // Negative amounts belong to the deduction writers; zero amounts print only with
    // printZeroAmount.
    if (amount < Money() || (amount.IsZero() && !options.printZeroAmount)) continue;
    const std::string code = entries.FieldByName("ALLW_DED_CODE").AsText();
    Money days = entries.FieldByName("FREQUENCY").AsMoney();
    Money rate = entries.FieldByName("RATE").AsMoney();
    // When FREQUENCY is zero, the leave transaction supplies days and rate: daily-only rows give
    // DAY and DAILYRATE, hourly-only rows give HOUR and HOURLYRATE, and rows with both or neither
    // leave zeros.
    if (days.IsZero() && dm.TableDTrxLV.FindKey({period, cycle, employee, code})) {
      const bool daily = !dm.TableDTrxLV.FieldByName("DAILYAMT").AsMoney().IsZero();
      const bool hourly = !dm.TableDTrxLV.FieldByName("HOURLYAMT").AsMoney().IsZero();
      if (daily && !hourly) {
        days = dm.TableDTrxLV.FieldByName("DAY").AsMoney();
        rate = dm.TableDTrxLV.FieldByName("DAILYRATE").AsMoney();
      } else if (!daily && hourly) {
        days = dm.TableDTrxLV.FieldByName("HOUR").AsMoney();
        rate = dm.TableDTrxLV.FieldByName("HOURLYRATE").AsMoney();
      }
    }
    std::string description = "N/A";
    bool benefit = false;
    if (setup.FindKey({code, state.payrollYear})) {
      benefit = setup.FieldByName("IS_ABSENT").AsText() == "X";
      if (benefit && options.excludeBenefits) continue;
      // Under PAYSLIP_CJ, an entry whose key is among the printed claim keys is left to
      // AddClaimLines.
      if (options.clientProfile1 == "PAYSLIP_CJ" && ClaimsOfCyclePrint(options, cycle) &&
          dm.AdsQueryMedical.FindKey({employee, period, cycle, code})) {
        continue;  // printed with the claims
      }
      description = setup.FieldByName("DESC").AsText();
      type = setup.FieldByName("IS_FUND").AsText();
      const std::string group = setup.FieldByName("groupcode").AsText();
      if (!group.empty()) {
        // Once a group code is seen, the switch stays set for the rest of this row's entries,
        // including later entries without a group.
        days = rate = Money();
        state.groupSwitch = true;
        // If the group's setup row is missing, the code's own description and type stay, while
        // days and rate remain cleared.
        if (setup.FindKey({group, state.payrollYear})) {
          description = setup.FieldByName("DESC").AsText();
          type = setup.FieldByName("IS_FUND").AsText();
          benefit = setup.FieldByName("IS_ABSENT").AsText() == "X";
        }
      }
    }
    AddAllowanceLine(state, description, type, benefit, amount, days, rate);
  }
  if (options.clientProfile1 == "MARISCOVE") AddForeignAllowanceLines(state);
  // Claims print on every row, except under Mid && End Month, where they print only on the E row.
  if (options.clientProfile1 == "PAYSLIP_CJ" && (!options.cycles.MidAndEnd() || cycle == "E")) {
    AddClaimLines(state);
  }
}

void AddForeignAllowanceLines(LineBuildState& state) {
  if (!SameKey(state.TrxText("CYCLE"), "E")) return;
  db::Query& items = state.dm.AdsTablePDTRXF;
  // The foreign-currency table is opened on first use and stays open.
  if (!items.Active()) items.Open();
  PayslipLineSet& lines = state.lines;
  const std::string& employee = lines.Employee();
  db::Table& setup = state.dm.TableALW;
  const bool homeCurrency = state.TrxText("FCURR_CODE") == "SGD";
  if (!items.FindKey({employee})) return;
  for (; !items.Eof() && SameKey(items.FieldByName("EMP_NO").AsText(), employee); items.Next()) {
    const Money amount = items.FieldByName("AMOUNT").AsMoney();
    // Negative amounts are left to AddForeignDeductionLines.
    if (amount < Money()) continue;
    const std::string code = items.FieldByName("ALLOWANCE").AsText();
    const bool found = setup.FindKey({code, state.payrollYear});
    const bool benefit = found && setup.FieldByName("IS_ABSENT").AsText() == "X";
    // A code without a setup row prints the code itself as its description and is never treated as
    // a benefit.
    lines.AppendLine(benefit ? "J99" : "J" + lines.NextSuffix(), state.TrxText("PERIOD"),
                     state.TrxText("CYCLE"));
    lines.Field("DESC1").SetText(found ? setup.FieldByName("DESC").AsText() : code);
    lines.Field("TYPE1").SetText("");
    // In SGD the amount goes to ARATE1 and AMT1 stays zero; in any other currency it goes to AMT1.
    lines.Field("ARATE1").SetMoney(homeCurrency ? amount : Money());
    lines.Field("AMT1").SetMoney(homeCurrency ? Money() : amount);
    lines.Post();
  }
}

bool TableExists(db::Connection& connection, std::string_view table) {
  db::Query query(connection, "TableExists");
  if (connection.IsDictionary()) {
    query.sql.Add("SELECT PARENT FROM system.columns WHERE PARENT=:TABLENAME");
    query.ParamByName("TABLENAME").SetText(table);
    query.Open();
    // system.columns has a row per column, so any row whose PARENT matches means the table exists.
    return !query.Eof() && SameKey(query.FieldByName("PARENT").AsText(), table);
  }
  // Guarded: on free tables the only test is whether the table opens.
  try {
    query.sql.Add("SELECT * FROM " + std::string(table));
    data::EnableTablePassword(query);
    // Any DbError from opening, whatever its cause, is reported as a missing table.
    query.Open();
    query.Close();
    return true;
  } catch (const db::DbError&) {
    return false;
  }
}

void ApplyJobOrderBaseWage(db::Connection& connection, const std::string& period,
                           const std::string& userId, bool showChanges) {
  if (!TableExists(connection, "JOBORDER_HD")) return;
  db::Query service(connection, "AdsQueryEmpServ");
  service.sql.Add("SELECT EMP_NO,USERID,NEW_SALARY FROM EMPSERV ");
  service.SetIndexFieldNames("EMP_NO;USERID");
  data::GiveTablePassword(service, "EMPSERV");
  service.Open();
  db::Query jobOrders(connection, "AdsQueryJobOrder");
  jobOrders.sql.Add("SELECT EMP_NO, BASE_WAGE FROM JOBORDER_HD WHERE PERIOD=:PERIOD");
  jobOrders.ParamByName("PERIOD").SetText(period);
  jobOrders.Open();
  for (; !jobOrders.Eof(); jobOrders.Next()) {
    const std::string employee = jobOrders.FieldByName("EMP_NO").AsText();
    const Money baseWage = jobOrders.FieldByName("BASE_WAGE").AsMoney();
    // Employees without a service row for this user, and job orders with a zero base wage, leave
    // the salary unchanged.
    if (!service.FindKey({employee, userId}) || baseWage.IsZero()) continue;
    service.Edit();
    service.FieldByName("NEW_SALARY").SetMoney(baseWage);
    service.Post();
    if (showChanges) {
      ui::Ui().ShowMessage("EMPLOYE#" + employee + "  salary " + NumberText(baseWage));
    }
  }
}

}  // namespace payslip::lines
