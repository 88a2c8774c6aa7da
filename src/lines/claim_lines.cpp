/*
 * Writes the claim section of a payslip, one claim kind at a time, and builds the MEDICAL key
 * query that lets the allowance writer skip the claims printed here. AddClaimLines binds employee,
 * period and cycles once, then rebinds MEDICAL_CODE and reopens the claim query for each kind.
 * AddClaimLine appends and posts each Z line through the shared line set. ClaimsOfCyclePrint and
 * OpenPrintedClaimKeys must agree with AddClaimLines on which cycles and kinds print, because
 * AddAllowanceLines drops allowance entries on that basis.
 */
#include "lines/claim_lines.h"

#include <array>
#include <utility>

#include "data/dm_report.h"
#include "lines/line_build_state.h"
#include "lines/text_keys.h"
#include "platform/db/query.h"

namespace payslip::lines {
namespace {

// The claim kinds the payslip prints, in printing order, with their headings.
constexpr std::array<std::pair<const char*, const char*>, 4> kKinds = {{
    {"EXPENSES", "EXPENSE CLAIM:"},
    {"ENTER", "ENTERTAINMENT CLAIM:"},
    {"OVERSEA", "BUSINESS TRIP CLAIM"},
    {"AMED", "MEDICAL CLAIM"},
}};

// Each call takes the line set's next suffix, so the counter advances once per heading and once
// per claim. Every line is written under cycle "E" whatever the row's cycle.
void AddClaimLine(LineBuildState& state, const std::string& description, Money amount) {
  PayslipLineSet& lines = state.lines;
  lines.AppendLine("Z" + lines.NextSuffix(), state.TrxText("PERIOD"), "E");
  lines.Field("DESC1").SetText(description);
  lines.Field("AMT1").SetMoney(amount);
  lines.Post();
}

}  // namespace

bool ClaimsOfCyclePrint(const LineBuildOptions& options, std::string_view cycle) {
  // Worked cases: under Mid && End Month, cycle "B" gives false and "m" gives true through
  // SameKey; without it, every cycle gives true.
  return !options.cycles.MidAndEnd() || SameKey(cycle, "M") || SameKey(cycle, "E");
}

void AddClaimLines(LineBuildState& state) {
  // Claims of another transaction row of this payslip (End Month and a claim,
  // bonus or special cycle) already hold Z codes: a reused code would mix their
  // lines under each other's headings.
  state.lines.ContinueSuffixAfter(state.lines.LastNumberOf('Z'));
  db::Query& claims = state.dm.AdsQueryClaim;
  const std::string cycle = state.TrxText("CYCLE");
  const bool midAndEnd = state.options.cycles.MidAndEnd();
  // Closed before the parameters are rebound; each kind below reopens the query with its own code.
  claims.Close();
  claims.ParamByName("EMPCODE").SetText(state.TrxText("EMPCODE"));
  claims.ParamByName("PERIOD").SetText(state.TrxText("PERIOD"));
  // Under Mid && End Month both parameters differ, so the one E-row pass lists the claims of both
  // cycles; otherwise both carry the row's own cycle.
  claims.ParamByName("CYCLE1").SetText(midAndEnd ? "M" : cycle);
  claims.ParamByName("CYCLE2").SetText(midAndEnd ? "E" : cycle);
  for (const auto& [code, heading] : kKinds) {
    claims.ParamByName("MEDICAL_CODE").SetText(code);
    claims.Open();
    // A kind with no claims prints nothing, not even its heading; the heading line carries a zero
    // amount.
    if (!claims.IsEmpty()) {
      AddClaimLine(state, heading, Money());
      for (; !claims.Eof(); claims.Next()) {
        // The leading space indents each remark under its heading.
        AddClaimLine(state, " " + claims.FieldByName("REMARK").AsText(),
                     claims.FieldByName("EMPLOYER_AMOUNT").AsMoney());
      }
    }
    claims.Close();
  }
}

void OpenPrintedClaimKeys(db::Query& medical) {
  std::string kinds;
  for (const auto& kind : kKinds)
    kinds += (kinds.empty() ? "'" : ",'") + std::string(kind.first) + "'";
  medical.Close();
  medical.sql.Clear();
  medical.sql.Add("SELECT EMPCODE,PERIOD_TO_TRANSFER,CYCLE,ALLW_DED_CODE  ");
  medical.sql.Add("FROM MEDICAL");
  medical.sql.Add("WHERE TRANSFER_TO_PAYROLL=True AND MEDICAL_CODE IN (" + kinds + ")");
  // The index order matches the four-part FindKey {employee, period, cycle, code} in
  // AddAllowanceLines.
  medical.SetIndexFieldNames("EMPCODE;PERIOD_TO_TRANSFER;CYCLE;ALLW_DED_CODE");
  medical.Open();
}

}  // namespace payslip::lines
