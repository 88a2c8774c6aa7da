/*
 * Tests the pay cycle helpers: the code-to-rank and label tables, the mapping from radio index to
 * cycle text, and the SQL condition lines built for header, run header, allowance, casual and
 * report queries. Each condition's exact text is pinned, spacing included. For index 4 the
 * conditions name E then M. Ticked extra cycles add to some conditions and are ignored by others.
 * The PayCycleSelection fixture then runs conditions and the rank column against tables holding
 * one row per cycle M, E, B, S, 3, C and X, to show which rows each selects.
 */
#include "payroll/pay_cycles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "support/payroll_database.h"

namespace payslip::payroll {
namespace {

using Lines = std::vector<std::string>;

TEST(PayCycles, CodeTable) {
  struct Case {
    const char* cycle;
    const char* rank;
    const char* prefix;
  };
  // The weekly codes 1 to 5 rank 07 to 11 after the six letter codes, so "3" ranks 09 and "5"
  // ranks 11.
  const Case cases[] = {{"M", "01", "MID-"},   {"E", "02", "END-"},  {"S", "03", "SPE-"},
                        {"B", "04", "BONUS-"}, {"C", "05", "SPE1-"}, {"D", "06", "SPE2-"},
                        {"1", "07", "WK1-"},   {"3", "09", "WK3-"},  {"5", "11", "WK5-"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CycleRank(c.cycle), c.rank) << c.cycle;
    EXPECT_EQ(PeriodLabelPrefix(c.cycle), c.prefix) << c.cycle;
  }
  EXPECT_EQ(PeriodLabelPrefix("M,E"), "M&E-");
  // Eleven codes: M, E, S, B, C, D and the five weekly codes.
  EXPECT_EQ(PayCycleCodes().size(), 11u);
}

TEST(PayCycles, AnUnknownCodeIsItsOwnRank) { EXPECT_EQ(CycleRank("X"), "X"); }

TEST(PayCycles, RadioItemsGiveCycleTexts) {
  // Index 4 is the combined "M,E", indexes 5 to 9 are weeks 1 to 5, and indexes 10 and 11 are C
  // and D.
  const char* texts[] = {"M", "E", "S", "B", "M,E", "1", "2", "3", "4", "5", "C", "D"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(CycleTextOfIndex(i, "M"), texts[i]) << i;
  // An index outside the list gives back the second argument.
  EXPECT_EQ(CycleTextOfIndex(-1, "M"), "M");
  EXPECT_EQ(CycleCaption(4), "Mid && End Month");
  EXPECT_EQ(CycleCaption(3), "Bonus Period ");
  EXPECT_EQ(CycleCaption(11), "Claim2");
}

TEST(PayCycles, BuildConditionOnTheHeader) {
  // With one cycle the condition is a single padded line. With index 4 and B ticked, E, M and B
  // each get their own OR line before the closing parenthesis.
  EXPECT_EQ(BuildCycleCondition(CycleChoice::FromIndex(1, "E"), CycleConditionTable::kHeader),
            (Lines{"   (( P_HTRX.\"CYCLE\" = 'E' )     ", "  )"}));
  EXPECT_EQ(BuildCycleCondition(CycleChoice::FromIndex(4, "E", "B"), CycleConditionTable::kHeader),
            (Lines{"   (( P_HTRX.\"CYCLE\" = 'E' ) or", "   ( P_HTRX.\"CYCLE\" = 'M' )",
                   "  or ( P_HTRX.\"CYCLE\" = 'B' )", "  )"}));
  // The run header form selects the same cycles as the header form but with its own spacing.
  EXPECT_EQ(
      BuildCycleCondition(CycleChoice::FromIndex(4, "E"), CycleConditionTable::kRunHeader),
      (Lines{"   ( ( P_HTRX.\"CYCLE\" = 'E' ) or", "     ( P_HTRX.\"CYCLE\" = 'M' )", "  )"}));
}

TEST(PayCycles, BuildConditionOnTheAllowances) {
  EXPECT_EQ(
      BuildCycleCondition(CycleChoice::FromIndex(4, "E"), CycleConditionTable::kAllowance),
      (Lines{"   (( P_DTRXAW.\"CYCLE\" = 'E' ) or", "    ( P_DTRXAW.\"CYCLE\" = 'M' )", "  )"}));
  // Index 7 is week 3 and the ticked "35" adds 3 and 5, so '3' appears twice.
  // PayCycleSelection.Week3TwiceSelectsTheSameRows shows the repeat selects no extra rows.
  EXPECT_EQ(
      BuildCycleCondition(CycleChoice::FromIndex(7, "E", "35"), CycleConditionTable::kAllowance),
      (Lines{"   ( ( P_DTRXAW.\"CYCLE\" = '3' )     ", "  or ( P_DTRXAW.\"CYCLE\" = '3' )",
             "  or ( P_DTRXAW.\"CYCLE\" = '5' )", "  )"}));
}

// The report condition is one string beginning with the PERIOD test and an AND. For index 0 with
// "CDBS12" ticked, M is followed by C, D, B and S in that fixed order, and the ticked digits add
// nothing.
TEST(PayCycles, ReportCondition) {
  struct Case {
    int index;
    const char* ticked;
    std::string expected;
  };
  const std::string head = "  PERIOD ='202406'  AND ";
  // The index 7 case with B ticked gives only '3', so week choices ignore the boxes. Index 10
  // gives only 'C'.
  const Case cases[] = {
      {1, "", head + "   ( P_HTRX.\"CYCLE\" = 'E'  ) "},
      {4, "B",
       head + "   ( (P_HTRX.\"CYCLE\" = 'M'  OR P_HTRX.\"CYCLE\" = 'E')   or  "
              "P_HTRX.\"CYCLE\" = 'B'    ) "},
      {0, "CDBS12",
       head + "   ( P_HTRX.\"CYCLE\" = 'M' or  P_HTRX.\"CYCLE\" = 'C'   or  "
              "P_HTRX.\"CYCLE\" = 'D'   or  P_HTRX.\"CYCLE\" = 'B'   or  "
              "P_HTRX.\"CYCLE\" = 'S'   ) "},
      // Claim2 ignores every box.
      {11, "CDBS", head + "    (P_HTRX.\"CYCLE\" = 'D'  )   "},
      {10, "", head + "    (P_HTRX.\"CYCLE\" = 'C'  )   "},
      {7, "B", head + "    (P_HTRX.\"CYCLE\" = '3'  )   "},
      {9, "", head + "    (P_HTRX.\"CYCLE\" = '5'   )  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportCycleCondition("202406", CycleChoice::FromIndex(c.index, "E", c.ticked)),
              c.expected)
        << c.index;
  }
}

// The claims flag decides whether a ticked C counts. Index 4 with "CB" and claims true gives E, M,
// C and B. Index 1 with "CS" and claims false gives E and S only. Index 2 ignores a ticked B, and
// week 1 (index 5) ignores the boxes.
TEST(PayCycles, AllowanceSumCondition) {
  struct Case {
    int index;
    const char* ticked;
    bool claims;
    std::string expected;
  };
  const Case cases[] = {
      {0, "", false, "   ( P_DTRXAW.\"CYCLE\" = 'M'    ) AND"},
      {4, "CB", true,
       " ( P_DTRXAW.\"CYCLE\" = 'E'  or    P_DTRXAW.\"CYCLE\" = 'M'   or  P_DTRXAW.\"CYCLE\" = "
       "'C'   or  P_DTRXAW.\"CYCLE\" = 'B'    ) AND"},
      {1, "CS", false, "   ( P_DTRXAW.\"CYCLE\" = 'E'   or  P_DTRXAW.\"CYCLE\" = 'S'   ) AND"},
      {2, "B", false, "   ( P_DTRXAW.\"CYCLE\" = 'S' ) AND"},
      {3, "", false, "   ( P_DTRXAW.\"CYCLE\" = 'B' ) AND"},
      {10, "", false, "   ( P_DTRXAW.\"CYCLE\" = 'C' ) AND"},
      {5, "B", false, "    (P_DTRXAW.\"CYCLE\" = '1'  )  AND "},
      {9, "", false, "    (P_DTRXAW.\"CYCLE\" = '5'   )  AND"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllowanceSumCycleCondition(CycleChoice::FromIndex(c.index, "E", c.ticked), c.claims),
              c.expected)
        << c.index;
  }
}

TEST(PayCycles, CasualCondition) {
  // The casual condition keeps only ticked B and S. "1C" adds nothing to E and M, and "SB3D" with
  // index 0 gives M, then B before S.
  EXPECT_EQ(CasualCycleCondition(CycleChoice::FromIndex(4, "E", "1C")),
            (Lines{"   (( CASUAL.\"CYCLE\" = 'E' ) or", "   ( CASUAL.\"CYCLE\" = 'M' ) )"}));
  EXPECT_EQ(CasualCycleCondition(CycleChoice::FromIndex(4, "E", "B")),
            (Lines{"   (( CASUAL.\"CYCLE\" = 'E' ) or", "   ( CASUAL.\"CYCLE\" = 'M' )",
                   "  or ( CASUAL.\"CYCLE\" = 'B' )", "  )"}));
  EXPECT_EQ(CasualCycleCondition(CycleChoice::FromIndex(0, "E", "SB3D")),
            (Lines{"   (( CASUAL.\"CYCLE\" = 'M' )     ", "  or ( CASUAL.\"CYCLE\" = 'B' )",
                   "  or ( CASUAL.\"CYCLE\" = 'S' )", "  )"}));
}

// Thirteen lines: the CASE head, one WHEN for each of the eleven codes in rank order, and the ELSE
// that returns the code itself.
TEST(PayCycles, RankColumn) {
  const Lines lines = RankColumnLines();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.front(), ",CASE cycle ");
  EXPECT_EQ(lines[1], "WHEN 'M' THEN CAST('01' AS SQL_CHAR)   ");
  EXPECT_EQ(lines[11], "WHEN '5' THEN CAST('11' AS SQL_CHAR)   ");
  EXPECT_EQ(lines.back(), "ELSE cycle END As \"STATUS\"  ");
}

// The conditions select the rows their choice names, on a real table.
class PayCycleSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both tables get the same seven cycles for one employee. X matches no code, so it shows what
    // the conditions leave out and what the rank column does with an unknown code.
    for (const char* cycle : {"M", "E", "B", "S", "3", "C", "X"}) {
      db_.Insert("P_HTRX", {{"PERIOD", "202406"}, {"CYCLE", cycle}, {"EMPCODE", "E1"}});
      db_.Insert("CASUAL", {{"PERIOD", "202406"}, {"CYCLE", cycle}, {"EMPCODE", "E1"}});
    }
  }

