// Statement texts nested or chained beyond what any statement needs are refused with a
// DbError instead of exhausting the stack of the translator.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/sql_dialect.h"

namespace payslip::db {
namespace {

class OneTableCatalog : public SqlCatalog {
 public:
  // Only EMPLOYEE is a table and only its EMP_NAME is text, which makes each + in the
  // concatenation cases a text operator.
  bool IsTable(std::string_view table) const override { return UpperCase(table) == "EMPLOYEE"; }
  bool IsTextColumn(std::string_view table, std::string_view column) const override {
    return IsTable(table) && UpperCase(column) == "EMP_NAME";
  }
};

std::string Repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// The message of the DbError that translating `text` raises, "" when none.
std::string TranslationError(const std::string& text) {
  // A single catalog serves every call; its methods are const, so translation only reads it.
  static const OneTableCatalog catalog;
  try {
    TranslateSql(text, catalog);
    return "";
  } catch (const DbError& error) {
    return error.what();
  }
}

struct LimitCase {
  const char* what;
  std::string text;
  const char* error;  // "" when the text translates
};

TEST(SqlDialectLimits, DeepNestingAndLongOperatorChainsAreErrorsNotCrashes) {
  // Nesting is limited to 1000 levels and operators to 1000 per level, so 1000 parentheses or 1000
  // + signs pass, and unary minus signs also count as operators. The last case has 3 groups of 900
  // + each and 3 more + between them, 2703 in all, yet no single level holds more than 900.
  const LimitCase cases[] = {
      {"1000 levels of parentheses",
       "SELECT " + Repeat("(", 1000) + "1" + Repeat(")", 1000) + " FROM EMPLOYEE", ""},
      {"10000 levels of parentheses", "SELECT " + Repeat("(", 10000) + "1" + Repeat(")", 10000),
       "SQL text nested more than 1000 levels deep"},
      {"5000 nested CASE",
       "SELECT " + Repeat("CASE WHEN 1=1 THEN ", 5000) + "1" + Repeat(" END", 5000),
       "SQL text nested more than 1000 levels deep"},
      {"1000 text concatenations", "SELECT EMP_NAME" + Repeat("+EMP_NAME", 1000) + " FROM EMPLOYEE",
       ""},
      {"20000 text concatenations",
       "SELECT EMP_NAME" + Repeat("+EMP_NAME", 20000) + " FROM EMPLOYEE",
       "SQL expression with more than 1000 operators"},
      {"50000 signs", "SELECT " + Repeat("- ", 50000) + "1",
       "SQL expression with more than 1000 operators"},
      {"operators counted per level",
       "SELECT " + Repeat("(1" + Repeat("+1", 900) + ")+", 3) + "1 FROM EMPLOYEE", ""},
  };
  for (const LimitCase& c : cases) {
    std::string error = TranslationError(c.text);
    // An empty expected message means translation must succeed; otherwise the message only has to
    // contain the expected text.
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.what;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
  }
}

}  // namespace
}  // namespace payslip::db
