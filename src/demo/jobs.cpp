/*
 * Holds the table of roles the workforce is drawn from, and the draws that depend on a role or
 * category. Each role row gives a department, a category and a relative weight. It then gives the
 * weights for salaried, daily and hourly pay in that order, the pay ranges, and the columns headed
 * local, pass, levy, shifts and part. PickRole chooses a row by weight, and SetPay then draws the
 * pay type and rate from that row.
 */
#include "demo/jobs.h"

#include <algorithm>

namespace payslip::demo {

namespace {

using R = Residency;

// clang-format off
constexpr Role kRoles[] = {
  // job    dept   cat    wt  S/D/H         salary               daily            hourly        local pass                   levy     shifts part
  {"MGR",  "",    "MGT",  6, {100, 0, 0},  {800'000, 1'600'000}, {},                {},             85, R::kEmploymentPass, "",      false, false},
  {"ACCT", "FIN", "EXE",  5, {100, 0, 0},  {380'000, 650'000},   {},                {},             85, R::kEmploymentPass, "",      false, false},
  {"CLRK", "ADM", "OPR",  5, {100, 0, 0},  {200'000, 320'000},   {},                {},             92, R::kSPass,          "SPT1",  false, false},
  {"ADMX", "ADM", "EXE",  3, {100, 0, 0},  {320'000, 480'000},   {},                {},             95, R::kEmploymentPass, "",      false, false},
  {"HREX", "HR",  "EXE",  3, {100, 0, 0},  {350'000, 550'000},   {},                {},             95, R::kEmploymentPass, "",      false, false},
  {"SLEX", "SAL", "EXE",  7, {100, 0, 0},  {300'000, 520'000},   {},                {},             85, R::kSPass,          "SPT1",  false, false},
  {"PTSA", "SAL", "TMP",  3, {0, 0, 100},  {},                   {},                {1'050, 1'400}, 100, R::kCitizen,       "",      false, true},
  {"PROG", "IT",  "EXE",  4, {100, 0, 0},  {450'000, 850'000},   {},                {},             65, R::kEmploymentPass, "",      false, false},
  {"ENGR", "ENG", "EXE",  7, {100, 0, 0},  {420'000, 750'000},   {},                {},             65, R::kEmploymentPass, "",      false, false},
  {"TECH", "ENG", "SUP",  6, {100, 0, 0},  {280'000, 420'000},   {},                {},             55, R::kSPass,          "SPT2",  true,  false},
  {"MTEC", "MNT", "SUP",  4, {70, 30, 0},  {260'000, 380'000},   {10'000, 14'000},  {},             50, R::kSPass,          "SPT2",  true,  false},
  {"SUPV", "PRD", "SUP",  5, {100, 0, 0},  {300'000, 450'000},   {},                {},             70, R::kSPass,          "SPT2",  true,  false},
  {"OPER", "PRD", "OPR", 16, {30, 60, 10}, {180'000, 260'000},   {6'500, 9'500},    {850, 1'150},   35, R::kWorkPermit,     "WPMR2", true,  false},
  {"WELD", "PRD", "OPR",  6, {0, 100, 0},  {},                   {8'000, 12'000},   {},             10, R::kWorkPermit,     "WPMR1", true,  false},
  {"QAIN", "QA",  "OPR",  5, {80, 0, 20},  {220'000, 320'000},   {},                {1'000, 1'300}, 70, R::kSPass,          "SPT1",  false, false},
  {"STKR", "WHS", "OPR",  5, {60, 40, 0},  {190'000, 260'000},   {7'000, 9'500},    {},             60, R::kWorkPermit,     "WPSR2", false, false},
  {"FKOP", "WHS", "OPR",  4, {0, 100, 0},  {},                   {7'500, 10'500},   {},             30, R::kWorkPermit,     "WPSR1", true,  false},
  {"DRVR", "LOG", "OPR",  5, {70, 30, 0},  {230'000, 300'000},   {9'000, 12'000},   {},             75, R::kWorkPermit,     "WPSR2", false, false},
  {"CLNR", "MNT", "OPR",  3, {0, 0, 100},  {},                   {},                {900, 1'100},   60, R::kWorkPermit,     "WPSR2", false, false},
};
// clang-format on

constexpr std::string_view kDepartments[] = {"ADM", "FIN", "HR",  "IT",  "SAL", "ENG",
                                             "PRD", "QA",  "WHS", "LOG", "MNT"};

}  // namespace

// The weights come straight from the table, so a role's chance is its weight over the total of
// 102; OPER, at 16, is picked 16 times in 102.
const Role& PickRole(DemoRandom& random) {
  std::array<int, std::size(kRoles)> weights{};
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = kRoles[i].weight;
  return kRoles[random.Weighted(weights)];
}

std::span<const std::string_view> Departments() { return kDepartments; }

// Only ADM, FIN, HR, IT and SAL count as head office.
bool HeadOffice(std::string_view department) {
  return department == "ADM" || department == "FIN" || department == "HR" || department == "IT" ||
         department == "SAL";
}

// The grade is the category's first letter followed by a level. TMP gets only 1, SUP gets 1 or 2
// (S1 or S2), and other categories 1 to 3. An empty category uses 'O'.
std::string GradeOf(DemoRandom& random, std::string_view category) {
  const int top = category == "TMP" ? 1 : category == "SUP" ? 2 : 3;
  return std::string(1, category.empty() ? 'O' : category[0]) +
         std::to_string(random.Between(1, top));
}

// Days are in hundredths. TMP always gets 7 days. Other categories start at a base by category and
// gain a day every two years of service, up to four extra days. EXE with 5 years gets 16 + 2 = 18
// days (1800); with 12 years it stops at 20.
Hundredths AnnualLeaveOf(std::string_view category, int yearsOfService) {
  if (category == "TMP") return 700;
  const int base = category == "MGT" ? 18 : category == "EXE" ? 16 : category == "SUP" ? 14 : 10;
  return std::min(base + yearsOfService / 2, base + 4) * 100;
}

// The weighted index is cast straight to PayType, so indexes 0, 1 and 2 must match the table's S,
// D and H columns. Salaries step by fifty dollars, daily rates by 50 and hourly rates by 10. Only
// part-time hourly roles draw usualHours, from 8'000 to 12'000 in steps of 400.
void SetPay(DemoRandom& random, const Role& role, DemoEmployee& employee) {
  employee.payType = static_cast<PayType>(random.Weighted(role.payTypes));
  switch (employee.payType) {
    case PayType::kSalaried:
      employee.salary = random.Between(role.salary.low, role.salary.high, Dollars(50));
      // Salaried operators work five and a half days; all other salaried staff work five.
      employee.week = role.category == "OPR" ? WorkWeek::kFiveAndHalfDay : WorkWeek::kFiveDay;
      break;
    case PayType::kDaily:
      employee.dailyRate = random.Between(role.daily.low, role.daily.high, 50);
      employee.week = WorkWeek::kSixDay;
      break;
    case PayType::kHourly:
      employee.hourlyRate = random.Between(role.hourly.low, role.hourly.high, 10);
      employee.week = WorkWeek::kFiveAndHalfDay;
      if (role.partTime) employee.usualHours = random.Between(8'000, 12'000, 400);
      break;
  }
}

}  // namespace payslip::demo
