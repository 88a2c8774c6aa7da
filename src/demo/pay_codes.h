#pragma once

#include <span>
#include <string_view>

#include "demo/cents.h"

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// An allowance or deduction code of the company (an ALLOWNCE row).
struct PayCode {
  std::string_view code;
  std::string_view description;
  // CPF wage type printed beside the line: "O" ordinary, "A" additional,
  // "N" not a wage for CPF; deductions carry none.
  std::string_view wageType;
  // A benefit in kind: shown on the payslip but not paid out.
  bool benefit = false;
  // Code of the group line the code prints under, or empty.
  std::string_view group;
  Cents standardAmount = 0;
};

namespace code {
inline constexpr std::string_view kTransport = "TRANS";
inline constexpr std::string_view kMeal = "MEAL";
inline constexpr std::string_view kHousing = "HOUSING";
inline constexpr std::string_view kPhone = "PHONE";
inline constexpr std::string_view kParking = "PARKING";
inline constexpr std::string_view kCommission = "COMM";
inline constexpr std::string_view kAttendance = "ATTEND";
inline constexpr std::string_view kAnnualLeavePay = "ALPAY";
inline constexpr std::string_view kSickLeavePay = "SLPAY";
inline constexpr std::string_view kBonus = "BONUS";
inline constexpr std::string_view kWageSupplement = "AWS";
inline constexpr std::string_view kMedicalClaim = "MEDCLM";
inline constexpr std::string_view kAccommodationBenefit = "BENACC";
inline constexpr std::string_view kCarBenefit = "BENCAR";
inline constexpr std::string_view kLoan = "LOAN";
inline constexpr std::string_view kAdvanceRecovery = "ADVREC";
inline constexpr std::string_view kUnion = "UNION";
inline constexpr std::string_view kClub = "SOCIAL";
inline constexpr std::string_view kAccommodation = "ACCOM";
}  // namespace code

// Every allowance and deduction code, group rows included.
std::span<const PayCode> PayCodes();
// The code's row. REQUIRES: a code of PayCodes().
const PayCode& PayCodeOf(std::string_view code);

// Overtime, shift and rest-day kinds of the company setup.
struct OvertimeKind {
  int type;
  std::string_view description;  // OT_DESC, also the payslip line
  std::int64_t factorTenths;     // 15 for time and a half
};
struct ShiftKind {
  int status;
  std::string_view description;
  Cents rate;  // per shift
};
struct RestDayKind {
  int status;
  std::string_view type;         // RESTDAY_TYPE
  std::string_view description;  // RD_DESC, the payslip line
  int daysPaid;                  // days' pay per rest day worked
};
// Foreign worker levy classes.
struct LevyClass {
  std::string_view code;
  std::string_view description;
  Cents monthly;
};

std::span<const OvertimeKind> OvertimeKinds();
std::span<const ShiftKind> ShiftKinds();
std::span<const RestDayKind> RestDayKinds();
std::span<const LevyClass> LevyClasses();
const LevyClass& LevyClassOf(std::string_view code);

// Daily levy rate of a monthly levy (a year's levy over 365 days).
Cents DailyLevy(Cents monthly);

// Writes ALLOWNCE, PPARA_OT, PPARA_SF, PPARA_RD and FW_LEVY for `year`.
void WritePayCodes(db::Connection& connection, int year);

}  // namespace payslip::demo
