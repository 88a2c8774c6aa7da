/*
 * Turns money amounts and dates into display text by the layout's small patterns; each function
 * reads its pattern once and keeps no state between calls.
 */
#include "platform/report/display_format.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace payslip::report {

std::string FormatNumber(std::string_view pattern, Money value) {
  // An empty pattern prints two decimals.
  if (pattern.empty()) return value.ToText(2);
  std::size_t point = pattern.find('.');
  int decimals = 0;
  if (point != std::string_view::npos) {
    // Decimals are the run of '0' or '#' right after the first '.', capped at four; "#,##0.00"
    // gives 2.
    for (std::size_t i = point + 1; i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#');
         ++i) {
      ++decimals;
    }
  }
  if (decimals > 4) decimals = 4;
  // Without a '.', point is npos and the whole pattern is searched for ','.
  bool grouping = pattern.substr(0, point).find(',') != std::string_view::npos;
  std::string plain = value.Rounded(decimals).ToText(decimals);
  bool negative = !plain.empty() && plain[0] == '-';
  if (negative) plain.erase(0, 1);
  std::size_t dot = plain.find('.');
  std::string whole = plain.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : plain.substr(dot);
  if (grouping) {
    std::string grouped;
    int count = 0;
    for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
      // A comma goes before every third digit counted from the right: "1234" becomes "1,234".
      if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), ',');
      grouped.insert(grouped.begin(), *it);
      ++count;
    }
    whole = grouped;
  }
  // A value that rounds to zero prints without a minus sign, so -0.004 with two decimals gives
  // "0.00".
  bool allZero = value.Rounded(decimals).IsZero();
  return (negative && !allZero ? "-" : "") + whole + fraction;
}

std::string FormatDate(std::string_view pattern, Date date) {
  int year = static_cast<int>(date.year());
  unsigned month = static_cast<unsigned>(date.month());
  unsigned day = static_cast<unsigned>(date.day());
  std::string out;
  char buffer[8];
  for (std::size_t i = 0; i < pattern.size();) {
    // Tokens match case-insensitively, so "dd/mm/yyyy" works like "DD/MM/YYYY".
    auto starts = [&](std::string_view token) {
      if (pattern.size() - i < token.size()) return false;
      for (std::size_t k = 0; k < token.size(); ++k) {
        if (std::toupper(static_cast<unsigned char>(pattern[i + k])) != token[k]) return false;
      }
      return true;
    };
    // YYYY is tried before YY so a four-letter year is not read as two two-digit years.
    if (starts("YYYY")) {
      std::snprintf(buffer, sizeof buffer, "%04d", year);
      i += 4;
    } else if (starts("YY")) {
      std::snprintf(buffer, sizeof buffer, "%02d", year % 100);
      i += 2;
    } else if (starts("MM")) {
      std::snprintf(buffer, sizeof buffer, "%02u", month);
      i += 2;
    } else if (starts("DD")) {
      std::snprintf(buffer, sizeof buffer, "%02u", day);
      i += 2;
    } else {
      buffer[0] = pattern[i];
      buffer[1] = '\0';
      ++i;
    }
    out += buffer;
  }
  return out;
}

}  // namespace payslip::report
