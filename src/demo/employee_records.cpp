/*
 * Writes four tables of per-employee records from the generated workforce: the master row, one
 * service row per user allowed to see the employee, a row of free fields, and a history of pay
 * changes. CareerOf rebuilds past pay from the current rate using a random stream keyed by the
 * employee index, so the history depends only on the seed and the employee. The latest career step
 * supplies the old and new pay in the service rows. Small helpers derive codes such as
 * nationality, fund class and e-mail from the employee's fields.
 */
#include "demo/employee_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "demo/company_setup.h"
#include "demo/demo_random.h"
#include "demo/row_writer.h"

namespace payslip::demo {

namespace {

// One change of pay in the career history.
struct CareerStep {
  Date effective;
  std::string_view reason;
  // oldPay is 0 on the hiring row, which has no earlier pay.
  Cents oldPay = 0, newPay = 0;
  // Whole percent of the raise; 0 on the hiring row.
  int percent = 0;
};

// The current rate of pay (salary, daily or hourly rate).
Cents CurrentPay(const DemoEmployee& employee) {
  // Returns the rate that matches the pay type, so the career history is in the same unit as the
  // employee's pay: monthly salary, daily rate or hourly rate.
  switch (employee.payType) {
    case PayType::kSalaried:
      return employee.salary;
    case PayType::kDaily:
      return employee.dailyRate;
    case PayType::kHourly:
      return employee.hourlyRate;
  }
  return 0;
}

// Yearly increments each April since hiring (the last five kept), worked back
// from the current pay, after the hiring row.
std::vector<CareerStep> CareerOf(std::uint64_t seed, const DemoEmployee& employee,
                                 const Period& period) {
  // Keyed on 4 and the employee index, so the history depends only on the seed and the employee.
  DemoRandom random = DemoRandom::Stream(seed, {4, static_cast<std::uint64_t>(employee.index)});
  // Salaries are rounded down to ten dollars, and daily and hourly rates to ten cents.
  const Cents rounding = employee.payType == PayType::kSalaried ? Dollars(10) : 10;
  std::vector<CareerStep> increments;
  Cents pay = CurrentPay(employee);
  // Walks back from the period's year over five Aprils, undoing one increment each time.
  for (int year = period.year; year > period.year - 5; --year) {
    const Date april = MakeDate(year, 4, 1);
    // Skips an April that falls after the period ends or within six months of hiring. For example,
    // an employee hired 2023-11-15 with period 2024-06 keeps no April, since 2024-04-01 is before
    // 2024-05-15.
    if (april > period.Last() || april <= AddMonths(employee.hired, 6)) continue;
    const bool promotion = random.Chance(10);
    const int percent = static_cast<int>(promotion ? random.Between(10, 15) : random.Between(2, 7));
    // Undoes the raise: a pay of 500000 cents with 5 percent gives 50000000 / 105, rounded to
    // 476190, which is then rounded down to 476000.
    const Cents before = DivideRounded(pay * 100, 100 + percent) / rounding * rounding;
    increments.push_back({april, promotion ? "PROMOTION" : "INCREMENT", before, pay, percent});
    pay = before;
  }
  std::vector<CareerStep> career;
  // The hiring row carries the pay left after all raises are undone. The increments were gathered
  // newest first, so they are appended in reverse to run in date order.
  career.push_back({employee.hired, "NEW HIRE", 0, pay, 0});
  career.insert(career.end(), increments.rbegin(), increments.rend());
  return career;
}

// Lower-cases the letters of the alias, dropping every other character, and joins them to the
// employee number without its first character. For example, alias "Ah Kow" and number "E00123"
// give "ahkow.00123" before the domain.
std::string EmailOf(const DemoEmployee& employee) {
  std::string local;
  for (char c : employee.name.alias) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      local += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return local + "." + employee.empNo.substr(1) + "@merlion-pe.com.sg";
}

Date LastDayOfMonth(Date date) {
  return Period{static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month()))}
      .Last();
}

