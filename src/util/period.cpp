/*
 * Builds six-digit year-month period codes and steps one forward. NextPeriod checks the text,
 * splits it into year and month, and rebuilds the following month through PeriodCode, so both
 * functions pad the month the same way.
 */
#include "util/period.h"

#include <algorithm>
#include <cctype>

#include "util/util_error.h"

namespace payslip::util {

std::string PeriodCode(int year, int month) {
  return std::to_string(year) + (month <= 9 ? "0" : "") + std::to_string(month);
}

std::string NextPeriod(std::string_view period) {
  const bool digits = period.size() == 6 && std::all_of(period.begin(), period.end(), [](char c) {
                        return std::isdigit(static_cast<unsigned char>(c)) != 0;
                      });
  // Text that is not six digits leaves month at 0, so std::stoi only ever parses digits and the
  // range check below turns the bad input into UtilError.
  const int year = digits ? std::stoi(std::string(period.substr(0, 4))) : 0;
  const int month = digits ? std::stoi(std::string(period.substr(4, 2))) : 0;
  if (month < 1 || month > 12) {
    throw UtilError("'" + std::string(period) + "' is not a valid period");
  }
  // December rolls into January of the next year: "202412" -> PeriodCode(2025, 1) -> "202501".
  return month == 12 ? PeriodCode(year + 1, 1) : PeriodCode(year, month + 1);
}

}  // namespace payslip::util
