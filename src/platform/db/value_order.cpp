/*
 * Ranks each value's kind (null, number, text, blob) and compares contents only when both ranks
 * match, so any number sorts before any text.
 */
#include "platform/db/value_order.h"

#include <cstring>

#include "platform/db/names.h"

namespace payslip::db {
namespace {

int Rank(const Value& value) {
  switch (value.index()) {
    case 0:
      return 0;  // null
    case 1:
    case 2:
      return 1;  // numbers
    case 3:
      return 2;  // text
    default:
      return 3;  // blob
  }
}

double Number(const Value& value) {
  if (auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  return std::get<double>(value);
}

template <typename T>
int Sign(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareValues(const Value& a, const Value& b) {
  const int rankA = Rank(a), rankB = Rank(b);
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  switch (rankA) {
    case 0:
      return 0;
    case 1:
      // Two integers compare exactly. Only a mix of integer and real goes through double, where
      // integers past 2^53 may round: 2^53 + 1 equals 2^53 as a double.
      if (a.index() == 1 && b.index() == 1) {
        return Sign(std::get<std::int64_t>(a), std::get<std::int64_t>(b));
      }
      return Sign(Number(a), Number(b));
    case 2: {
      // Trailing blanks are cut before comparing, so "AB " and "AB" compare equal.
      const int c =
          TrimRight(std::get<std::string>(a)).compare(TrimRight(std::get<std::string>(b)));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
      return Sign(std::get<Blob>(a).bytes, std::get<Blob>(b).bytes);
  }
}

}  // namespace payslip::db
