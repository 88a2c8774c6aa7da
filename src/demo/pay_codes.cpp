/*
 * Holds the demo company's pay codes, overtime, shift, rest-day and levy tables as constant
 * arrays. It exposes them through spans and lookups by code, and writes each table into the
 * database for a given year. Pay runs look items up with PayCodeOf to learn their wage type and
 * whether they are a benefit in kind, so every code a run uses must appear in kPayCodes or the
 * lookup throws. The arrays have static storage, so pointers and spans into them stay valid for
 * the whole program.
 */
#include "demo/pay_codes.h"

#include <stdexcept>
#include <string>

#include "demo/row_writer.h"
#include "platform/db/connection.h"

namespace payslip::demo {

namespace {

// Each entry gives the code, description, wage type ("O" and "A" feed the ordinary and additional
// CPF wages, "N" or empty count as neither), benefit-in-kind flag, group code and standard amount.
// Group codes name other entries of this table, and table order sets TRNNO.
constexpr PayCode kPayCodes[] = {
    {code::kTransport, "Transport Allowance", "O", false, "", Dollars(150)},
    {code::kMeal, "Meal Allowance", "O", false, "", Dollars(5)},
    {code::kHousing, "Housing Allowance", "O", false, "", Dollars(1'500)},
    {code::kPhone, "Handphone Allowance", "O", false, "OTHALW", Dollars(80)},
    {code::kParking, "Parking Allowance", "O", false, "OTHALW", Dollars(120)},
    {"OTHALW", "Other Allowances", "O", false, "", 0},
    {code::kCommission, "Sales Commission", "O", false, "", 0},
    {code::kAttendance, "Attendance Incentive", "O", false, "", Dollars(80)},
    {code::kAnnualLeavePay, "Annual Leave Pay", "O", false, "", 0},
    {code::kSickLeavePay, "Sick Leave Pay", "O", false, "", 0},
    {code::kBonus, "Performance Bonus", "A", false, "", 0},
    {code::kWageSupplement, "Annual Wage Supplement", "A", false, "", 0},
    {code::kMedicalClaim, "Medical Claim Reimbursement", "N", false, "", 0},
    {code::kAccommodationBenefit, "Accommodation (Benefit)", "N", true, "", Dollars(300)},
    {code::kCarBenefit, "Company Car (Benefit)", "N", true, "", Dollars(1'200)},
    {"CDAC", "CDAC Fund", "", false, "", 0},
    {"MOSQ", "MBMF (Mosque & Mendaki)", "", false, "", 0},
    {"EUCF", "Eurasian Community Fund", "", false, "", 0},
    {"SINDA", "SINDA Fund", "", false, "", 0},
    {code::kLoan, "Staff Loan Repayment", "", false, "", 0},
    {code::kAdvanceRecovery, "Salary Advance Recovery", "", false, "", 0},
    {code::kUnion, "NTUC Union Dues", "", false, "STAFFCLB", Dollars(10)},
    {code::kClub, "Recreation Club Fee", "", false, "STAFFCLB", Dollars(8)},
    {"STAFFCLB", "Union & Club Subscriptions", "", false, "", 0},
    {code::kAccommodation, "Accommodation Deduction", "", false, "", Dollars(150)},
};

// The last field is the rate factor in tenths, so 15 means 1.5 times the hourly rate. AddOvertime
// picks entries by position.
constexpr OvertimeKind kOvertimeKinds[] = {
    {1, "OT 1.5X", 15}, {2, "OT 2.0X", 20}, {3, "PH OT 3.0X", 30}};

// AddShifts draws between the first two entries by position and uses the third on its own.
constexpr ShiftKind kShiftKinds[] = {
    {1, "AFTERNOON", Dollars(8)}, {2, "NIGHT", Dollars(15)}, {3, "WEEKEND", Dollars(20)}};

// The last field is how many day rates are paid, which is 1 for the half-day kind and 2 for the
// full-day kind.
constexpr RestDayKind kRestDayKinds[] = {{1, "RD-HALF", "Rest Day Work (Half Day)", 1},
                                         {2, "RD-FULL", "Rest Day Work (Full Day)", 2}};

// Amounts are monthly levies. FW_LEVY receives their daily equivalent instead.
constexpr LevyClass kLevyClasses[] = {
    {"WPMR1", "WP Manufacturing Higher-Skilled", Dollars(300)},
    {"WPMR2", "WP Manufacturing Basic-Skilled", Dollars(450)},
    {"WPSR1", "WP Services Higher-Skilled", Dollars(300)},
    {"WPSR2", "WP Services Basic-Skilled", Dollars(600)},
    {"WPCR1", "WP Construction Higher-Skilled", Dollars(300)},
    {"WPCR2", "WP Construction Basic-Skilled", Dollars(950)},
    {"SPT1", "S Pass Basic Tier", Dollars(450)},
    {"SPT2", "S Pass Tier 2", Dollars(650)},
};

}  // namespace

std::span<const PayCode> PayCodes() { return kPayCodes; }

// A linear search that throws std::logic_error for an unknown code instead of returning a default.
const PayCode& PayCodeOf(std::string_view code) {
  for (const PayCode& payCode : kPayCodes) {
    if (payCode.code == code) return payCode;
  }
  throw std::logic_error("demo database: no pay code " + std::string(code));
}

std::span<const OvertimeKind> OvertimeKinds() { return kOvertimeKinds; }
std::span<const ShiftKind> ShiftKinds() { return kShiftKinds; }
std::span<const RestDayKind> RestDayKinds() { return kRestDayKinds; }
std::span<const LevyClass> LevyClasses() { return kLevyClasses; }

// Throws for an unknown class, so an employee's levyClass must match a code here.
const LevyClass& LevyClassOf(std::string_view code) {
  for (const LevyClass& levy : kLevyClasses) {
    if (levy.code == code) return levy;
  }
  throw std::logic_error("demo database: no levy class " + std::string(code));
}

// Spreads twelve months over 365 days: a monthly levy of 45000 cents gives 540000 / 365 ≈ 1479
// cents a day.
Cents DailyLevy(Cents monthly) { return DivideRounded(monthly * 12, 365); }

void WritePayCodes(db::Connection& connection, int year) {
  const std::string yearText = std::to_string(year);

  RowWriter allowance(connection, "ALLOWNCE",
                      {"ALLOW_CODE", "YEAR", "DESC", "IS_FUND", "IS_OT", "IS_ABSENT", "groupcode",
                       "AMOUNT", "TRNNO"});
  // Numbers the rows from 1 in table order.
  int number = 0;
  for (const PayCode& payCode : kPayCodes) {
    allowance.Text("ALLOW_CODE", payCode.code)
        .Text("YEAR", yearText)
        .Text("DESC", payCode.description)
        .Text("IS_FUND", payCode.wageType)
        .Flag("IS_OT", false)
        .Text("IS_ABSENT", payCode.benefit ? "X" : "")
        .Text("groupcode", payCode.group)
        .Money("AMOUNT", payCode.standardAmount)
        .Integer("TRNNO", ++number)
        .Insert();
  }

  RowWriter overtime(connection, "PPARA_OT", {"YEAR", "OTTYPE", "OT_DESC", "IS_FUND"});
  for (const OvertimeKind& kind : kOvertimeKinds) {
    overtime.Text("YEAR", yearText)
        .Integer("OTTYPE", kind.type)
        .Text("OT_DESC", kind.description)
        .Text("IS_FUND", "O")
        .Insert();
  }

  RowWriter shift(connection, "PPARA_SF",
                  {"YEAR", "SHIFT_STATUS", "SHIFT_DESC", "RATE", "IS_FUND", "IS_OT"});
  for (const ShiftKind& kind : kShiftKinds) {
    shift.Text("YEAR", yearText)
        .Integer("SHIFT_STATUS", kind.status)
        .Text("SHIFT_DESC", kind.description)
        .Real("RATE", AsDouble(kind.rate))
        .Text("IS_FUND", "O")
        .Flag("IS_OT", false)
        .Insert();
  }

  RowWriter restDay(
      connection, "PPARA_RD",
      {"YEAR", "RD_STATUS", "RESTDAY_TYPE", "RESTDAY_DESC", "RD_DESC", "RESTDAY_FUND", "FORMULA"});
  for (const RestDayKind& kind : kRestDayKinds) {
    restDay.Text("YEAR", yearText)
        .Integer("RD_STATUS", kind.status)
        .Text("RESTDAY_TYPE", kind.type)
        .Text("RESTDAY_DESC", kind.description)
        .Text("RD_DESC", kind.description)
        .Text("RESTDAY_FUND", "O")
        .Text("FORMULA", std::to_string(kind.daysPaid))
        .Insert();
  }

  RowWriter levy(connection, "FW_LEVY",
                 {"YEAR", "CLASS", "CATEGORY", "DESC", "DAILY_RATE", "PERIOD_PART"});
  for (const LevyClass& levyClass : kLevyClasses) {
    levy.Text("YEAR", yearText)
        .Text("CLASS", levyClass.code)
        .Text("CATEGORY", "FWL")
        .Text("DESC", levyClass.description)
        .Money("DAILY_RATE", DailyLevy(levyClass.monthly))
        .Text("PERIOD_PART", "")
        .Insert();
  }
}

}  // namespace payslip::demo
