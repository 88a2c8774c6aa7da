/*
 * Generates a reproducible made-up workforce for a pay period. MakeEmployee draws each person from
 * a random stream built from the seed and the draw number, passing the employee through fixed
 * steps in which later steps read what earlier ones set: the person, then service dates, identity
 * and pass, pay terms, standing items, payment and records. BuildWorkforce then sorts everyone by
 * hiring date, numbers them in that order, and AssignOrganisation, which needs those numbers, sets
 * supervisors, branch, cost centre and pay group.
 */
#include "demo/workforce.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "demo/banks.h"
#include "demo/demo_random.h"
#include "demo/jobs.h"

namespace payslip::demo {

namespace {

Community LocalCommunity(DemoRandom& random) {
  constexpr int kWeights[] = {74, 13, 10, 3};
  // The drawn index is cast straight to Community, so it selects the enumerators whose values are
  // 0 to 3.
  return static_cast<Community>(random.Weighted(kWeights));
}

// Each pass type draws from its own list, with the weights matched position by position; any pass
// other than a work permit or S Pass uses the last list.
Community ForeignCommunity(DemoRandom& random, Residency pass) {
  if (pass == Residency::kWorkPermit) {
    constexpr Community kCommunities[] = {Community::kBangladeshi, Community::kIndianNational,
                                          Community::kPrcChinese, Community::kMyanmar,
                                          Community::kMalaysianChinese};
    constexpr int kWeights[] = {35, 25, 20, 10, 10};
    return kCommunities[random.Weighted(kWeights)];
  }
  if (pass == Residency::kSPass) {
    constexpr Community kCommunities[] = {Community::kFilipino, Community::kMalaysianChinese,
                                          Community::kPrcChinese, Community::kIndianNational};
    constexpr int kWeights[] = {35, 30, 20, 15};
    return kCommunities[random.Weighted(kWeights)];
  }
  constexpr Community kCommunities[] = {Community::kIndianNational,   Community::kPrcChinese,
                                        Community::kWestern,          Community::kJapanese,
                                        Community::kMalaysianChinese, Community::kFilipino};
  constexpr int kWeights[] = {35, 20, 20, 10, 10, 5};
  return kCommunities[random.Weighted(kWeights)];
}

// Malay employees always get MBMF; Chinese, Indian and Eurasian get their fund by chance, and
// every other community gets none.
SelfHelpFund FundOf(DemoRandom& random, Community community) {
  switch (community) {
    case Community::kChinese:
      return random.Chance(95) ? SelfHelpFund::kCdac : SelfHelpFund::kNone;
    case Community::kMalay:
      return SelfHelpFund::kMbmf;
    case Community::kIndian:
      return random.Chance(95) ? SelfHelpFund::kSinda : SelfHelpFund::kNone;
    case Community::kEurasian:
      return random.Chance(90) ? SelfHelpFund::kEcf : SelfHelpFund::kNone;
    default:
      return SelfHelpFund::kNone;
  }
}

// Who the person is: where from, name, age, family.
void ChoosePerson(DemoRandom& random, const Role& role, const Period& period,
                  DemoEmployee& employee) {
  // The roll is compared with the role's localPercent; failing it makes the employee foreign on
  // the role's own pass type.
  if (random.Between(0, 99) < role.localPercent) {
    employee.residency = random.Chance(15) ? Residency::kPermanentResident : Residency::kCitizen;
    employee.community = LocalCommunity(random);
  } else {
    employee.residency = role.foreignPass;
    employee.community = ForeignCommunity(random, role.foreignPass);
  }
  const bool workPermit = employee.residency == Residency::kWorkPermit;
  employee.sex = workPermit ? (random.Chance(92) ? 'M' : 'F') : (random.Chance(50) ? 'M' : 'F');
  employee.name = MakeName(random, employee.community, employee.sex);
  // Work-permit holders are 22–45; otherwise MGT starts at 35 and TMP may reach 67, with other
  // roles 21–63.
  const int youngest = workPermit ? 22 : role.category == "MGT" ? 35 : 21;
  const int oldest = workPermit ? 45 : role.category == "TMP" ? 67 : 63;
  const int age = static_cast<int>(random.Between(youngest, oldest));
  // Capping the day at 28 keeps the date valid in every month.
  employee.birth = MakeDate(period.year - age, static_cast<int>(random.Between(1, 12)),
                            static_cast<int>(random.Between(1, 28)));
  // Only those aged 28 or more can be married, and only married employees get children.
  employee.maritalStatus = age >= 28 && random.Chance(70) ? "M" : "S";
  employee.children = employee.maritalStatus == "M" ? static_cast<int>(random.Between(0, 3)) : 0;
}

// The working day nearest `date` in `direction` (+1 later, -1 earlier).
Date Weekday(Date date, int direction) {
  // ISO encoding numbers Monday 1 to Sunday 7, so values above 5 are weekend days; a Sunday with
  // direction -1 steps to Saturday and then Friday.
  while (std::chrono::weekday{std::chrono::sys_days{date}}.iso_encoding() > 5) {
    date = AddDays(date, direction);
  }
  return date;
}

// When they joined, and for a few when they left during the year; both on working days.
void ChooseService(DemoRandom& random, const Period& period, DemoEmployee& employee) {
  const Date newYear = MakeDate(period.year, 1, 1);
  const Date periodEnd = period.Last();
  // About one in twelve joined during the period's own year, on a day from 1 January up to before
  // the period's end.
  if (random.Chance(8)) {
    employee.hired =
        AddDays(newYear, static_cast<int>(random.Between(0, CalendarDays(newYear, periodEnd) - 1)));
  } else {
    // Most have been here a few years, some for decades.
    const int age = period.year - static_cast<int>(employee.birth.year());
    // The age is clamped to between 1 and 25 years of service; an employee aged 30 gets up to 10,
    // one aged 21 gets 1.
    const int maxYears = std::max(1, std::min(age - 20, 25));
    // Taking the smaller of two draws makes short service more likely than long.
    const int years =
        static_cast<int>(std::min(random.Between(0, maxYears), random.Between(0, maxYears)));
    employee.hired =
        AddDays(MakeDate(period.year - 1 - years, 1, 1), static_cast<int>(random.Between(0, 364)));
  }
  // Moves a weekend hire back to the preceding Friday.
  employee.hired = Weekday(employee.hired, -1);
  if (random.Chance(3)) {
    // A leaver works at least 45 days and never leaves before 15 January of the period's year;
    // when that earliest date is not before the period's end, nobody leaves.
    const Date earliest = std::max(AddDays(employee.hired, 45), MakeDate(period.year, 1, 15));
    if (earliest < periodEnd) {
      employee.terminated = Weekday(
          AddDays(earliest,
                  static_cast<int>(random.Between(0, CalendarDays(earliest, periodEnd) - 1))),
          -1);
    }
  }
}

// Identity number, work pass and home.
void ChooseIdentity(DemoRandom& random, const Role& role, const Period& period,
                    DemoEmployee& employee) {
  if (employee.Local()) {
    const bool resident = employee.residency == Residency::kPermanentResident;
    employee.identity = MakeNric(random, static_cast<int>(employee.birth.year()), resident);
    if (resident) {
      employee.residentSince = MakeDate(period.year - static_cast<int>(random.Between(3, 15)),
                                        static_cast<int>(random.Between(1, 12)), 1);
    }
  } else {
    // The foreign identity is built from the hiring year, so it must follow ChooseService.
    employee.identity = MakeFin(random, static_cast<int>(employee.hired.year()));
    // Work passes run two years at a time from the hiring date.
    Date issued = employee.hired;
    while (AddMonths(issued, 24) <= period.Last()) issued = AddMonths(issued, 24);
    employee.passIssued = issued;
    employee.passExpiry = AddDays(AddMonths(issued, 24), -1);
    char passport[16];
    // One letter and eight zero-padded digits, nine characters, well inside the 16-byte buffer.
    std::snprintf(passport, sizeof passport, "%c%08d",
                  static_cast<char>('A' + random.Between(0, 25)),
                  static_cast<int>(random.Between(0, 99'999'999)));
    employee.passportNo = passport;
    // Employment-pass holders get no levy class; other foreign passes take the role's.
    if (employee.residency != Residency::kEmploymentPass) employee.levyClass = role.levyClass;
  }
  // Only work-permit holders can live in a dormitory, and only they get the accommodation benefit
  // and, by chance, a deduction.
  const bool dormitory = employee.residency == Residency::kWorkPermit && random.Chance(70);
  employee.address = MakeAddress(random, dormitory);
  if (dormitory) {
    employee.accommodationBenefit = random.Between(Dollars(250), Dollars(400), Dollars(10));
    if (random.Chance(40)) {
      employee.accommodationDeduction = random.Between(Dollars(100), Dollars(250), Dollars(10));
    }
  }
}

// Pay type and rate, pay cycle, and what else the job pays.
void ChooseTerms(DemoRandom& random, const Role& role, DemoEmployee& employee) {
  // Sets the pay type and rate first; every later choice about cycle, overtime and items reads
  // them.
  SetPay(random, role, employee);
  employee.semiMonthly =
      employee.payType != PayType::kHourly && role.category != "MGT" && random.Chance(12);
  if (employee.semiMonthly && employee.payType == PayType::kSalaried) {
    if (random.Chance(50)) {
      employee.midMonthPercent = random.Chance(50) ? 40 : 50;
    } else {
      employee.midMonthAmount =
          PercentOf(employee.salary, random.Between(3000, 4000, 500)) / Dollars(100) * Dollars(100);
    }
  }
  const bool rated = employee.payType != PayType::kSalaried;
  // Overtime is paid to rated workers and to staff up to the level the law protects.
  employee.overtime = rated || (role.category != "MGT" && role.category != "EXE" &&
                                MonthlyEquivalent(employee) <= Dollars(4'500));
  employee.shifts = role.shifts && random.Chance(60);
  // Only the SLEX occupation earns commission.
  employee.commission = role.occupation == "SLEX";
  if ((role.category == "MGT" || role.category == "EXE") && random.Chance(20)) {
    employee.mvcPercent = static_cast<int>(random.Between(5, 10));
  }
}

// Allowances and deductions that recur every month.
void ChooseStandingItems(DemoRandom& random, const Role& role, const Period& period,
                         DemoEmployee& employee) {
  const bool rated = employee.payType != PayType::kSalaried;
  // Transport goes only to salaried staff outside MGT, in 50-dollar steps from 100 to 300.
  if (!rated && role.category != "MGT" && random.Chance(35)) {
    employee.transport = random.Between(Dollars(100), Dollars(300), Dollars(50));
  }
  if (employee.residency == Residency::kEmploymentPass && random.Chance(50)) {
    employee.housing = random.Between(Dollars(1'000), Dollars(3'000), Dollars(250));
  }
  if ((role.category == "MGT" || employee.department == "SAL" || employee.department == "IT") &&
      role.category != "TMP" && random.Chance(60)) {
    employee.phone = random.Between(Dollars(50), Dollars(150), Dollars(10));
  }
  if (role.category == "MGT" && random.Chance(60)) {
    employee.parking = random.Between(Dollars(100), Dollars(250), Dollars(10));
  }
  // Every daily or hourly worker gets a meal rate; OPR staff get one by chance.
  if (rated || (role.category == "OPR" && random.Chance(50))) {
    employee.mealRate = random.Between(400, 600, 50);
  }
  if (role.category == "MGT" && random.Chance(30)) {
    employee.carBenefit = random.Between(Dollars(800), Dollars(1'500), Dollars(50));
  }
  // OPR and TMP count as non-staff, and only local non-staff can pay union dues.
  const bool staff = role.category != "OPR" && role.category != "TMP";
  if (employee.Local() && !staff && random.Chance(35)) {
    constexpr Cents kDues[] = {950, 1'050, 1'300};
    employee.unionDues = random.Pick<Cents>(kDues);
  }
  if (role.category != "TMP" && random.Chance(20)) {
    employee.clubFee = random.Between(500, 1'000, 100);
  }
  employee.selfHelp = employee.Local() ? FundOf(random, employee.community) : SelfHelpFund::kNone;
  // Years of service here is a difference of calendar years, not completed years.
  const int yearsOfService = period.year - static_cast<int>(employee.hired.year());
  // Loans go only to employees who hold no work permit and are not TMP, with at least two calendar
  // years of service; the two whole numbers are drawn from 1 to the period's month and from 3 to
  // 12.
  if (employee.residency != Residency::kWorkPermit && role.category != "TMP" &&
      yearsOfService >= 2 && random.Chance(8)) {
    employee.loan = Loan{random.Between(Dollars(100), Dollars(500), Dollars(50)),
                         static_cast<int>(random.Between(1, period.month)),
                         static_cast<int>(random.Between(3, 12))};
  }
}

// Leave, grade, e-payslip password and the message on the payslip.
void ChooseRecords(DemoRandom& random, const Role& role, const Period& period,
                   DemoEmployee& employee) {
  const int yearsOfService = period.year - static_cast<int>(employee.hired.year());
  employee.annualLeave = AnnualLeaveOf(role.category, yearsOfService);
  // Leave carried forward only exists for employees hired before the period's year.
  employee.leaveBroughtForward =
      employee.hired.year() < std::chrono::year{period.year} ? random.Between(0, 500, 50) : 0;
  employee.sickLeave = 1'400;
  employee.grade = GradeOf(random, role.category);
  char birthday[16];
  std::snprintf(birthday, sizeof birthday, "%02u%02u", static_cast<unsigned>(employee.birth.day()),
                static_cast<unsigned>(employee.birth.month()));
  // The last five characters of the identity plus the birthday as DDMM, so the identity must be at
  // least five long; an identity ending "ABCDE" with a birthday on 9 March gives "ABCDE0903".
  employee.payslipPassword =
      std::string(employee.identity.end() - 5, employee.identity.end()) + birthday;
  // Only foreign staff have a pass expiry; a pass ending on or before three months after the
  // period's end gets the renewal notice instead of the chance message.
  if (employee.passExpiry && *employee.passExpiry <= AddMonths(period.Last(), 3)) {
    char expiry[16];
    std::snprintf(expiry, sizeof expiry, "%02u/%02u/%04d",
                  static_cast<unsigned>(employee.passExpiry->day()),
                  static_cast<unsigned>(employee.passExpiry->month()),
                  static_cast<int>(employee.passExpiry->year()));
    employee.message = std::string("Work pass expires ") + expiry + ". See HR to renew.";
  } else if (random.Chance(8)) {
    employee.message = "Please update your emergency contact with HR.";
  }
}

DemoEmployee MakeEmployee(std::uint64_t seed, int draw, const Period& period) {
  // The stream is built from the seed and the draw number alone, giving each employee a stream of
  // its own.
  DemoRandom random = DemoRandom::Stream(seed, {1, static_cast<std::uint64_t>(draw)});
  const Role& role = PickRole(random);
  DemoEmployee employee;
  employee.occupation = role.occupation;
  employee.category = role.category;
  // Roles without a department take one drawn from the department list.
  employee.department = role.department.empty()
                            ? std::string(random.Pick<std::string_view>(Departments()))
                            : std::string(role.department);
  // The steps must stay in this order, since each reads fields set by the ones before it, such as
  // birth in ChooseService and hired and passExpiry later on.
  ChoosePerson(random, role, period, employee);
  ChooseService(random, period, employee);
  ChooseIdentity(random, role, period, employee);
  ChooseTerms(random, role, employee);
  ChooseStandingItems(random, role, period, employee);
  AssignPayment(random, employee);
  ChooseRecords(random, role, period, employee);
  return employee;
}

// Needs empNo set, so it runs after numbering in BuildWorkforce.
void AssignOrganisation(std::vector<DemoEmployee>& employees) {
  // The best-paid manager heads each department; department heads report to the best-paid of them.
  std::string chief;
  Cents chiefSalary = -1;
  for (std::string_view department : Departments()) {
    std::string head;
    Cents headPay = -1;
    for (const DemoEmployee& employee : employees) {
      if (employee.department != department) continue;
      const Cents pay =
          MonthlyEquivalent(employee) + (employee.category == "MGT" ? Dollars(100'000) : 0);
      if (pay > headPay) {
        headPay = pay;
        head = employee.empNo;
      }
    }
    for (DemoEmployee& employee : employees) {
      if (employee.department == department) employee.supervisor = head;
    }
    // A department with no employees leaves head empty at -1 and can never become chief.
    if (headPay > chiefSalary) {
      chiefSalary = headPay;
      chief = head;
    }
  }
  for (DemoEmployee& employee : employees) {
    // Department heads, left pointing at themselves, now report to the chief; the next line then
    // clears the chief's own supervisor, so these two lines must keep this order.
    if (employee.supervisor == employee.empNo) employee.supervisor = chief;
    if (employee.empNo == chief) employee.supervisor.clear();
    const bool office = HeadOffice(employee.department);
    employee.branch = office ? "HQ" : "PLANT";
    employee.costCentre = office ? (employee.department == "SAL" ? "CC300" : "CC100") : "CC200";
    employee.division = office ? (employee.department == "SAL" ? "COMM" : "CORP") : "OPS";
    employee.section =
        employee.department == "PRD" ? "LINE" + std::to_string(employee.index % 3 + 1) : "GEN";
    // Semi-monthly takes precedence over pay type when choosing the pay group.
    employee.payGroup = employee.semiMonthly                   ? "SEMI"
                        : employee.payType == PayType::kDaily  ? "DAILY"
                        : employee.payType == PayType::kHourly ? "HOURLY"
                                                               : "MONTHLY";
    employee.clerkSees =
        employee.category != "MGT" && employee.department != "HR" && employee.department != "FIN";
  }
}

}  // namespace

bool DemoEmployee::EmployedIn(const Period& period) const {
  // True when hired by the period's last day and either still employed or leaving on or after its
  // first day.
  return hired <= period.Last() && (!terminated || *terminated >= period.First());
}

Cents MonthlyEquivalent(const DemoEmployee& employee) {
  switch (employee.payType) {
    case PayType::kSalaried:
      return employee.salary;
    case PayType::kDaily:
      // A daily rate counts as 26 days a month.
      return employee.dailyRate * 26;
    case PayType::kHourly:
      // When usualHours is zero, 19'000 is used in its place.
      return Times(employee.hourlyRate, employee.usualHours ? employee.usualHours : 19'000);
  }
  // Reached only for a value outside the three enumerators.
  return 0;
}

char PayTypeLetter(PayType type) {
  switch (type) {
    case PayType::kSalaried:
      return 'S';
    case PayType::kDaily:
      return 'D';
    case PayType::kHourly:
      return 'H';
  }
  // Any value outside the three enumerators falls back to 'S', the salaried letter.
  return 'S';
}

std::vector<DemoEmployee> BuildWorkforce(std::uint64_t seed, int count, const Period& period) {
  std::vector<DemoEmployee> employees;
  employees.reserve(static_cast<std::size_t>(count));
  for (int draw = 0; draw < count; ++draw) employees.push_back(MakeEmployee(seed, draw, period));
  // Employee numbers follow the order of hiring.
  std::stable_sort(employees.begin(), employees.end(),
                   [](const DemoEmployee& a, const DemoEmployee& b) { return a.hired < b.hired; });
  // Numbers are five digits below 100,000 employees and six at or above: 250 employees get E00001
  // to E00250.
  const int width = count < 100'000 ? 5 : 6;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "E%0*d", width, i + 1);
    // index is set after sorting, so it follows hiring order; AssignOrganisation uses it for
    // production sections.
    employees[static_cast<std::size_t>(i)].index = i;
    employees[static_cast<std::size_t>(i)].empNo = number;
  }
  AssignOrganisation(employees);
  return employees;
}

}  // namespace payslip::demo
