/*
 * Parses day/month/year text such as ' 7/02/2024 ' into a Date. Blanks at both ends are dropped,
 * and the text is split at its first two slashes. Each part must be digits only: one or two for
 * day and month, exactly four for the year.
 */
#include "query/short_date.h"

#include <cctype>
#include <string>

namespace payslip::query {
namespace {

std::optional<unsigned> Number(std::string_view text, std::size_t minDigits,
                               std::size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<Date> ParseShortDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto day = Number(text.substr(0, first), 1, 2);
  const auto month = Number(text.substr(first + 1, second - first - 1), 1, 2);
  const auto year = Number(text.substr(second + 1), 4, 4);
  if (!day || !month || !year) return std::nullopt;
  const Date date{std::chrono::year(static_cast<int>(*year)), std::chrono::month(*month),
                  std::chrono::day(*day)};
  // Digits alone do not make a date: 31/02/2024 passes every digit check but is rejected here.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace payslip::query
