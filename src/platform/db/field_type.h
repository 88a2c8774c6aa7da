#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace payslip::db {

// Column kinds of the payroll tables and how each is stored:
// Text (fixed width, trailing blanks trimmed) and Memo as TEXT, Money and Real as
// REAL, Integer/SmallInt/AutoInc as INTEGER, Logical as 0/1, Date "YYYY-MM-DD",
// Time "HH:MM:SS", Timestamp "YYYY-MM-DD HH:MM:SS", Blob as BLOB.
// Unknown is an expression column of a query: its value decides.
enum class FieldType {
  kText,
  kMemo,
  kInteger,
  kSmallInt,
  kAutoInc,
  kReal,
  kMoney,
  kDate,
  kTime,
  kTimestamp,
  kLogical,
  kBlob,
  kUnknown,
};

// The column declaration written into the database for a type ("CHAR(12)").
std::string DeclaredType(FieldType type, int width);
// Reads a declaration back; width is set for CHAR(n). Unknown declarations give kUnknown.
FieldType TypeOfDeclaration(std::string_view declaration, int* width);
// True for the kinds stored as numbers (logical included).
bool IsNumeric(FieldType type);
// "Text", "Money", ... for messages.
std::string_view TypeName(FieldType type);

}  // namespace payslip::db
