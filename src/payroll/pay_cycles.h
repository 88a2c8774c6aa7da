#pragma once

#include <string>
#include <string_view>
#include <vector>

// Pay cycle codes and the SQL fragments that select transactions by cycle. Every
// statement that filters by cycle takes its condition from here, so that the line
// build, the report, the bank split and the casual payments agree.
namespace payslip::payroll {

// One pay cycle code of the CYCLE column.
struct PayCycleCode {
  char code;
  std::string_view meaning;      // dialog wording ("Mid Month", "Week3")
  std::string_view rank;         // the STATUS rank, "01" … "11"
  std::string_view labelPrefix;  // period label prefix on the payslip ("MID-")
};

// The codes M, E, S, B, C, D, 1 … 5 in rank order.
const std::vector<PayCycleCode>& PayCycleCodes();

// The rank of a stored cycle code; a code not in the table is its own rank ("X" -> "X").
std::string CycleRank(std::string_view cycle);

// Period label prefix of a cycle text: "M,E" gives "M&E-"; an unknown text gives "".
std::string PeriodLabelPrefix(std::string_view cycleText);

// Items of the pay-period radio group.
inline constexpr int kCycleMidMonth = 0;
inline constexpr int kCycleEndMonth = 1;
inline constexpr int kCycleSpecial = 2;
inline constexpr int kCycleBonus = 3;
inline constexpr int kCycleMidAndEnd = 4;
inline constexpr int kCycleWeek1 = 5;  // … kCycleWeek1 + 4 is Week5
inline constexpr int kCycleClaim1 = 10;
inline constexpr int kCycleClaim2 = 11;

// Caption of the radio group's item `index` ("Mid && End Month"); "" outside 0 … 11.
std::string CycleCaption(int index);
// Cycle text of item `index` ("M", "M,E", "3", "C"); `defaultCycle` (the call's
// cycle code) when no item is picked (index outside 0 … 11).
std::string CycleTextOfIndex(int index, std::string_view defaultCycle);

// The cycle choice of the payslip dialog: the radio group's item, its cycle text
// and the codes of the ticked extra-cycle boxes ('1' … '5', 'B', 'S', 'C', 'D').
struct CycleChoice {
  int radioIndex = -1;
  std::string cycleText = "E";
  std::string ticked;

  // A choice by radio item, with the call's default cycle for "no pick".
  static CycleChoice FromIndex(int index, std::string_view defaultCycle, std::string ticked = {});

  bool MidAndEnd() const { return cycleText == "M,E"; }
  bool Ticked(char code) const { return ticked.find(code) != std::string::npos; }
  // The radio item, derived from the cycle text when none was picked.
  int EffectiveIndex() const;
};

// Tables a build condition is written for.
enum class CycleConditionTable {
  kHeader,     // P_HTRX, as the line build writes it
  kAllowance,  // P_DTRXAW, as the line build writes it
  kRunHeader,  // P_HTRX, as the preview and e-payslip runs write it
};

// Build condition: opening, one "or" line per ticked box, closing "  )".
std::vector<std::string> BuildCycleCondition(const CycleChoice& choice, CycleConditionTable table);

// Report condition on P_HTRX: "  PERIOD ='" + period + "'  AND " + the cycle test of
// the radio group's caption (Claim1, Claim2, Week1 … 5) or else its index; week boxes
// play no part.
std::string ReportCycleCondition(std::string_view period, const CycleChoice& choice);

// Allowance-sum condition on P_DTRXAW, ending in "AND". The claim boxes count only
// when `claimBoxesSupplied`.
std::string AllowanceSumCycleCondition(const CycleChoice& choice, bool claimBoxesSupplied);

// Casual condition on CASUAL; only the Bonus and Special boxes play a part.
std::vector<std::string> CasualCycleCondition(const CycleChoice& choice);

// The STATUS rank column, one line per piece, starting with ",CASE cycle ".
std::vector<std::string> RankColumnLines();

}  // namespace payslip::payroll
