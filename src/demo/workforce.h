#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demo/calendar.h"
#include "demo/cents.h"
#include "demo/contributions.h"
#include "demo/people.h"

namespace payslip::demo {

enum class Residency { kCitizen, kPermanentResident, kWorkPermit, kSPass, kEmploymentPass };
enum class PayType { kSalaried, kDaily, kHourly };

// How the nett pay reaches the employee.
enum class Payment {
  kBank,          // one account
  kFixedAndRest,  // a fixed amount into one account, the rest into the main account
  kPercentSplit,  // a share into a second account, the rest into the main account
  kBankAndCash,   // a fixed cash portion, the rest into the bank
  kCheque,
  kCash,
};

struct BankAccount {
  std::string bankId;  // interbank code, "7171" for DBS and POSB
  std::string branch;
  std::string accountNo;
  Cents fixedAmount = 0;
  int percent = 0;
  bool main = false;  // takes whatever the other accounts leave
};

struct Loan {
  Cents instalment = 0;
  int firstMonth = 1;  // month of the payroll year
  int months = 0;
};

// One employee of the demo company: who they are, their job and pay terms,
// standing allowances and deductions, and how they are paid.
struct DemoEmployee {
  int index = 0;  // position in employee number order
  std::string empNo;
  PersonName name;
  Community community = Community::kChinese;
  char sex = 'M';
  Date birth;
  std::string maritalStatus;  // "S", "M"
  int children = 0;
  Residency residency = Residency::kCitizen;
  std::string identity;  // NRIC or FIN
  std::optional<Date> residentSince;
  std::optional<Date> passIssued, passExpiry;
  std::string passportNo;
  Address address;

  std::string department, occupation, category, costCentre, division, section, branch, grade;
  std::string payGroup;
  std::string supervisor;
  PayType payType = PayType::kSalaried;
  WorkWeek week = WorkWeek::kFiveDay;
  bool semiMonthly = false;
  Cents midMonthAmount = 0;  // fixed advance, or 0 when by percent
  int midMonthPercent = 0;
  Cents salary = 0;           // monthly, salaried employees
  Cents dailyRate = 0;        // contract rate of daily-rated employees
  Cents hourlyRate = 0;       // contract rate of hourly-rated employees
  Hundredths usualHours = 0;  // hours a month of part-timers; 0 for full-timers
  int mvcPercent = 0;         // monthly variable component within the salary
  bool overtime = false;
  bool shifts = false;
  bool commission = false;
  Date hired;
  std::optional<Date> terminated;

  std::string levyClass;  // foreign workers paying the levy
  SelfHelpFund selfHelp = SelfHelpFund::kNone;
  Cents transport = 0, housing = 0, phone = 0, parking = 0, mealRate = 0;
  Cents carBenefit = 0, accommodationBenefit = 0;
  Cents unionDues = 0, clubFee = 0, accommodationDeduction = 0;
  std::optional<Loan> loan;

  Payment payment = Payment::kBank;
  std::vector<BankAccount> accounts;
  Cents cashPortion = 0;

  Hundredths annualLeave = 0;  // days a year
  Hundredths leaveBroughtForward = 0;
  Hundredths sickLeave = 0;

  bool clerkSees = true;  // the CLERK user's service records cover the employee
  std::string payslipPassword;
  std::string message;

  bool Local() const {
    return residency == Residency::kCitizen || residency == Residency::kPermanentResident;
  }
  // Employed on some day of `period`.
  bool EmployedIn(const Period& period) const;
};

// The company's employees, `count` of them, numbered in order of hiring.
// The same seed gives the same people.
std::vector<DemoEmployee> BuildWorkforce(std::uint64_t seed, int count, const Period& period);

// Monthly basic rate of pay (salary, or the rate times a usual month's work),
// used for levels such as overtime eligibility, loans and bank splits.
Cents MonthlyEquivalent(const DemoEmployee& employee);

// "S", "D" or "H".
char PayTypeLetter(PayType type);

}  // namespace payslip::demo
