/*
 * Builds a complete demo payroll database in one transaction and reports what went into it.
 * CreateDemoDatabase checks the options, opens a build of the target and runs WriteDemo inside a
 * transaction. WriteDemo writes the fixed setup and code tables, then the generated workforce, its
 * leave and every month's pay runs, filling a DemoSummary as it goes. A failure rolls the
 * transaction back and rethrows, so the build is never finished. DescribeDemo turns the summary
 * into indented text lines, formatting numbers with Grouped and FormatAmount.
 */
#include "demo/demo_database.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "demo/banks.h"
#include "demo/code_tables.h"
#include "demo/company_setup.h"
#include "demo/employee_records.h"
#include "demo/leave_ledger.h"
#include "demo/monthly_pay.h"
#include "demo/pay_codes.h"
#include "demo/pay_records.h"
#include "demo/workforce.h"
#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/database_build.h"

namespace payslip::demo {

namespace {

// Cheques of the demo run from this number on.
constexpr std::int64_t kFirstChequeNo = 100'001;

// Each bool test adds 0 or 1, so one pass counts every category. adminEmployees counts every
// employee because the admin user sees each one, while clerkEmployees counts only those with
// clerkSees, matching the service rows written for each user.
void CountWorkforce(const std::vector<DemoEmployee>& employees, DemoSummary& summary) {
  summary.employees = static_cast<int>(employees.size());
  for (const DemoEmployee& employee : employees) {
    summary.salaried += employee.payType == PayType::kSalaried;
    summary.dailyRated += employee.payType == PayType::kDaily;
    summary.hourlyRated += employee.payType == PayType::kHourly;
    summary.semiMonthly += employee.semiMonthly;
    summary.foreign += !employee.Local();
    summary.leftThisYear += employee.terminated.has_value();
    summary.adminEmployees += 1;
    summary.clerkEmployees += employee.clerkSees;
    summary.bankAccounts += static_cast<std::int64_t>(employee.accounts.size());
  }
}

// Called only for runs of the reporting period, so these totals cover that month alone; a run with
// cycle 'M' is also counted as mid-month.
void CountPeriodRun(const PayRun& run, DemoSummary& summary) {
  summary.periodHeaders += 1;
  summary.periodMidMonth += run.cycle == 'M';
  summary.periodNett += run.nett;
  summary.periodBank += run.payment.bank;
  summary.periodCheque += run.payment.cheque;
  summary.periodCash += run.payment.cash;
  summary.periodGross += run.gross;
  summary.periodEmployeeCpf -= run.cpfEmployee;
  summary.periodEmployerCpf += run.cpfEmployer;
}

// The order matters within the transaction: setup and code tables come first, then the employees.
// Their leave plans must exist before pay is computed, because each month's pay reads leave[i].
// Each writer keeps its own row counts, which are copied into the summary after its loop.
void WriteDemo(db::Connection& connection, const DemoOptions& options, DemoSummary& summary) {
  const int year = options.period.year;
  WritePayCodes(connection, year);
  WriteCompanySetup(connection, year);
  WriteCodeTables(connection);
  WritePayGroups(connection, year);
  WriteLeaveYears(connection, year);
  WriteBanks(connection);

  const std::vector<DemoEmployee> employees =
      BuildWorkforce(options.seed, options.employees, options.period);
  CountWorkforce(employees, summary);
  WriteEmployeeRecords(connection, options.seed, employees, options.period);
  WriteEmployeeBanks(connection, employees);

  // One leave plan per employee, kept at the same index as in employees so the pay loop can pass
  // leave[i].
  std::vector<LeaveYear> leave;
  leave.reserve(employees.size());
  LeaveTransactionWriter leaveWriter(connection);
  for (const DemoEmployee& employee : employees) {
    leave.push_back(PlanLeave(options.seed, employee, options.period));
    leaveWriter.Write(employee, leave.back(), options.period);
  }
  summary.leaveRows = leaveWriter.Rows();

  // Month by month, as the payroll was run, so cheque numbers follow the calendar.
  PayRecordWriter payWriter(connection);
  std::int64_t nextChequeNo = kFirstChequeNo;
  // Every month from January up to the period is written, but only the period's runs feed the
  // summary. For period 2024-06, six months are written and only June's runs are counted.
  for (int month = 1; month <= options.period.month; ++month) {
    const Period period{year, month};
    for (std::size_t i = 0; i < employees.size(); ++i) {
      for (const PayRun& run :
           ComputeMonthPay(options.seed, employees[i], period, leave[i], nextChequeNo)) {
        payWriter.Write(employees[i], period, run);
        if (period == options.period) CountPeriodRun(run, summary);
      }
    }
  }
  summary.headers = payWriter.Headers();
  summary.detailRows = payWriter.DetailRows();
}

// Inserts a comma every three digits, counted from the right: 1234567 has 7 digits, so commas go
// in at position 4 and then position 1, giving 1,234,567.
std::string Grouped(std::int64_t number) {
  std::string digits = std::to_string(number < 0 ? -number : number);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<std::size_t>(i), ",");
  }
  return (number < 0 ? "-" : "") + digits;
}

}  // namespace

