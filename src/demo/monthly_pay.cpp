/*
 * Works out one employee's pay for a month as an optional mid-month advance followed by an
 * end-of-month run that settles the rest. ComputeMonthPay first builds a Month of employed dates
 * and working days. It then draws attendance, basic pay, overtime, shifts, rest days and
 * allowances into the run and fixes gross pay before appending the self-help fund and agreed
 * deductions. CPF is worked on the whole month's wages, and the nett pay is then split for
 * payment. Every item carries a signed amount, so the PayRun totals are plain sums, and nett
 * equals earned pay plus cash items plus the negative CPF share. Cheque numbers come from a
 * counter passed by reference, which each cheque payment advances.
 */
#include "demo/monthly_pay.h"

#include <algorithm>

#include "demo/contributions.h"
#include "demo/demo_random.h"

namespace payslip::demo {

namespace {

template <typename Items>
Cents SumOf(const Items& items) {
  Cents total = 0;
  for (const auto& item : items) total += item.amount;
  return total;
}

// Working days per week, in hundredths. The last return is reached only for a value outside the
// three listed cases.
Hundredths DaysPerWeek(WorkWeek week) {
  switch (week) {
    case WorkWeek::kFiveDay:
      return 500;
    case WorkWeek::kFiveAndHalfDay:
      return 550;
    case WorkWeek::kSixDay:
      return 600;
  }
  return 500;
}

// Rates of pay the employee's month is worked out with.
struct Rates {
  Cents day = 0;   // basic rate of a day (rest-day pay)
  Cents hour = 0;  // basic rate of an hour (overtime, lateness)
};

// Salaried rates spread a year's salary over 52 weeks. A 300000-cent salary on a five-day week
// gives a day of 300000 × 1200 / 26000 ≈ 13846 cents and an hour of 3600000 / 2288 ≈ 1573 cents,
// on a 44-hour week. The extra ×100 offsets DaysPerWeek being in hundredths.
Rates RatesOf(const DemoEmployee& employee) {
  switch (employee.payType) {
    case PayType::kSalaried:
      return {DivideRounded(employee.salary * 12 * 100, 52 * DaysPerWeek(employee.week)),
              DivideRounded(employee.salary * 12, 52 * 44)};
    case PayType::kDaily:
      // Daily-rated employees are paid an eighth of their day rate per hour, and hourly-rated
      // employees are paid eight hours per day.
      return {employee.dailyRate, DivideRounded(employee.dailyRate, 8)};
    case PayType::kHourly:
      return {employee.hourlyRate * 8, employee.hourlyRate};
  }
  return {};
}

// Everything of the month that does not depend on the cycle it is paid in.
struct Month {
  Period period;
  Date from, to;            // days employed
  Hundredths workingDays;   // of the whole month
  Hundredths daysEmployed;  // working days employed
  bool wholeMonth;
  Hundredths annual, sick;  // leave taken
};

void AddOvertime(DemoRandom& random, const Rates& rates, PayRun& run) {
  const auto kinds = OvertimeKinds();
  auto add = [&](const OvertimeKind& kind, Hundredths hours) {
    // The factor is in tenths, so with an hourly rate of 1573 a 1.5× kind gives 1573 × 15 / 10 ≈
    // 2360 cents. Each `kind` points into the static table of pay codes, so the stored pointer
    // outlives the run.
    const Cents rate = DivideRounded(rates.hour * kind.factorTenths, 10);
    run.overtime.push_back({&kind, hours, rate, Times(rate, hours)});
  };
  if (random.Chance(55)) add(kinds[0], random.Between(200, 5'000, 50));
  if (random.Chance(12)) add(kinds[1], random.Between(400, 1'200, 50));
  // The third kind is always a fixed 8 hours (800 hundredths).
  if (random.Chance(5)) add(kinds[2], 800);
}

void AddShifts(DemoRandom& random, const Month& month, PayRun& run) {
  const auto kinds = ShiftKinds();
  if (random.Chance(70)) {
    const ShiftKind& kind = kinds[static_cast<std::size_t>(random.Between(0, 1))];
    // Dividing by 100 and multiplying back drops part days, so someone with 7.5 working days
    // employed gets at most 7 shift days. A zero count adds nothing.
    const Hundredths count = std::min(random.Between(5, 22) * 100, month.daysEmployed / 100 * 100);
    if (count > 0) run.shifts.push_back({&kind, count, kind.rate, Times(kind.rate, count)});
  }
  if (random.Chance(15)) {
    // The third shift kind is drawn independently of the choice between the first two.
    const ShiftKind& kind = kinds[2];
    const Hundredths count = random.Between(1, 4) * 100;
    run.shifts.push_back({&kind, count, kind.rate, Times(kind.rate, count)});
  }
}

void AddRestDays(DemoRandom& random, const Rates& rates, PayRun& run) {
  if (!random.Chance(10)) return;
  const auto kinds = RestDayKinds();
  const RestDayKind& kind = kinds[static_cast<std::size_t>(random.Between(0, 1))];
  // The rate is the day rate times the kind's paid days, so the full-day kind pays twice what the
  // half-day kind pays.
  const Cents rate = rates.day * kind.daysPaid;
  const Hundredths days = random.Between(1, 2) * 100;
  run.restDays.push_back({&kind, days, rate, Times(rate, days)});
}

// Unpaid leave, absence and lateness of salaried employees; lateness also for daily-rated.
void AddAttendance(DemoRandom& random, const DemoEmployee& employee, const Month& month,
                   const Rates& rates, PayRun& run) {
  // Part months are prorated instead.
  if (!month.wholeMonth) return;
  if (employee.payType == PayType::kSalaried) {
    // A day of unpaid leave costs the month's salary over its working days.
    const Cents dayRate = DivideRounded(employee.salary * 100, month.workingDays);
    if (random.Chance(5)) {
      const Hundredths days = random.Between(50, 300, 50);
      run.unpaidDays.push_back({"NPL Day-N", days, dayRate, -Times(dayRate, days)});
    }
    if (random.Chance(2)) {
      // An absence always costs exactly one day (100) at the month's day rate.
      run.absences.push_back({"Absent-N", 100, dayRate, -dayRate});
    }
  }
  // Hourly-rated employees are simply paid fewer hours, so lateness items go only to the other two
  // pay types, at the hourly rate.
  if (employee.payType != PayType::kHourly && random.Chance(8)) {
    const Hundredths hours = random.Between(25, 300, 25);
    run.unpaidHours.push_back({"NPL Hr-C", hours, rates.hour, -Times(rates.hour, hours)});
  }
}

void AddLeavePay(const DemoEmployee& employee, std::string_view code, Hundredths days,
                 PayRun& run) {
  // Salaried employees' leave is already covered by their salary, so only rated employees get
  // leave pay. The item pushed with the same code puts the amount into the allowance and gross
  // totals.
  if (days == 0 || employee.payType == PayType::kSalaried) return;
  LeavePay pay;
  pay.code = code;
  pay.days = days;
  if (employee.payType == PayType::kDaily) {
    pay.dailyRate = employee.dailyRate;
    pay.amount = pay.dailyAmount = Times(employee.dailyRate, days);
  } else {
    // Days in hundredths become hours in hundredths: 1.5 days (150) at 8 hours makes 1200, or 12
    // hours. Employees with usual hours set get 4 hours per day instead.
    pay.hours = days * (employee.usualHours ? 4 : 8);
    pay.hourlyRate = employee.hourlyRate;
    pay.amount = pay.hourlyAmount = Times(employee.hourlyRate, pay.hours);
  }
  run.leavePay.push_back(pay);
  run.items.push_back({code, pay.amount, 0, 0});
}

Cents Prorate(Cents amount, const Month& month) {
  // With a transport allowance of 15000 cents and 11 of 22 working days employed, this gives 7500.
  return month.wholeMonth ? amount : DivideRounded(amount * month.daysEmployed, month.workingDays);
}

void AddAllowances(DemoRandom& random, const DemoEmployee& employee, const Month& month,
                   PayRun& run) {
  auto add = [&](std::string_view code, Cents amount, Cents rate = 0, Hundredths frequency = 0) {
    if (amount != 0) run.items.push_back({code, amount, rate, frequency});
  };
  add(code::kTransport, Prorate(employee.transport, month));
  if (employee.mealRate > 0) {
    const Hundredths days =
        employee.payType != PayType::kSalaried
            ? run.workDays
            : std::max<Hundredths>(0, month.daysEmployed - month.annual - month.sick) / 100 * 100;
    add(code::kMeal, Times(employee.mealRate, days), employee.mealRate, days);
  }
  add(code::kHousing, Prorate(employee.housing, month));
  add(code::kPhone, Prorate(employee.phone, month));
  add(code::kParking, Prorate(employee.parking, month));
  if (employee.commission && random.Chance(75)) {
    add(code::kCommission, random.Between(20'000, 250'000));
  }
  AddLeavePay(employee, code::kAnnualLeavePay, month.annual, run);
  AddLeavePay(employee, code::kSickLeavePay, month.sick, run);
  const bool rated = employee.payType != PayType::kSalaried;
  // Reads unpaidHours, so AddAttendance must run before this. The incentive needs a whole month
  // with no sick leave and no lateness.
  if (rated && month.sick == 0 && run.unpaidHours.empty() && month.wholeMonth) {
    add(code::kAttendance, PayCodeOf(code::kAttendance).standardAmount);
  }
  if (employee.payType == PayType::kSalaried && employee.category != "TMP") {
    if (month.period.month == 3 && random.Chance(70)) {
      const Cents bonus = PercentOf(employee.salary, random.Between(5'000, 20'000, 2'500));
      add(code::kBonus, RoundToDollar(bonus));
    }
    // The wage supplement, one month's salary, is paid in December only to those hired on or
    // before 1 January of that year.
    if (month.period.month == 12 && employee.hired <= MakeDate(month.period.year, 1, 1)) {
      add(code::kWageSupplement, employee.salary);
    }
  }
  if (random.Chance(6)) add(code::kMedicalClaim, random.Between(2'000, 15'000));
  add(code::kAccommodationBenefit, Prorate(employee.accommodationBenefit, month));
  add(code::kCarBenefit, Prorate(employee.carBenefit, month));
}

// Deductions the employee agreed to; each is taken only while the nett pay
// stays a fair part of the gross pay.
void AddAgreedDeductions(DemoRandom& random, const DemoEmployee& employee, const Month& month,
                         Cents& nett, Cents gross, PayRun& run) {
  auto take = [&](std::string_view code, Cents amount) {
    // The floor is a quarter of gross. With gross 200000 and nett 60000, a 15000 instalment would
    // leave 45000, below 50000, so it is skipped. Each later deduction is tested against what
    // remains, so the call order sets priority.
    if (amount <= 0 || nett - amount < gross / 4) return;
    run.items.push_back({code, -amount, 0, 0});
    nett -= amount;
  };
  if (employee.loan) {
    const Loan& loan = *employee.loan;
    // Compared by calendar month number within the period's year.
    if (month.period.month >= loan.firstMonth &&
        month.period.month < loan.firstMonth + loan.months) {
      take(code::kLoan, loan.instalment);
    }
  }
  if (employee.payType == PayType::kSalaried && random.Chance(2)) {
    take(code::kAdvanceRecovery, random.Between(Dollars(200), Dollars(500), Dollars(50)));
  }
  take(code::kUnion, employee.unionDues);
  take(code::kClub, employee.clubFee);
  take(code::kAccommodation, employee.accommodationDeduction);
}

Cents WageOfKind(const PayRun& run, std::string_view wageType) {
  Cents total = 0;
  for (const PayItem& item : run.items) {
    const PayCode& payCode = PayCodeOf(item.code);
    // Only positive cash items count toward a wage type, so benefits in kind and deductions never
    // do.
    if (!payCode.benefit && item.amount > 0 && payCode.wageType == wageType) total += item.amount;
  }
  return total;
}

void SetLeaveFigures(const LeaveYear& leave, int month, PayRun& run) {
  const auto index = static_cast<std::size_t>(month - 1);
  run.annualTaken = leave.annualTaken[index];
  run.annualYearToDate = leave.AnnualTakenTo(month);
  run.annualBalance = leave.AnnualBalanceAt(month);
  run.sickTaken = leave.sickTaken[index];
  run.sickYearToDate = leave.SickTakenTo(month);
  run.sickBalance = leave.SickBalanceAt(month);
}

void Pay(const DemoEmployee& employee, PayRun& run, std::int64_t& nextChequeNo) {
  run.payment = SplitNettPay(employee, run.nett);
  // The counter moves only when the split has a cheque amount, so cheque numbers follow the order
  // of runs that pay by cheque.
  if (run.payment.cheque > 0) run.chequeNo = nextChequeNo++;
}

}  // namespace

Cents PayRun::OvertimeTotal() const { return SumOf(overtime); }
Cents PayRun::ShiftTotal() const { return SumOf(shifts); }
Cents PayRun::RestDayTotal() const { return SumOf(restDays); }
Cents PayRun::UnpaidDayTotal() const { return SumOf(unpaidDays); }
Cents PayRun::UnpaidHourTotal() const { return SumOf(unpaidHours); }
Cents PayRun::AbsenceTotal() const { return SumOf(absences); }

Cents PayRun::AllowanceTotal() const {
  Cents total = 0;
  // Benefits in kind are included here, unlike in CashItemTotal.
  for (const PayItem& item : items) total += std::max<Cents>(item.amount, 0);
  return total;
}

Cents PayRun::DeductionTotal() const {
  Cents total = 0;
  for (const PayItem& item : items) total += std::min<Cents>(item.amount, 0);
  return total;
}

Cents PayRun::CashItemTotal() const {
  Cents total = 0;
  for (const PayItem& item : items) {
    // Deductions count here as negative amounts, so this total drops once the fund and agreed
    // deductions are appended.
    if (!PayCodeOf(item.code).benefit) total += item.amount;
  }
  return total;
}

Hundredths PayRun::UnpaidDays() const {
  Hundredths days = 0;
  for (const AttendanceItem& item : unpaidDays) days += item.quantity;
  return days;
}

Hundredths PayRun::AbsentDays() const {
  Hundredths days = 0;
  for (const AttendanceItem& item : absences) days += item.quantity;
  return days;
}

std::vector<PayRun> ComputeMonthPay(std::uint64_t seed, const DemoEmployee& employee,
                                    const Period& period, const LeaveYear& leave,
                                    std::int64_t& nextChequeNo) {
  if (!employee.EmployedIn(period)) return {};
  DemoRandom random =
      DemoRandom::Stream(seed, {2, static_cast<std::uint64_t>(employee.index),
                                static_cast<std::uint64_t>(period.year * 100 + period.month)});
  Month month;
  month.period = period;
  month.from = std::max(employee.hired, period.First());
  month.to = employee.terminated ? std::min(*employee.terminated, period.Last()) : period.Last();
  month.workingDays = WorkingDays(period.First(), period.Last(), employee.week);
  month.daysEmployed = WorkingDays(month.from, month.to, employee.week);
  // True only when employed from the first through the last day of the period.
  month.wholeMonth = month.from == period.First() && month.to == period.Last();
  // Joining or leaving over a weekend leaves nothing to pay.
  if (month.daysEmployed == 0) return {};
  month.annual = leave.annualTaken[static_cast<std::size_t>(period.month - 1)];
  month.sick = leave.sickTaken[static_cast<std::size_t>(period.month - 1)];
  const Rates rates = RatesOf(employee);

  std::vector<PayRun> runs;
  // The mid-month advance is paid only to those employed the whole month.
  if (employee.semiMonthly && month.wholeMonth) {
    PayRun advance;
    advance.cycle = 'M';
    advance.dailyRate = rates.day;
    advance.hourlyRate = rates.hour;
    // Working days from the first of the month to its middle, in hundredths.
    advance.payDay = WorkingDays(period.First(), period.Middle(), employee.week);
    if (employee.payType == PayType::kSalaried) {
      // A fixed mid-month amount takes precedence over the percentage of salary.
      advance.basic =
          employee.midMonthAmount > 0
              ? employee.midMonthAmount
              : RoundToDollar(PercentOf(employee.salary, employee.midMonthPercent * 100));
    } else {
      // Rated employees are advanced whole days only, at their daily rate.
      advance.payDay = advance.payDay / 100 * 100;
      advance.basic = Times(employee.dailyRate, advance.payDay);
    }
    advance.mvc = PercentOf(advance.basic, employee.mvcPercent * 100);
    advance.workDays = advance.payDay;
    // The advance carries no CPF, items or deductions. All of these are settled in the 'E' run,
    // which subtracts the advanced basic and days.
    advance.gross = advance.nett = advance.basic;
    Pay(employee, advance, nextChequeNo);
    runs.push_back(advance);
  }
  const Cents advanced = runs.empty() ? 0 : runs.front().basic;
  const Hundredths advancedDays = runs.empty() ? 0 : runs.front().payDay;

  PayRun run;
  run.cycle = 'E';
  run.dailyRate = rates.day;
  run.hourlyRate = rates.hour;
  AddAttendance(random, employee, month, rates, run);
  switch (employee.payType) {
    case PayType::kSalaried:
      // Salaried basic is the prorated salary less the advance: 300000 for a whole month with
      // 120000 advanced leaves 180000.
      run.basic = (month.wholeMonth
                       ? employee.salary
                       : DivideRounded(employee.salary * month.daysEmployed, month.workingDays)) -
                  advanced;
      run.payDay = month.daysEmployed - advancedDays;
      run.workDays = run.payDay;
      break;
    case PayType::kDaily: {
      const Hundredths idle =
          month.wholeMonth && random.Chance(20) ? random.Between(1, 2) * 100 : 0;
      const Hundredths worked = std::max<Hundredths>(
          0, month.daysEmployed / 100 * 100 - month.annual - month.sick - idle);
      // Days already paid in the advance are not paid again.
      run.payDay = std::max<Hundredths>(0, worked - advancedDays);
      run.basic = Times(employee.dailyRate, run.payDay);
      run.workDays = run.payDay;
      break;
    }
    case PayType::kHourly: {
      const Hundredths hoursPerDay = employee.usualHours ? 400 : 800;
      // Usual hours are prorated over working days. Without them, each working day counts 8 hours,
      // both figures in hundredths.
      Hundredths hours =
          employee.usualHours
              ? DivideRounded(employee.usualHours * month.daysEmployed, month.workingDays)
              : month.daysEmployed * 8;
      hours -= Times(hoursPerDay, month.annual + month.sick);
      if (month.wholeMonth) hours += random.Between(-800, 400, 25);
      // After a random swing of up to 8 hours down or 4 up in whole months, hours are cut to
      // quarter hours and floored at zero.
      run.payDay = std::max<Hundredths>(0, hours / 25 * 25);
      run.basic = Times(employee.hourlyRate, run.payDay);
      // Work days are taken from hours at eight hours per day.
      run.workDays = DivideRounded(run.payDay, 8);
      break;
    }
  }
  run.mvc = PercentOf(run.basic, employee.mvcPercent * 100);
  // Overtime, rest days and shifts come with at least a week's work.
  if (month.daysEmployed >= 500) {
    // Overtime and rest-day work go only to employees without usual hours.
    if (employee.overtime && employee.usualHours == 0) {
      AddOvertime(random, rates, run);
      AddRestDays(random, rates, run);
    }
    if (employee.shifts) AddShifts(random, month, run);
  }
  // Must come after the pay-type switch and AddAttendance, because the meal and attendance
  // allowances read their results.
  AddAllowances(random, employee, month, run);

  const Cents earned = run.basic + run.OvertimeTotal() + run.ShiftTotal() + run.RestDayTotal() +
                       run.AttendanceTotal();
  // Gross is fixed while items hold only allowances. The fund and agreed deductions are pushed
  // later, so they never lower gross.
  run.gross = earned + run.CashItemTotal();
  // Includes the advance, so the fund and SDL are based on the whole month.
  const Cents monthGross = run.gross + advanced;

  // CPF is worked out once a month, on the whole month's wages.
  const Cents ordinary = std::max<Cents>(0, advanced + earned + WageOfKind(run, "O"));
  // Ordinary wage is the advance plus earned pay plus ordinary items, floored at zero and capped
  // at kOrdinaryWageCeiling.
  run.ordinaryWage = std::min(ordinary, kOrdinaryWageCeiling);
  run.additionalPaid = WageOfKind(run, "A");
  const Cents yearlyRoom = std::max<Cents>(
      0, kAnnualWageCeiling - 12 * std::min(MonthlyEquivalent(employee), kOrdinaryWageCeiling));
  run.additionalWage = std::min(run.additionalPaid, yearlyRoom);
  if (employee.Local()) {
    const CpfShares cpf = CpfContribution(AgeOn(employee.birth, period.First()), run.ordinaryWage,
                                          run.additionalWage);
    // Stored negative so that it adds straight into nett.
    run.cpfEmployee = -cpf.employee;
    run.cpfEmployer = cpf.employer;
    run.cpfWage = run.ordinaryWage + run.additionalWage;
  }
  const Cents fund = SelfHelpContribution(employee.selfHelp, monthGross);
  // Pushed before the agreed deductions, so they are tested against nett after the fund.
  if (fund > 0) run.items.push_back({FundCode(employee.selfHelp), -fund, 0, 0});
  Cents nett = earned + run.CashItemTotal() + run.cpfEmployee;
  AddAgreedDeductions(random, employee, month, nett, run.gross, run);
  // Recomputed from the items, which now include any agreed deductions that were taken.
  run.nett = earned + run.CashItemTotal() + run.cpfEmployee;

  run.sdl = SkillsDevelopmentLevy(monthGross);
  if (!employee.levyClass.empty()) {
    const Cents monthly = LevyClassOf(employee.levyClass).monthly;
    // Part months pay a daily levy for each calendar day employed. A 30000-cent monthly levy gives
    // 30000 × 12 / 365 ≈ 986 cents a day.
    run.levy = month.wholeMonth ? monthly : DailyLevy(monthly) * CalendarDays(month.from, month.to);
  }
  SetLeaveFigures(leave, period.month, run);
  // The 'E' run's cheque number comes after the advance's, since the advance was paid first.
  Pay(employee, run, nextChequeNo);
  runs.push_back(run);
  return runs;
}

}  // namespace payslip::demo
