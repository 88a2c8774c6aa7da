/*
 * Expands date and time tokens in a name template. It scans the pattern left to right and, at each
 * position, tries the tokens longest first, matching without regard to case. A token is replaced
 * by the value, and any other character is copied as it is. The Date overload calls the main one
 * with a zero time.
 */
#include "epayslip/date_pattern.h"

#include <cctype>
#include <cstdio>

#include "util/calendar.h"

namespace payslip::epayslip {
namespace {

// Only the last two digits are kept: 123 gives "23".
std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

// Only the text side is upper-cased, so `word` must be given in capitals; `at` must not pass the
// end or the size subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string FormatDatePattern(std::string_view pattern, const os::LocalDateTime& at) {
  const int year = static_cast<int>(at.date.year());
  const int month = static_cast<int>(static_cast<unsigned>(at.date.month()));
  const int day = static_cast<int>(static_cast<unsigned>(at.date.day()));
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    // YYYY is tried before YY and MMM before MM so the longer token wins: "yyyymmdd" gives year,
    // month and day, not two short years.
    if (StartsWithNoCase(pattern, i, "YYYY")) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%04d", year);
      out += buffer;
      i += 4;
    } else if (StartsWithNoCase(pattern, i, "YY")) {
      out += TwoDigits(year);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "MMM")) {
      out += Upper(util::MonthAbbrev(month));
      i += 3;
    } else if (StartsWithNoCase(pattern, i, "MM")) {
      out += TwoDigits(month);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "DD")) {
      out += TwoDigits(day);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "HH")) {
      out += TwoDigits(at.time.hour);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "NN")) {
      out += TwoDigits(at.time.minute);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "SS")) {
      out += TwoDigits(at.time.second);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string FormatDatePattern(std::string_view pattern, Date date) {
  return FormatDatePattern(pattern, os::LocalDateTime{date, {}});
}

std::string RemoveControlChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The test is on the unsigned byte, so bytes from 128 up (parts of UTF-8 characters) are kept,
    // and so are 31 and 127.
    if (static_cast<unsigned char>(c) >= 31) out += c;
  }
  return out;
}

}  // namespace payslip::epayslip
