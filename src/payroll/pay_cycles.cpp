/*
 * Maps pay cycle codes to STATUS ranks, payslip label prefixes and pay-period radio items, and
 * turns a CycleChoice into SQL text that filters P_HTRX, P_DTRXAW and CASUAL rows by CYCLE.
 * PayCycleCodes is the rank-ordered code table, while kCaptions and kCycleTexts follow radio-item
 * order. Each condition builder reads the choice's cycle text or effective index plus its ticked
 * codes. It returns text for the caller to splice into a statement, and no state is shared beyond
 * the constant tables.
 */
#include "payroll/pay_cycles.h"

#include <array>

namespace payslip::payroll {
namespace {

// Both arrays are indexed by radio item and pair by position: index 4 is "Mid && End Month" with
// "M,E", and index 7 is "Week3" with "3". The claim captions must stay exact because
// ReportCycleCondition compares against them.
constexpr std::array<std::string_view, 12> kCaptions = {
    "Mid Month", "End Month", "Special Period", "Bonus Period ", "Mid && End Month", "Week1",
    "Week2",     "Week3",     "Week4",          "Week5",         "Claim1",           "Claim2"};
constexpr std::array<std::string_view, 12> kCycleTexts = {"M", "E", "S", "B", "M,E", "1",
                                                          "2", "3", "4", "5", "C",   "D"};

std::string Code(char code) { return std::string(1, code); }

}  // namespace

const std::vector<PayCycleCode>& PayCycleCodes() {
  // Built once on first call. The order sets the ranks 01 … 11 and the WHEN order of
  // RankColumnLines, and it puts the claims before the weeks, unlike the radio order.
  static const std::vector<PayCycleCode> codes = {
      {'M', "Mid Month", "01", "MID-"},      {'E', "End Month", "02", "END-"},
      {'S', "Special Period", "03", "SPE-"}, {'B', "Bonus Period ", "04", "BONUS-"},
      {'C', "Claim1", "05", "SPE1-"},        {'D', "Claim2", "06", "SPE2-"},
      {'1', "Week1", "07", "WK1-"},          {'2', "Week2", "08", "WK2-"},
      {'3', "Week3", "09", "WK3-"},          {'4', "Week4", "10", "WK4-"},
      {'5', "Week5", "11", "WK5-"},
  };
  return codes;
}

std::string CycleRank(std::string_view cycle) {
  // Only a one-character text can match, so "M,E" or an unknown code comes back unchanged: "3"
  // gives "09", and "X" gives "X".
  if (cycle.size() == 1) {
    for (const PayCycleCode& code : PayCycleCodes()) {
      if (code.code == cycle[0]) return std::string(code.rank);
    }
  }
  return std::string(cycle);
}

std::string PeriodLabelPrefix(std::string_view cycleText) {
  if (cycleText == "M,E") return "M&E-";
  if (cycleText.size() == 1) {
    for (const PayCycleCode& code : PayCycleCodes()) {
      if (code.code == cycleText[0]) return std::string(code.labelPrefix);
    }
  }
  return {};
}

// Index -1 (no pick) or any index above 11 gives "", which matches neither claim test.
std::string CycleCaption(int index) {
  return index >= 0 && index < static_cast<int>(kCaptions.size()) ? std::string(kCaptions[index])
                                                                  : std::string();
}

std::string CycleTextOfIndex(int index, std::string_view defaultCycle) {
  return index >= 0 && index < static_cast<int>(kCycleTexts.size())
             ? std::string(kCycleTexts[index])
             : std::string(defaultCycle);
}

CycleChoice CycleChoice::FromIndex(int index, std::string_view defaultCycle, std::string ticked) {
  return {index, CycleTextOfIndex(index, defaultCycle), std::move(ticked)};
}

int CycleChoice::EffectiveIndex() const {
  // A valid radio index wins even if cycleText disagrees with it. Otherwise the text is looked up
  // by position: "M,E" gives 4, "C" gives 10, and an unknown text gives -1.
  if (radioIndex >= 0 && radioIndex < static_cast<int>(kCycleTexts.size())) return radioIndex;
  for (int i = 0; i < static_cast<int>(kCycleTexts.size()); ++i) {
    if (kCycleTexts[i] == cycleText) return i;
  }
  return -1;
}

std::vector<std::string> BuildCycleCondition(const CycleChoice& choice, CycleConditionTable table) {
  const std::string alias = table == CycleConditionTable::kAllowance ? "P_DTRXAW" : "P_HTRX";
  const std::string column = alias + ".\"CYCLE\"";
  std::vector<std::string> lines;
  // Each opening leaves one parenthesis open for the closing line. For example, text "3" with
  // ticked "B" gives the '3' test, then an "or" test for 'B', then "  )".
  if (choice.MidAndEnd()) {
    switch (table) {
      case CycleConditionTable::kHeader:
        lines = {"   (( " + column + " = 'E' ) or", "   ( " + column + " = 'M' )"};
        break;
      case CycleConditionTable::kAllowance:
        lines = {"   (( " + column + " = 'E' ) or", "    ( " + column + " = 'M' )"};
        break;
      case CycleConditionTable::kRunHeader:
        lines = {"   ( ( " + column + " = 'E' ) or", "     ( " + column + " = 'M' )"};
        break;
    }
  } else {
    const char* opening = table == CycleConditionTable::kAllowance ? "   ( ( " : "   (( ";
    lines.push_back(opening + column + " = '" + choice.cycleText + "' )     ");
  }
  // Codes follow the order of the ticked string, week codes included, and a code listed twice
  // gives two lines.
  for (char code : choice.ticked) {
    lines.push_back("  or ( " + column + " = '" + Code(code) + "' )");
  }
  lines.push_back("  )");
  return lines;
}

std::string ReportCycleCondition(std::string_view period, const CycleChoice& choice) {
  std::string condition = "  PERIOD ='" + std::string(period) + "'  AND ";
  // Claim and week items return early with one closed test and ignore every ticked box. Weeks map
  // by offset: index 7 gives '1' + 7 - 5 = '3'.
  const int index = choice.EffectiveIndex();
  const std::string caption = CycleCaption(index);
  if (caption == "Claim1") return condition + "    (P_HTRX.\"CYCLE\" = 'C'  )   ";
  if (caption == "Claim2") return condition + "    (P_HTRX.\"CYCLE\" = 'D'  )   ";
  if (index >= kCycleWeek1 && index <= kCycleWeek1 + 4) {
    const std::string week = Code(static_cast<char>('1' + index - kCycleWeek1));
    return condition + "    (P_HTRX.\"CYCLE\" = '" + week + (week == "5" ? "'   )  " : "'  )   ");
  }
  static constexpr std::array<std::string_view, 4> kCodes = {"M", "E", "S", "B"};
  if (index == kCycleMidAndEnd) {
    condition += "   ( (P_HTRX.\"CYCLE\" = 'M'  OR P_HTRX.\"CYCLE\" = 'E')  ";
  } else if (index >= 0 && index < 4) {
    condition += "   ( P_HTRX.\"CYCLE\" = '" + std::string(kCodes[index]) + "'";
  } else {
    // No item and an unknown cycle text: the text itself is the code.
    condition += "   ( P_HTRX.\"CYCLE\" = '" + choice.cycleText + "'";
  }
  // Boxes are added in the fixed order C, D, B, S, whatever the order of the ticked string; week
  // boxes play no part.
  if (choice.Ticked('C')) condition += " or  P_HTRX.\"CYCLE\" = 'C'  ";
  if (choice.Ticked('D')) condition += " or  P_HTRX.\"CYCLE\" = 'D'  ";
  if (choice.Ticked('B')) condition += " or  P_HTRX.\"CYCLE\" = 'B'  ";
  if (choice.Ticked('S')) condition += " or  P_HTRX.\"CYCLE\" = 'S' ";
  return condition + "  ) ";
}

std::string AllowanceSumCycleCondition(const CycleChoice& choice, bool claimBoxesSupplied) {
  const int index = choice.EffectiveIndex();
  if (index >= kCycleWeek1 && index <= kCycleWeek1 + 4) {
    const std::string week = Code(static_cast<char>('1' + index - kCycleWeek1));
    return "    (P_DTRXAW.\"CYCLE\" = '" + week + (week == "5" ? "'   )  AND" : "'  )  AND ");
  }
  const std::string cycle = choice.cycleText;
  // This branch is chosen by cycle text, not index: a special, bonus or claim cycle returns its
  // single test and ignores every ticked box.
  if (cycle == "S" || cycle == "B" || cycle == "C" || cycle == "D") {
    return "   ( P_DTRXAW.\"CYCLE\" = '" + cycle + "' ) AND";
  }
  std::string condition = choice.MidAndEnd()
                              ? " ( P_DTRXAW.\"CYCLE\" = 'E'  or    P_DTRXAW.\"CYCLE\" = 'M'  "
                              : "   ( P_DTRXAW.\"CYCLE\" = '" + cycle + "'  ";
  // Claim boxes count only when the caller supplies them, while bonus and special boxes always
  // count.
  if (claimBoxesSupplied && choice.Ticked('C')) condition += " or  P_DTRXAW.\"CYCLE\" = 'C'  ";
  if (claimBoxesSupplied && choice.Ticked('D')) condition += " or  P_DTRXAW.\"CYCLE\" = 'D'  ";
  if (choice.Ticked('B')) condition += " or  P_DTRXAW.\"CYCLE\" = 'B'  ";
  if (choice.Ticked('S')) condition += " or  P_DTRXAW.\"CYCLE\" = 'S' ";
  return condition + "  ) AND";
}

std::vector<std::string> CasualCycleCondition(const CycleChoice& choice) {
  const bool extra = choice.Ticked('B') || choice.Ticked('S');
  // With mid-and-end and neither extra box, the second line closes the outer parenthesis itself,
  // so no closing line follows.
  if (choice.MidAndEnd() && !extra) {
    return {"   (( CASUAL.\"CYCLE\" = 'E' ) or", "   ( CASUAL.\"CYCLE\" = 'M' ) )"};
  }
  // Under "Mid && End Month" a ticked Bonus or Special box still adds its casual
  // payments, inside the same parentheses.
  std::vector<std::string> lines;
  if (choice.MidAndEnd()) {
    lines = {"   (( CASUAL.\"CYCLE\" = 'E' ) or", "   ( CASUAL.\"CYCLE\" = 'M' )"};
  } else {
    lines = {"   (( CASUAL.\"CYCLE\" = '" + choice.cycleText + "' )     "};
  }
  if (choice.Ticked('B')) lines.push_back("  or ( CASUAL.\"CYCLE\" = 'B' )");
  if (choice.Ticked('S')) lines.push_back("  or ( CASUAL.\"CYCLE\" = 'S' )");
  lines.push_back("  )");
  return lines;
}

// The lines form a CASE for a select list, hence the leading comma. There is one WHEN per code in
// table order, such as 'M' to '01', and ELSE keeps the stored cycle, so an unknown code ranks as
// itself, as in CycleRank.
std::vector<std::string> RankColumnLines() {
  std::vector<std::string> lines = {",CASE cycle "};
  for (const PayCycleCode& code : PayCycleCodes()) {
    lines.push_back("WHEN '" + Code(code.code) + "' THEN CAST('" + std::string(code.rank) +
                    "' AS SQL_CHAR)   ");
  }
  lines.push_back("ELSE cycle END As \"STATUS\"  ");
  return lines;
}

}  // namespace payslip::payroll