  // The prefix ends in AND, so the condition lines complete the WHERE clause. The result joins the
  // selected CYCLE values in sorted order, e.g. "BEM" for B, E and M.
  std::string Select(const std::string& table, const Lines& condition,
                     const std::vector<std::string>& extra = {}) {
    db::Query query(db_.Connection(), "q");
    query.sql.Add("SELECT CYCLE FROM " + table + " WHERE PERIOD = '202406' AND ");
    for (const std::string& line : condition) query.sql.Add(line);
    for (const std::string& line : extra) query.sql.Add(line);
    query.sql.Add("ORDER BY CYCLE");
    // P_HTRX and CASUAL are encrypted tables (see PayrollTables.EncryptionFacts), so the query is
    // given the table password before Open.
    query.EnableEncryption("KWELD7384");
    query.Open();
    std::string cycles;
    for (; !query.Eof(); query.Next()) cycles += query.FieldByName("CYCLE").AsText();
    return cycles;
  }

  // gtest builds a new fixture for each test, so each test gets its own database with only the
  // SetUp rows.
  testing::PayrollDatabase db_;
};

TEST_F(PayCycleSelection, MidAndEndWithBonus) {
  const CycleChoice choice = CycleChoice::FromIndex(4, "E", "B");
  EXPECT_EQ(Select("P_HTRX", BuildCycleCondition(choice, CycleConditionTable::kHeader)), "BEM");
  EXPECT_EQ(Select("CASUAL", CasualCycleCondition(choice)), "BEM");
  // Without a ticked B the casual condition drops the B row.
  EXPECT_EQ(Select("CASUAL", CasualCycleCondition(CycleChoice::FromIndex(4, "E"))), "EM");
  // The report condition repeats the PERIOD test that Select already adds, and the rows are the
  // same.
  EXPECT_EQ(Select("P_HTRX", {ReportCycleCondition("202406", choice)}), "BEM");
}

TEST_F(PayCycleSelection, Week3TwiceSelectsTheSameRows) {
  const CycleChoice choice = CycleChoice::FromIndex(7, "E", "3");
  EXPECT_EQ(Select("P_HTRX", BuildCycleCondition(choice, CycleConditionTable::kHeader)), "3");
}

TEST_F(PayCycleSelection, RankOfAnUnknownCodeIsTheCode) {
  db::Query query(db_.Connection(), "q");
  query.sql.Add("SELECT CYCLE");
  for (const std::string& line : RankColumnLines()) query.sql.Add(line);
  query.sql.Add("FROM P_HTRX ORDER BY CYCLE");
  query.EnableEncryption("KWELD7384");
  query.Open();
  std::vector<std::string> ranks;
  for (; !query.Eof(); query.Next()) ranks.push_back(query.FieldByName("STATUS").AsText());
  // Rows come sorted by code text: 3, B, C, E, M, S, X. They rank 09, 04, 05, 02, 01 and 03, and X
  // falls to ELSE and keeps its code.
  EXPECT_EQ(ranks, (std::vector<std::string>{"09", "04", "05", "02", "01", "03", "X"}));
}

}  // namespace
}  // namespace payslip::payroll
