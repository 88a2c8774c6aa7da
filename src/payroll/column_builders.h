#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/schema.h"

// Short builders that let the table definitions read as tables: one line per column.
namespace payslip::payroll::columns {

using db::ColumnSchema;
using db::FieldType;
using db::IndexSchema;

inline ColumnSchema Text(std::string name, int width) {
  return {std::move(name), FieldType::kText, width};
}
// A "T"/"F" switch as the module's check boxes store it.
inline ColumnSchema Flag(std::string name) { return Text(std::move(name), 1); }
inline ColumnSchema Memo(std::string name) { return {std::move(name), FieldType::kMemo, 0}; }
inline ColumnSchema Money(std::string name) { return {std::move(name), FieldType::kMoney, 0}; }
inline ColumnSchema Real(std::string name) { return {std::move(name), FieldType::kReal, 0}; }
inline ColumnSchema Integer(std::string name) { return {std::move(name), FieldType::kInteger, 0}; }
inline ColumnSchema SmallInt(std::string name) {
  return {std::move(name), FieldType::kSmallInt, 0};
}
inline ColumnSchema AutoInc(std::string name) { return {std::move(name), FieldType::kAutoInc, 0}; }
inline ColumnSchema Date(std::string name) { return {std::move(name), FieldType::kDate, 0}; }
inline ColumnSchema Time(std::string name) { return {std::move(name), FieldType::kTime, 0}; }
inline ColumnSchema Logical(std::string name) { return {std::move(name), FieldType::kLogical, 0}; }
inline ColumnSchema Blob(std::string name) { return {std::move(name), FieldType::kBlob, 0}; }

// The shapes every payroll table agrees on.
inline ColumnSchema Period(std::string name = "PERIOD") { return Text(std::move(name), 6); }
inline ColumnSchema Cycle(std::string name = "CYCLE") { return Text(std::move(name), 1); }
inline ColumnSchema Year(std::string name = "YEAR") { return Text(std::move(name), 4); }
inline ColumnSchema EmpNo(std::string name) { return Text(std::move(name), 12); }
inline ColumnSchema UserId(std::string name = "USERID") { return Text(std::move(name), 8); }
// Department, category, allowance and other setup codes.
inline ColumnSchema Code(std::string name) { return Text(std::move(name), 8); }

inline IndexSchema Key(std::string fields) { return {std::move(fields), false}; }
inline IndexSchema UniqueKey(std::string fields) { return {std::move(fields), true}; }

// Columns prefix + first … prefix + last of one shape; digits pads the number with
// zeros ("DESC01"). `make` is one of the builders above that takes a name only.
template <typename Make>
std::vector<ColumnSchema> Series(const std::string& prefix, int first, int last, Make make,
                                 int digits = 1) {
  std::vector<ColumnSchema> series;
  for (int n = first; n <= last; ++n) {
    std::string number = std::to_string(n);
    if (static_cast<int>(number.size()) < digits) {
      number.insert(0, digits - number.size(), '0');
    }
    series.push_back(make(prefix + number));
  }
  return series;
}

// Text columns prefix + first … prefix + last of one width.
inline std::vector<ColumnSchema> TextSeries(const std::string& prefix, int first, int last,
                                            int width, int digits = 1) {
  return Series(
      prefix, first, last, [width](std::string name) { return Text(std::move(name), width); },
      digits);
}

// One column list from several, in order.
inline std::vector<ColumnSchema> Join(std::initializer_list<std::vector<ColumnSchema>> parts) {
  std::vector<ColumnSchema> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

}  // namespace payslip::payroll::columns
