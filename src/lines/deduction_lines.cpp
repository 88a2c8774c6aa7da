/*
 * Fills the deductions side of the payslip lines. Entries are read from the deduction query into
 * state while a row is current and are placed when the employee closes, with the setup rows of
 * TableALW supplying description, CPF type and benefit flag. PlaceDeduction is the shared sink.
 * The mid-month advance and the employee CPF of a dropped basic line pass through it with the
 * benefit flag cleared for that call and restored afterwards. Foreign-currency deductions write
 * their own lines, putting the amount in AMT2 or drate1 by currency.
 */
#include "lines/deduction_lines.h"

#include <array>

#include "data/dm_report.h"
#include "lines/line_build_state.h"
#include "lines/text_keys.h"
#include "platform/db/query.h"

namespace payslip::lines {

bool IsFundCode(std::string_view code) {
  static constexpr std::array<std::string_view, 4> kFunds = {"CDAC", "MOSQ", "EUCF", "SINDA"};
  for (std::string_view fund : kFunds) {
    // The match uses SameKey, so it follows SameKey's rule rather than exact byte equality.
    if (SameKey(code, fund)) return true;
  }
  return false;
}

void PlaceDeduction(LineBuildState& state, bool own, const std::string& description, Money amount,
                    const std::string& type) {
  PayslipLineSet& lines = state.lines;
  // A merged placement reuses a line with the same description, so repeated fund deductions
  // collect on one line.
  lines.OpenDeductionSide(own ? Placement::kFirstFree : Placement::kMergeByDescription, description,
                          state.period, "E");
  lines.Field("DESC2").SetText(description);
  lines.Field("TYPE2").SetText(type);
  // Reads state.setupIsBenefit as the caller left it, so callers must set or clear that flag
  // before the call.
  if (description != "Mid Month Advance" && state.setupIsBenefit && lines.HasColumn("AMT8")) {
    lines.AddAmount("AMT8", amount);
  }
  // AddAmount accumulates, so a merged line ends up holding the sum of its deductions.
  lines.AddAmount("AMT2", amount);
  lines.Post();
}

void ReadDeductionEntries(LineBuildState& state) {
  db::Query& deductions = state.dm.AdsQueryDEDUCT;
  // Cleared first so that no entry of the previous employee is placed again.
  state.deductions.clear();
  for (deductions.First(); !deductions.Eof(); deductions.Next()) {
    state.deductions.push_back({deductions.FieldByName("ALLW_DED_CODE").AsText(),
                                deductions.FieldByName("AMOUNT").AsMoney()});
  }
}

void AddDeductionLines(LineBuildState& state) {
  db::Table& setup = state.dm.TableALW;
  // Each employee's deduction lines count their suffixes from the start again.
  state.lines.ResetSuffix();
  for (const LineBuildState::DeductionEntry& entry : state.deductions) {
    const std::string& code = entry.code;
    std::string description = "N/A";
    // Key {code, payrollYear}; when no setup row is found, the description stays "N/A".
    if (setup.FindKey({code, state.payrollYear})) {
      state.setupIsBenefit = setup.FieldByName("IS_ABSENT").AsText() == "X";
      if (state.setupIsBenefit && state.options.excludeBenefits) continue;
      description = setup.FieldByName("DESC").AsText();
      state.deductionType = setup.FieldByName("IS_FUND").AsText();
      const std::string group = setup.FieldByName("groupcode").AsText();
      // A group code redirects description, type and benefit flag to the group's own setup row. If
      // that row is missing, the code's own values stay.
      if (!group.empty() && setup.FindKey({group, state.payrollYear})) {
        description = setup.FieldByName("DESC").AsText();
        state.deductionType = setup.FieldByName("IS_FUND").AsText();
        state.setupIsBenefit = setup.FieldByName("IS_ABSENT").AsText() == "X";
      }
    }
    // Non-fund codes each take a free side; fund codes share a line by description.
    PlaceDeduction(state, !IsFundCode(code), description, entry.amount, state.deductionType);
  }
}

void AddMidMonthAdvance(LineBuildState& state) {
  // Runs only on the M row, and only when both options hold.
  if (!state.options.cycles.MidAndEnd() || !state.options.printMidMonthAdvance ||
      !SameKey(state.TrxText("CYCLE"), "M")) {
    return;
  }
  db::Table& headers = state.dm.TableHTRX;
  if (!headers.FindKey({state.TrxText("EMPCODE"), state.TrxText("PERIOD"), std::string("M")})) {
    return;
  }
  // Not a setup code: no CPF type and no benefit total.
  const bool benefit = std::exchange(state.setupIsBenefit, false);
  // The nett wage is negated: an M nett wage of 1200 prints as -1200.
  PlaceDeduction(state, true, "Mid Month Advance", -headers.FieldByName("NETT_WAGE").AsMoney(), "");
  state.setupIsBenefit = benefit;
}

void AddForeignDeductionLines(LineBuildState& state) {
  if (!SameKey(state.TrxText("CYCLE"), "E")) return;
  db::Query& items = state.dm.AdsTablePDTRXF;
  if (!items.Active()) items.Open();
  db::Table& setup = state.dm.TableALW;
  PayslipLineSet& lines = state.lines;
  const std::string& employee = lines.Employee();
  const bool homeCurrency = state.TrxText("FCURR_CODE") == "SGD";
  if (!items.FindKey({employee})) return;
  for (; !items.Eof() && SameKey(items.FieldByName("EMP_NO").AsText(), employee); items.Next()) {
    const Money amount = items.FieldByName("AMOUNT").AsMoney();
    // Positive amounts are left to AddForeignAllowanceLines, which in turn skips negative ones.
    if (amount > Money()) continue;
    std::string description = items.FieldByName("ALLOWANCE").AsText();
    if (setup.FindKey({description, state.payrollYear})) {
      description = setup.FieldByName("DESC").AsText();
      state.deductionType = setup.FieldByName("IS_FUND").AsText();
    }
    // The walk of the deductions sides moves the line set, not the items.
    lines.OpenDeductionSide(Placement::kFirstFree, description, state.TrxText("PERIOD"),
                            state.TrxText("CYCLE"));
    lines.Field("DESC2").SetText(description);
    lines.Field("TYPE2").SetText(state.deductionType);
    // In SGD the amount goes to drate1 and AMT2 stays zero; in any other currency it goes to AMT2.
    lines.Field("AMT2").SetMoney(homeCurrency ? Money() : amount);
    lines.Field("drate1").SetMoney(homeCurrency ? amount : Money());
    lines.Post();
  }
}

void DropEmptyBasicLine(LineBuildState& state) {
  if (state.options.printBasicSalaries) return;
  PayslipLineSet& lines = state.lines;
  // FindLine below searches in the working order set here.
  lines.UseWorkingOrder();
  // Only an existing A00 whose basic amount is zero is dropped.
  if (!lines.FindLine("A00") || !lines.Field("AMT1").AsMoney().IsZero()) return;
  // The CPF amount and description are read before DeleteLine removes the line they are on.
  const Money employeeCpf = lines.Field("AMT2").AsMoney();
  const std::string description = lines.Field("DESC2").AsText();
  lines.DeleteLine();
  if (employeeCpf.IsZero()) return;
  const bool benefit = std::exchange(state.setupIsBenefit, false);
  // Placed on a free deductions side of its own, with an empty type and the benefit total skipped.
  PlaceDeduction(state, true, description, employeeCpf, "");
  state.setupIsBenefit = benefit;
}

}  // namespace payslip::lines