// Sums the row counts of all tables in detailRows.
std::int64_t DemoSummary::DetailRowTotal() const {
  std::int64_t total = 0;
  for (const auto& [table, rows] : detailRows) total += rows;
  return total;
}

// Works on the magnitude and puts the sign in front. For -123456 cents this gives ".56" and
// "1,234", which join as "-1,234.56".
std::string FormatAmount(Cents amount) {
  char cents[8];
  std::snprintf(cents, sizeof cents, ".%02d",
                static_cast<int>((amount < 0 ? -amount : amount) % 100));
  const std::string units = Grouped((amount < 0 ? -amount : amount) / 100);
  return (amount < 0 ? "-" : "") + units + cents;
}

// The options are checked before anything touches the disk. The connection lives in its own block,
// so it is out of scope before build.Finish() puts the built database in place. An exception from
// WriteDemo rolls back and propagates, so Finish is never reached.
DemoSummary CreateDemoDatabase(const DemoOptions& options) {
  if (options.employees < 1 || options.employees > kMaxDemoEmployees) {
    throw std::invalid_argument("the demo holds 1 to " + Grouped(kMaxDemoEmployees) + " employees");
  }
  if (options.period.year < 2000 || options.period.year > 2099 || options.period.month < 1 ||
      options.period.month > 12) {
    throw std::invalid_argument("the demo period must be a month of the years 2000 to 2099");
  }
  // Built under a temporary name: an interrupted run leaves any old database as it was.
  db::DatabaseBuild build(options.path, payroll::PayrollTables(),
                          std::string(payroll::kTablePassword), options.overwrite);
  DemoSummary summary;
  summary.period = options.period;
  {
    db::Connection connection;
    connection.userName = std::string(kAdminUser);
    build.Open(connection);
    connection.BeginTransaction();
    try {
      WriteDemo(connection, options, summary);
      connection.Commit();
    } catch (...) {
      connection.Rollback();
      throw;
    }
  }
  build.Finish();
  return summary;
}

std::string DescribeDemo(const DemoSummary& summary) {
  const std::string period = summary.period.Text();
  const std::string first = Period{summary.period.year, 1}.Text();
  std::string text;
  // Each line is a two-space indent, then the label left-aligned in 13 columns, then the value.
  auto line = [&](const char* label, const std::string& value) {
    char head[32];
    std::snprintf(head, sizeof head, "  %-13s", label);
    text += head + value + "\n";
  };
  line("company", std::string(kCompanyName));
  line("employees", Grouped(summary.employees) + ": " + Grouped(summary.salaried) + " salaried, " +
                        Grouped(summary.dailyRated) + " daily-rated, " +
                        Grouped(summary.hourlyRated) + " hourly-rated; " +
                        Grouped(summary.semiMonthly) + " semi-monthly, " +
                        Grouped(summary.foreign) + " foreign, " + Grouped(summary.leftThisYear) +
                        " left this year");
  line("users", std::string(kAdminUser) + " sees " + Grouped(summary.adminEmployees) + ", " +
                    std::string(kClerkUser) + " sees " + Grouped(summary.clerkEmployees));
  line("pay headers", Grouped(summary.headers) + " for " + first + "-" + period + "; " +
                          Grouped(summary.periodHeaders) + " in " + period + " (" +
                          Grouped(summary.periodMidMonth) + " mid-month)");
  std::string details;
  for (const auto& [table, rows] : summary.detailRows) {
    // Tables come out in the map's sorted key order, joined by commas.
    details += (details.empty() ? "" : ", ") + table + " " + Grouped(rows);
  }
  line("detail rows", Grouped(summary.DetailRowTotal()) + " (" + details + ")");
  line("also", Grouped(summary.leaveRows) + " leave transactions, " +
                   Grouped(summary.bankAccounts) + " bank accounts");
  line(("nett " + period).c_str(), FormatAmount(summary.periodNett) + " (bank " +
                                       FormatAmount(summary.periodBank) + ", cheque " +
                                       FormatAmount(summary.periodCheque) + ", cash " +
                                       FormatAmount(summary.periodCash) + ")");
  line(("gross " + period).c_str(), FormatAmount(summary.periodGross) + "; CPF employee " +
                                        FormatAmount(summary.periodEmployeeCpf) + ", employer " +
                                        FormatAmount(summary.periodEmployerCpf));
  return text;
}

}  // namespace payslip::demo
