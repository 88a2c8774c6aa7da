/*
 * Writes the attendance parts of one employee's transaction row into the payslip line set held by
 * LineBuildState. Earnings writers append one line per non-zero detail row, named F, G or H plus
 * the next suffix after ResetSuffix. Overtime lines of the same description and rate merge, and
 * profile OTLIMIT writes a single F99 total instead. Deduction writers put each non-zero detail on
 * the first free deduction side and return the sum placed. Setup tables are positioned by FindKey
 * for each detail before its line is written, so type flags come from the matching setup row.
 */
#include "lines/attendance_lines.h"

#include <array>

#include "data/dm_report.h"
#include "lines/line_build_state.h"
#include "lines/line_formats.h"
#include "platform/db/query.h"
#include "util/text.h"

namespace payslip::lines {
namespace {

// FindKey below searches by user, period, employee and description, which relies on the
// description order AddOvertimeLines sets before calling.
void AddOvertimeLine(LineBuildState& state, const std::string& description, Money amount,
                     Money rate, Money hours) {
  PayslipLineSet& lines = state.lines;
  db::Query& data = lines.Data();
  const std::string period = state.TrxText("PERIOD");
  // The same kind of overtime at the same rate shares one line.
  const bool merge = data.FindKey({lines.UserId(), period, lines.Employee(), description}) &&
                     util::TrimLeftSpaces(data.FieldByName("RATE1").AsText()) == Fixed2(rate);
  // A merged line also takes a fresh suffix, so its PRTLINE moves to the latest F number.
  const std::string prtline = "F" + lines.NextSuffix();
  if (merge) {
    lines.Edit();
    lines.Field("PRTLINE").SetText(prtline);
    lines.AddAmount("AMT1", amount);
    // Merged hours are the new hours plus those already on the line, e.g. 2 plus 3.5 gives 5.5.
    hours += TextNumber(lines.Field("HOURS").AsText());
  } else {
    lines.AppendLine(prtline, period, "E");
    lines.Field("AMT1").SetMoney(amount);
  }
  lines.Field("PERIOD").SetText(period);
  lines.Field("CYCLE").SetText("E");
  lines.Field("EMP_NO").SetText(lines.Employee());
  lines.Field("RATE1").SetText(Fixed62(rate));
  lines.Field("DESC1").SetText(description);
  // IS_FUND is read from the overtime setup row the caller located for this detail's OTTYPE.
  lines.Field("TYPE1").SetText(state.dm.TableCoOT.FieldByName("IS_FUND").AsText());
  lines.Field("HOURS").SetText(Fixed62(hours));
  lines.Field("IS_OT").SetText("T");
  lines.Post();
}

void AddOvertimeTotalLine(LineBuildState& state, Money amount) {
  PayslipLineSet& lines = state.lines;
  const std::string period = state.TrxText("PERIOD");
  // One F99 line per employee and period, found by the total-overtime label; a second call adds to
  // its AMT1.
  if (lines.Data().FindKey({lines.UserId(), period, lines.Employee(), state.labels.totalOt})) {
    lines.Edit();
  } else {
    lines.AppendLine("F99", period, "E");
    lines.Field("DESC1").SetText(state.labels.totalOt);
    lines.Field("TYPE1").SetText(state.dm.TableCoOT.FieldByName("IS_FUND").AsText());
  }
  lines.AddAmount("AMT1", amount);
  lines.Post();
}

// Takes the first free deductions side for one attendance deduction.
void PlaceAttendanceDeduction(LineBuildState& state, const std::string& description, Money amount,
                              Money count) {
  PayslipLineSet& lines = state.lines;
  lines.OpenDeductionSide(Placement::kFirstFree, description, state.TrxText("PERIOD"), "E");
  lines.Field("DESC2").SetText(description);
  // NplTypeFlag gives "O" or "A"; the LATENESS label is not in its list, so it gets "A".
  lines.Field("TYPE2").SetText(NplTypeFlag(description));
  lines.Field("AMT2").SetMoney(amount);
  // RATE2 carries the detail's FREQUENCY count at two decimals.
  lines.Field("RATE2").SetText(Fixed2(count));
  lines.Post();
}

template <typename Describe>
Money AddAttendanceDeductions(LineBuildState& state, db::Table& details, Describe describe) {
  state.lines.ResetSuffix();
  Money placed;
  for (details.First(); !details.Eof(); details.Next()) {
    const Money amount = details.FieldByName("AMOUNT").AsMoney();
    // Zero-amount rows are skipped, so the returned sum counts only placed lines.
    if (amount.IsZero()) continue;
    placed += amount;
    PlaceAttendanceDeduction(state, describe(details), amount,
                             details.FieldByName("FREQUENCY").AsMoney());
  }
  return placed;
}

}  // namespace

void AddOvertimeLines(LineBuildState& state) {
  state.lines.ResetSuffix();
  db::Query& data = state.lines.Data();
  // The line data's index order is saved and restored at the end, so the caller keeps its order
  // while the merge lookups use description order.
  const std::string order = data.IndexFieldNames();
  data.SetIndexFieldNames(kDescriptionOrder);
  db::Table& details = state.dm.TableDTrxOT;
  db::Table& setup = state.dm.TableCoOT;
  if (state.options.clientProfile2 == "OTLIMIT") {
    Money total;
    for (details.First(); !details.Eof(); details.Next()) {
      total += details.FieldByName("OTAMT").AsMoney();
    }
    const Money header = state.TrxMoney("OTAMT");
    // A differing header replaces the sum, so the total always equals the header's OTAMT: details
    // 120 + 80 with a header of 150 give an F99 of 150.
    if (header != total) total = header;
    // Only a positive total writes the F99 line.
    if (total > Money()) AddOvertimeTotalLine(state, total);
  } else {
    for (details.First(); !details.Eof(); details.Next()) {
      // The setup row is located before the zero check, so AddOvertimeLine reads this OTTYPE's
      // IS_FUND.
      setup.FindKey({state.payrollYear, details.FieldByName("OTTYPE").RawValue()});
      const Money amount = details.FieldByName("OTAMT").AsMoney();
      if (amount.IsZero()) continue;
      AddOvertimeLine(state, details.FieldByName("OT_DESC").AsText(), amount,
                      details.FieldByName("OTRATE").AsMoney(),
                      details.FieldByName("OTHRS").AsMoney());
    }
  }
  data.SetIndexFieldNames(order);
}

void AddShiftLines(LineBuildState& state) {
  PayslipLineSet& lines = state.lines;
  lines.ResetSuffix();
  db::Table& details = state.dm.TableDtrxSF;
  db::Table& setup = state.dm.TableCoShf;
  for (details.First(); !details.Eof(); details.Next()) {
    // Positions the shift setup on this SHIFT_STATUS for the TYPE1 flag.
    setup.FindKey({state.payrollYear, details.FieldByName("SHIFT_STATUS").RawValue()});
    const Money amount = details.FieldByName("SHIFTAMT").AsMoney();
    if (amount.IsZero()) continue;
    // Each non-zero shift detail gets its own G line; shift lines are never merged.
    lines.AppendLine("G" + lines.NextSuffix(), state.TrxText("PERIOD"), "E");
    lines.Field("DAYS").SetText(Fixed62(details.FieldByName("SHIFT_NO").AsMoney()));
    lines.Field("DESC1").SetText(details.FieldByName("SHIFT_DESC").AsText());
    lines.Field("RATE1").SetText(Fixed62(details.FieldByName("SHIFT_RATE").AsMoney()));
    lines.Field("TYPE1").SetText(setup.FieldByName("IS_FUND").AsText());
    lines.Field("AMT1").SetMoney(amount);
    lines.Post();
  }
}

void AddRestDayLines(LineBuildState& state) {
  PayslipLineSet& lines = state.lines;
  lines.ResetSuffix();
  db::Table& details = state.dm.TableDtrxRestDay;
  db::Table& kinds = state.dm.AdsTableRDSETUP;
  for (details.First(); !details.Eof(); details.Next()) {
    const Money amount = details.FieldByName("AMOUNT").AsMoney();
    if (amount.IsZero()) continue;
    const std::string type = details.FieldByName("RESTDAY_TYPE").AsText();
    std::string description = type;
    // Without the rest-day setup open, the description is the type and the fund is the company
    // setup's RESTDAY_FUND.
    std::string fund = state.dm.TableCoSetup1.FieldByName("RESTDAY_FUND").AsText();
    if (kinds.Active()) {
      // Keyed by the period's year and the type; on a miss, both description and fund take the
      // type.
      const bool found = kinds.FindKey({state.TrxText("PERIOD").substr(0, 4), type});
      description = found ? kinds.FieldByName("RD_DESC").AsText() : type;
      fund = found ? kinds.FieldByName("RESTDAY_FUND").AsText() : type;
    }
    lines.AppendLine("H" + lines.NextSuffix(), state.TrxText("PERIOD"), "E");
    lines.Field("DAYS").SetText(Fixed62(details.FieldByName("FREQUENCY").AsMoney()));
    lines.Field("DESC1").SetText(description);
    lines.Field("RATE1").SetText(Fixed62(details.FieldByName("RATE").AsMoney()));
    lines.Field("TYPE1").SetText(fund);
    lines.Field("AMT1").SetMoney(amount);
    lines.Post();
  }
}

Money AddUnpaidDayLines(LineBuildState& state) {
  return AddAttendanceDeductions(state, state.dm.TableDTrxNPLDay, [](db::DataSet& row) {
    return row.FieldByName("NPL_DAY_TYPE").AsText();
  });
}

Money AddUnpaidHourLines(LineBuildState& state) {
  const bool lateness = state.options.clientProfile2 == "LATENESS";
  return AddAttendanceDeductions(state, state.dm.TableDtrxNPLHour,
                                 [lateness](db::DataSet& row) -> std::string {
                                   // Under profile LATENESS every hour detail gets this fixed
                                   // label instead of its type.
                                   if (lateness) return "Latesness/Undertime";
                                   return row.FieldByName("NPL_HOUR_TYPE").AsText();
                                 });
}

Money AddAbsenceLines(LineBuildState& state) {
  return AddAttendanceDeductions(state, state.dm.TableDtrxAbsent, [](db::DataSet& row) {
    return row.FieldByName("ABSENT_TYPE").AsText();
  });
}

// Exact, case-sensitive match against the nine ordinary types; "NPL Hr-N" is not among them and
// gives "A".
std::string NplTypeFlag(std::string_view type) {
  static constexpr std::array<std::string_view, 9> kOrdinary = {
      "NPL Day-C", "NPL Day-N", "NPL Day-C#", "NPL Day-N#", "NPL Hr-C",
      "Absent-C",  "Absent-N",  "Absent-C#",  "Absent-N#"};
  for (std::string_view ordinary : kOrdinary) {
    if (type == ordinary) return "O";
  }
  return "A";
}

}  // namespace payslip::lines
