#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace payslip {

// A calendar date. Dates are stored as "YYYY-MM-DD" text.
using Date = std::chrono::year_month_day;

// A time of day, whole seconds. Times are stored as "HH:MM:SS" text.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  auto operator<=>(const TimeOfDay&) const = default;
};

// "2024-06-28".
std::string FormatIsoDate(Date date);
// Accepts "YYYY-MM-DD" (a time part after it is ignored); nullopt for anything else.
std::optional<Date> ParseIsoDate(std::string_view text);
// "08:30:05".
std::string FormatIsoTime(TimeOfDay time);
// Accepts "HH:MM" and "HH:MM:SS"; nullopt for anything else.
std::optional<TimeOfDay> ParseIsoTime(std::string_view text);

}  // namespace payslip