// A non-empty levy class wins; otherwise locals get "CPF" and everyone else "EP".
std::string FundLevyOf(const DemoEmployee& employee) {
  if (!employee.levyClass.empty()) return employee.levyClass;
  return employee.Local() ? "CPF" : "EP";
}

// Only citizens and permanent residents get a fund class; every other residency gets an empty
// string.
std::string FundClassOf(const DemoEmployee& employee) {
  switch (employee.residency) {
    case Residency::kCitizen:
      return "SC";
    case Residency::kPermanentResident:
      return "PR";
    default:
      return "";
  }
}

// Citizens get "SG" whatever their community. For others the community decides, and any community
// not listed falls back to "MY".
std::string NationalityOf(const DemoEmployee& employee) {
  if (employee.residency == Residency::kCitizen) return "SG";
  switch (employee.community) {
    case Community::kBangladeshi:
      return "BD";
    case Community::kIndianNational:
      return "IN";
    case Community::kPrcChinese:
      return "CN";
    case Community::kMyanmar:
      return "MM";
    case Community::kFilipino:
      return "PH";
    case Community::kWestern:
      return "GB";
    case Community::kJapanese:
      return "JP";
    default:
      return "MY";
  }
}

// A five-and-a-half-day week counts as 5.5 days; any week other than six or five and a half days
// counts as 5.
double DaysPerWeek(WorkWeek week) {
  return week == WorkWeek::kSixDay ? 6.0 : week == WorkWeek::kFiveAndHalfDay ? 5.5 : 5.0;
}

}  // namespace

