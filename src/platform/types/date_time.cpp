/*
 * Converts dates and times to and from fixed-width ISO text. The parsers check separators at fixed
 * offsets, read each field with ReadNumber, and return nullopt instead of throwing.
 */
#include "platform/types/date_time.h"

#include <charconv>
#include <cstdio>

namespace payslip {
namespace {

// Digits only: a sign inside a date or time ("2024--1-05", "-1:30") is not a number here.
std::optional<int> ReadNumber(std::string_view text, std::size_t pos, std::size_t length) {
  // from_chars alone would accept a leading minus sign, so every character is first checked to be
  // a digit.
  if (pos + length > text.size()) return std::nullopt;
  for (std::size_t i = pos; i < pos + length; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  int value = 0;
  const char* first = text.data() + pos;
  auto [end, ec] = std::from_chars(first, first + length, value);
  if (ec != std::errc() || end != first + length) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatIsoDate(Date date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return buffer;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // "2024-06-28T08:00" and "2024-06-28 08:00" both parse as the date 2024-06-28; any other
  // eleventh character is rejected.
  if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
  auto year = ReadNumber(text, 0, 4), month = ReadNumber(text, 5, 2), day = ReadNumber(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  Date date{std::chrono::year(*year), std::chrono::month(*month), std::chrono::day(*day)};
  // ok() rejects dates the calendar lacks, such as "2023-02-29" or a month of 13.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string FormatIsoTime(TimeOfDay time) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return buffer;
}

std::optional<TimeOfDay> ParseIsoTime(std::string_view text) {
  if (text.size() != 5 && text.size() != 8) return std::nullopt;
  if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return std::nullopt;
  auto hour = ReadNumber(text, 0, 2), minute = ReadNumber(text, 3, 2);
  // "08:30" has no seconds field, so it gets second 0.
  auto second = text.size() == 8 ? ReadNumber(text, 6, 2) : std::optional<int>(0);
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
    return std::nullopt;
  return TimeOfDay{*hour, *minute, *second};
}

}  // namespace payslip
