/*
 * Tests parsing one pipe-separated criterion line into a Criterion and the exact error messages
 * for lines whose fields are missing, malformed or too long.
 */
#include "query/criterion_line.h"

#include <gtest/gtest.h>

#include <string>

namespace payslip::query {
namespace {

TEST(CriterionLine, SplitsThreeFieldsFromTheLeftAndTwoFromTheRight) {
  // Taking three fields from the left and two from the right leaves the middle, with its own
  // pipes, as the value A|B%; the op Like comes back as %.
  const Criterion row = ParseCriterionLine("(|25|Like|A|B%|)|AND");
  EXPECT_EQ(row.status, "(");
  EXPECT_EQ(row.fieldNo, 25);
  EXPECT_EQ(row.op, "%");
  EXPECT_EQ(row.value, "A|B%");
  EXPECT_EQ(row.status2, ")");
  EXPECT_EQ(row.relation, "AND");
  // An empty NO parses as field 0.
  const Criterion blank = ParseCriterionLine("||=||| ");
  EXPECT_EQ(blank.fieldNo, 0);
  EXPECT_EQ(blank.value, "");
}

TEST(CriterionLine, AValueLongerThanItsColumnIsRefusedNotCut) {
  const std::string fits(40, 'x');
  EXPECT_EQ(ParseCriterionLine("|2|=|" + fits + "||").value, fits);
  // Forty characters of two bytes each fit as well.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(ParseCriterionLine("|2|=|" + wide + "||").value, wide);
  // Forty characters fit the value column, and a forty-first makes the parse throw instead of
  // truncating.
  EXPECT_THROW(ParseCriterionLine("|2|=|" + fits + "y||"), CriterionLineError);
}

TEST(CriterionLine, NamesWhatTheGridDoesNotOffer) {
  // Each bad line must throw, with exactly the message given.
  const struct {
    const char* given;
    const char* message;
  } cases[] = {
      {"|25|=|F", "line '|25|=|F' needs six fields STATUS|NO|OP|VALUE|STATUS2|REL"},
      {"|x1|=|F||", "line '|x1|=|F||': NO 'x1' is not a field number"},
      {"|25|like|F||", "line '|25|like|F||': OP 'like' is not offered (>, >=, <, <=, <>, =, Like)"},
      {"|25|=|F||and", "line '|25|=|F||and': REL 'and' is not offered (AND, OR or empty)"},
      {"((((|25|=|F||", "line '((((|25|=|F||': STATUS takes at most 3 characters"},
  };
  for (const auto& c : cases) {
    try {
      ParseCriterionLine(c.given);
      ADD_FAILURE() << c.given;
    } catch (const CriterionLineError& error) {
      EXPECT_EQ(error.what(), std::string(c.message));
    }
  }
}

}  // namespace
}  // namespace payslip::query