void WriteEmployeeRecords(db::Connection& connection, std::uint64_t seed,
                          const std::vector<DemoEmployee>& employees, const Period& period) {
  // Each RowWriter is created with its column list. Values are set by column name through chained
  // calls and then written by Insert.
  RowWriter master(connection, "EMPLOYEE",
                   {"EMP_NO",
                    "EMP_NAME",
                    "SURNAME",
                    "NEW_IC",
                    "E_PASS",
                    "EMP_PASS_EXPIRY",
                    "EMP_PASS_ISSUE_DATE",
                    "ADDR1",
                    "ADDR2",
                    "ADDR3",
                    "POSTAL_CODE",
                    "DOB",
                    "SEX",
                    "RACE_CODE",
                    "MARITAL_STATUS",
                    "DEPENDENT_CHILD",
                    "PAY_TYPE",
                    "PAY_GROUP",
                    "IS_SEMI_MTH",
                    "MID_MTH_AMT",
                    "MID_MTH_PERCENT",
                    "FCURR_CODE",
                    "CVP_SCHEME",
                    "FUND_LEVY",
                    "FUND_CLASS",
                    "RFUND_CODE1",
                    "EE_VOLNTRY_FUND",
                    "ER_VOLNTRY_FUND",
                    "IS_CHG_FUND",
                    "PR_APPROVE_DATE",
                    "BANK_ID",
                    "BANK_BRANCH_CODE",
                    "BANK_AC_NO",
                    "DEPARTMENT_CODE",
                    "COST_CENTRE_CODE",
                    "CATEGORY_CODE",
                    "CATEGORY",
                    "DIVISION_CODE",
                    "SECTION_CODE",
                    "BRANCH_CODE",
                    "COMPANY_CODE",
                    "SUPERVISOR_CODE",
                    "JOB_GRADE_CODE",
                    "HIRED_DATE",
                    "CONFIRM_DUE_DATE",
                    "CONFIRM_ON_DATE",
                    "LAST_PAYMENT_DATE",
                    "TERMINATION_DATE",
                    "TERMINATION_STATUS",
                    "REASON_TERMINATE_CODE",
                    "LEAVE_SCHEME",
                    "BENEFIT_SCHEME",
                    "BONUS_FACTOR",
                    "DAYRATE_FMLR_CODE",
                    "NPLRATE_FMLR_CODE",
                    "DAY_WORK_PERWEEK",
                    "HRS_WORK_PERYEAR",
                    "HIDE_WAGE",
                    "STOP_IND",
                    "INCOME_TAX_AC_NO",
                    "EMP_PASS_AC_NO",
                    "PASSPORT_NO",
                    "EMP_ALIAS",
                    "OCCUPATION_CODE",
                    "MESSAGE1",
                    "MESSAGE2",
                    "LOCAL_CURR_CODE",
                    "EMAIL_AC_NO",
                    "NATIONAL_CODE",
                    "SEX_TITLE"});
  RowWriter service(
      connection, "EMPSERV",
      {"EMP_NO", "USERID", "EMP_STATUS", "NEW_SALARY", "OLD_SALARY", "INCREMENT_SALARY", "NVCMAX",
       "DEPARTMENT", "COST_CENTRE", "CATEGORY", "SECTION", "COMPANY", "OCCUPATION", "GRADE", "AGE",
       "LEN_OF_SVS_MTH", "LEN_OF_SVS_YRS", "EFFECTIVE_DATE", "PAYMENT_DATE"});
  RowWriter misc(connection, "EMPMISC",
                 {"EMP_NO", "CHAR1", "CHAR2", "CHAR3", "DATE1", "BOOLEAN1", "NUMERIC1", "EXCLUDE60",
                  "AWS_IND", "CHECKFLAG1"});
  RowWriter career(connection, "EMP_PROS",
                   {"EMP_CODE", "PAY_EFFECTIVE_DATE", "ID", "CODE", "COST_CENTRE", "DEPARTMENT",
                    "CATEGORY", "OCCUPATION", "SECTION", "OLD_SALARY", "NEW_SALARY", "NVC",
                    "NVCMAX", "GROSS_WAGE", "PERCENT", "COMPANY", "GRADE"});

  // Numbers career rows 1, 2, 3 and so on across all employees, not per employee.
  std::int64_t careerId = 0;
  for (const DemoEmployee& employee : employees) {
    // Only the first account goes on the master row; an employee with no account gets empty bank
    // fields.
    const BankAccount* main = employee.accounts.empty() ? nullptr : &employee.accounts.front();
    // Confirmation falls due three months after hiring and counts as done only if that date is
    // within the period.
    const Date confirmDue = AddMonths(employee.hired, 3);
    const bool confirmed = confirmDue <= period.Last();
    const bool foreign = !employee.Local();
    master.Text("EMP_NO", employee.empNo)
        .Text("EMP_NAME", employee.name.full)
        .Text("SURNAME", employee.name.surname)
        .Text("NEW_IC", employee.identity)
        .Text("E_PASS", employee.payslipPassword)
        .Text("ADDR1", employee.address.line1)
        .Text("ADDR2", employee.address.line2)
        .Text("ADDR3", employee.address.line3)
        .Text("POSTAL_CODE", employee.address.postalCode)
        .Day("DOB", employee.birth)
        .Text("SEX", std::string(1, employee.sex))
        .Text("SEX_TITLE", employee.sex == 'F' ? "MS" : "MR")
        .Text("NATIONAL_CODE", NationalityOf(employee))
        .Text("RACE_CODE", RaceCodeOf(employee.community))
        .Text("MARITAL_STATUS", employee.maritalStatus)
        .Integer("DEPENDENT_CHILD", employee.children)
        .Text("PAY_TYPE", std::string(1, PayTypeLetter(employee.payType)))
        .Text("PAY_GROUP", employee.payGroup)
        .Flag("IS_SEMI_MTH", employee.semiMonthly)
        .Money("MID_MTH_AMT", employee.midMonthAmount)
        .Real("MID_MTH_PERCENT", employee.midMonthPercent)
        .Text("FCURR_CODE", "SGD")
        .Text("LOCAL_CURR_CODE", "T")
        .Text("CVP_SCHEME", "N")
        .Text("FUND_LEVY", FundLevyOf(employee))
        .Text("FUND_CLASS", FundClassOf(employee))
        .Text("RFUND_CODE1", FundCode(employee.selfHelp))
        .Money("EE_VOLNTRY_FUND", 0)
        .Money("ER_VOLNTRY_FUND", 0)
        .Flag("IS_CHG_FUND", false)
        .Text("BANK_ID", main ? main->bankId : "")
        .Text("BANK_BRANCH_CODE", main ? main->branch : "")
        .Text("BANK_AC_NO", main ? main->accountNo : "")
        .Text("DEPARTMENT_CODE", employee.department)
        .Text("COST_CENTRE_CODE", employee.costCentre)
        .Text("CATEGORY_CODE", employee.category)
        .Text("CATEGORY", employee.category)
        .Text("DIVISION_CODE", employee.division)
        .Text("SECTION_CODE", employee.section)
        .Text("BRANCH_CODE", employee.branch)
        .Text("COMPANY_CODE", kCompanyCode)
        .Text("SUPERVISOR_CODE", employee.supervisor)
        .Text("JOB_GRADE_CODE", employee.grade)
        .Day("HIRED_DATE", employee.hired)
        .Day("CONFIRM_DUE_DATE", confirmDue)
        .Text("LEAVE_SCHEME", "LS-" + employee.category)
        .Text("BENEFIT_SCHEME", employee.category == "MGT" ? "BS-MGT" : "BS-STD")
        .Real("BONUS_FACTOR", 1.0)
        .Text("DAYRATE_FMLR_CODE", "1")
        .Text("NPLRATE_FMLR_CODE", "1")
        .Real("DAY_WORK_PERWEEK", DaysPerWeek(employee.week))
        .Real("HRS_WORK_PERYEAR", 2'288.0)
        .Flag("HIDE_WAGE", false)
        .Flag("STOP_IND", false)
        .Text("INCOME_TAX_AC_NO", employee.identity)
        .Text("PASSPORT_NO", employee.passportNo)
        .Text("EMP_ALIAS", employee.name.alias)
        .Text("OCCUPATION_CODE", employee.occupation)
        .Text("MESSAGE1", employee.message)
        .Text("MESSAGE2", "")
        .Text("EMAIL_AC_NO", EmailOf(employee));
    // Dates that do not apply to every employee are set only in these branches.
    if (confirmed) master.Day("CONFIRM_ON_DATE", confirmDue);
    if (employee.residentSince) master.Day("PR_APPROVE_DATE", *employee.residentSince);
    // Foreign employees must have pass issue and expiry dates. The pass account number is identity
    // characters 1 to 7 followed by "0".
    if (foreign) {
      master.Day("EMP_PASS_ISSUE_DATE", *employee.passIssued)
          .Day("EMP_PASS_EXPIRY", *employee.passExpiry)
          .Text("EMP_PASS_AC_NO", employee.identity.substr(1, 7) + "0");
    }
    // A leaver is recorded as resigned and last paid at the end of the month of leaving.
    if (employee.terminated) {
      master.Day("TERMINATION_DATE", *employee.terminated)
          .Day("LAST_PAYMENT_DATE", LastDayOfMonth(*employee.terminated))
          .Text("TERMINATION_STATUS", "R")
          .Text("REASON_TERMINATE_CODE", "RESIGN");
    }
    master.Insert();

    const std::vector<CareerStep> steps = CareerOf(seed, employee, period);
    const CareerStep& latest = steps.back();
    // Counts whole months from the hiring month to the period, never below zero. Hired 2019-09
    // with period 2024-06 gives 60 + 6 - 9 = 57, stored as 4 years and 9 months.
    const int months =
        std::max(0, (period.year - static_cast<int>(employee.hired.year())) * 12 + period.month -
                        static_cast<int>(static_cast<unsigned>(employee.hired.month())));
    const Date lastPaid =
        employee.terminated ? LastDayOfMonth(*employee.terminated) : period.Last();
    // The admin user gets a service row for every employee, the clerk only for those with
    // clerkSees. Every column except USERID is the same in both rows.
    for (std::string_view user : {kAdminUser, kClerkUser}) {
      if (user == kClerkUser && !employee.clerkSees) continue;
      // With no increment on record, latest is the hiring row, whose oldPay of 0 makes the
      // increment 0.
      service.Text("EMP_NO", employee.empNo)
          .Text("USERID", user)
          .Text("EMP_STATUS", employee.terminated ? "RESIGNED"
                              : confirmed         ? "ACTIVE"
                                                  : "NEW")
          .Money("NEW_SALARY", latest.newPay)
          .Money("OLD_SALARY", latest.oldPay)
          .Money("INCREMENT_SALARY", latest.oldPay ? latest.newPay - latest.oldPay : 0)
          .Real("NVCMAX", employee.mvcPercent)
          .Text("DEPARTMENT", employee.department)
          .Text("COST_CENTRE", employee.costCentre)
          .Text("CATEGORY", employee.category)
          .Text("SECTION", employee.section)
          .Text("COMPANY", kCompanyCode)
          .Text("OCCUPATION", employee.occupation)
          .Text("GRADE", employee.grade)
          .Real("AGE", AgeOn(employee.birth, period.Last()))
          .Real("LEN_OF_SVS_MTH", months % 12)
          .Real("LEN_OF_SVS_YRS", months / 12)
          .Day("EFFECTIVE_DATE", latest.effective)
          .Day("PAYMENT_DATE", lastPaid)
          .Insert();
    }

    // The phone number is derived from the index, so the same seed always gives the same number.
    // Index 42 gives 9042, and 42 * 7919 % 10000 = 2598, so the result is "9042 2598".
    char phone[16];
    std::snprintf(phone, sizeof phone, "9%03d %04d", employee.index % 1000,
                  (employee.index * 7919) % 10000);
    // DATE1 is the later of the hire date and 1 October of the previous year. NUMERIC1 is the
    // difference in calendar years between the period and the hiring date.
    misc.Text("EMP_NO", employee.empNo)
        .Text("CHAR1", EmailOf(employee))
        .Text("CHAR2", foreign ? "" : employee.name.surname + " (FAMILY)")
        .Text("CHAR3", phone)
        .Day("DATE1", std::max(employee.hired, MakeDate(period.year - 1, 10, 1)))
        .Flag("BOOLEAN1", employee.occupation == "DRVR" || employee.occupation == "FKOP")
        .Real("NUMERIC1", period.year - static_cast<int>(employee.hired.year()))
        .Flag("EXCLUDE60", false)
        .Flag("AWS_IND", employee.payType == PayType::kSalaried)
        .Logical("CHECKFLAG1", true)
        .Insert();

    // One row per career step, in date order. PERCENT is the whole percent times 100, so 5 percent
    // is stored as 500.
    for (const CareerStep& step : steps) {
      career.Text("EMP_CODE", employee.empNo)
          .Day("PAY_EFFECTIVE_DATE", step.effective)
          .Integer("ID", ++careerId)
          .Text("CODE", step.reason)
          .Text("COST_CENTRE", employee.costCentre)
          .Text("DEPARTMENT", employee.department)
          .Text("CATEGORY", employee.category)
          .Text("OCCUPATION", employee.occupation)
          .Text("SECTION", employee.section)
          .Money("OLD_SALARY", step.oldPay)
          .Money("NEW_SALARY", step.newPay)
          .Money("NVC", PercentOf(step.newPay, employee.mvcPercent * 100))
          .Real("NVCMAX", employee.mvcPercent)
          .Money("GROSS_WAGE", step.newPay)
          .Money("PERCENT", step.percent * 100)
          .Text("COMPANY", kCompanyCode)
          .Text("GRADE", employee.grade)
          .Insert();
    }
  }
}

}  // namespace payslip::demo
