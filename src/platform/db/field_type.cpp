/*
 * Maps column kinds to the declarations written into the database and back, tells which kinds are
 * stored as numbers, and names them for messages. DeclaredType and TypeOfDeclaration round-trip
 * every kind except kAutoInc, whose INTEGER declaration reads back as kInteger.
 */
#include "platform/db/field_type.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace payslip::db {

std::string DeclaredType(FieldType type, int width) {
  switch (type) {
    case FieldType::kText:
      // A width of zero or less is still declared as one character: width 0 gives "CHAR(1)", which
      // reads back as width 1.
      return "CHAR(" + std::to_string(width > 0 ? width : 1) + ")";
    case FieldType::kMemo:
      return "TEXT";
    case FieldType::kInteger:
      return "INTEGER";
    case FieldType::kSmallInt:
      return "SMALLINT";
    case FieldType::kAutoInc:
      return "INTEGER";
    case FieldType::kReal:
      return "DOUBLE";
    // REAL affinity: sums and quotients in SQL stay decimal, never integer division.
    case FieldType::kMoney:
      return "MONEY_REAL";
    case FieldType::kDate:
      return "DATE";
    case FieldType::kTime:
      return "TIME";
    case FieldType::kTimestamp:
      return "TIMESTAMP";
    case FieldType::kLogical:
      return "LOGICAL";
    case FieldType::kBlob:
      return "BLOB";
    case FieldType::kUnknown:
      return "";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

// Matching is on the whole upper-cased declaration, so case does not matter but anything extra
// does: "char(12)" gives kText with width 12, while "INTEGER NOT NULL" or "VARCHAR(10)" give
// kUnknown.
FieldType TypeOfDeclaration(std::string_view declaration, int* width) {
  std::string upper(declaration);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // width may be null; when given, it is 0 for every kind but CHAR(n).
  if (width) *width = 0;
  if (upper.rfind("CHAR(", 0) == 0) {
    // atoi reads the digits after the prefix and stops at the closing parenthesis; no digits give
    // width 0.
    if (width) *width = std::atoi(upper.c_str() + 5);
    return FieldType::kText;
  }
  struct Known {
    const char* name;
    FieldType type;
  };
  static constexpr Known kKnown[] = {
      {"TEXT", FieldType::kMemo},         {"INTEGER", FieldType::kInteger},
      {"SMALLINT", FieldType::kSmallInt}, {"DOUBLE", FieldType::kReal},
      {"MONEY_REAL", FieldType::kMoney},  {"DATE", FieldType::kDate},
      {"TIME", FieldType::kTime},         {"TIMESTAMP", FieldType::kTimestamp},
      {"LOGICAL", FieldType::kLogical},   {"BLOB", FieldType::kBlob},
  };
  for (const Known& known : kKnown) {
    if (upper == known.name) return known.type;
  }
  return FieldType::kUnknown;
}

bool IsNumeric(FieldType type) {
  switch (type) {
    case FieldType::kInteger:
    case FieldType::kSmallInt:
    case FieldType::kAutoInc:
    case FieldType::kReal:
    case FieldType::kMoney:
    // Logical counts as numeric because it is stored as 0 and 1; dates and times do not.
    case FieldType::kLogical:
      return true;
    default:
      return false;
  }
}

std::string_view TypeName(FieldType type) {
  switch (type) {
    case FieldType::kText:
      return "Text";
    case FieldType::kMemo:
      return "Memo";
    case FieldType::kInteger:
      return "Integer";
    case FieldType::kSmallInt:
      return "SmallInt";
    case FieldType::kAutoInc:
      return "AutoInc";
    case FieldType::kReal:
      return "Real";
    case FieldType::kMoney:
      return "Money";
    case FieldType::kDate:
      return "Date";
    case FieldType::kTime:
      return "Time";
    case FieldType::kTimestamp:
      return "Timestamp";
    case FieldType::kLogical:
      return "Logical";
    case FieldType::kBlob:
      return "Blob";
    case FieldType::kUnknown:
      return "Unknown";
  }
  return "Unknown";
}

}  // namespace payslip::db
