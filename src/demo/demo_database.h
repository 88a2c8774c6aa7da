#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "demo/calendar.h"
#include "demo/cents.h"

namespace payslip::demo {

// What to generate.
struct DemoOptions {
  // A data-dictionary file ending in ".add", or a folder of free tables.
  std::string path;
  int employees = 200;
  // The period the payslips are for; the database also holds the months of
  // its year before it (the year to date).
  Period period{2024, 6};
  std::uint64_t seed = 1;
  // Replace an existing database at `path`.
  bool overwrite = false;
};

inline constexpr int kMaxDemoEmployees = 100'000;

// What the generated database holds.
struct DemoSummary {
  Period period;
  int employees = 0;
  int salaried = 0, dailyRated = 0, hourlyRated = 0;
  int semiMonthly = 0, foreign = 0, leftThisYear = 0;
  int adminEmployees = 0, clerkEmployees = 0;
  std::int64_t headers = 0;  // pay runs of the whole year to date
  std::int64_t periodHeaders = 0, periodMidMonth = 0;
  std::map<std::string, std::int64_t> detailRows;  // by table
  std::int64_t leaveRows = 0, bankAccounts = 0;
  Cents periodNett = 0, periodBank = 0, periodCheque = 0, periodCash = 0;
  Cents periodGross = 0, periodEmployeeCpf = 0, periodEmployerCpf = 0;

  std::int64_t DetailRowTotal() const;
};

// Creates a realistic Singapore payroll database at options.path: company
// setup and codes, employees with their service records, accounts and leave,
// and the pay runs of every month of the period's year up to the period. The
// same options give the same database. The database is built under a temporary
// name and takes its place only when complete. An existing database is a
// db::DbError unless options.overwrite is set; std::invalid_argument for
// options out of range.
DemoSummary CreateDemoDatabase(const DemoOptions& options);

// A few lines telling what the database holds, for people.
std::string DescribeDemo(const DemoSummary& summary);

// "1,234,567.89".
std::string FormatAmount(Cents amount);

}  // namespace payslip::demo
