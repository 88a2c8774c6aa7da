// Medical summaries of the group footer: the medical entitlement table (claim
// codes 1 to 3) and the medical pay code row of client profile ULMSTEDER.

#include "data/table_access.h"
#include "platform/db/connection.h"
#include "platform/report/report_error.h"
#include "report/amount_field_rules.h"
#include "report/form_payslip.h"
#include "report/handler_support.h"
#include "report/medical_rules.h"
#include "util/calendar.h"
#include "util/number_format.h"
#include "util/text.h"

namespace payslip::slip {
namespace {

// The year and month of a period "YYYYMM"; 0 for what is not a number.
int PeriodPart(const std::string& period, std::size_t from, std::size_t length) {
  // Reads up to `length` digits starting at `from`, stopping at the end of the text. For example,
  // "202403" gives 2024 for (0, 4) and 3 for (4, 2), while "2024" gives 0 for the month.
  int value = 0;
  for (std::size_t i = from; i < from + length && i < period.size(); ++i) {
    if (period[i] < '0' || period[i] > '9') return 0;
    value = value * 10 + (period[i] - '0');
  }
  return value;
}

// A date field of `dataSet`, nothing when null.
std::optional<Date> DateOf(db::DataSet& dataSet, const char* field) {
  db::Field& value = dataSet.FieldByName(field);
  return value.IsNull() ? std::nullopt : value.AsDate();
}

}  // namespace

// Leaves TableLvset on the leave year whose START_DATE to END_DATE range holds the first day of
// the period's month. ServiceFactor reads CUT_OFF_DATE from whichever row is current, so this must
// run before it.
void TFormPayslip::PositionLeaveYear(const std::string& period) {
  OpenWithTablePassword(TableLvset);
  const int year = PeriodPart(period, 0, 4);
  const int month = PeriodPart(period, 4, 2);
  // A month outside 1 to 12 returns before any scan, leaving the cursor where opening left it.
  if (month < 1 || month > 12) return;
  // Arguments run month, year, day: period "202403" gives 1 March 2024.
  const Date first = util::DateOfParts(month, year, 1);
  for (TableLvset.First(); !TableLvset.Eof(); TableLvset.Next()) {
    const std::optional<Date> start = DateOf(TableLvset, "START_DATE");
    const std::optional<Date> end = DateOf(TableLvset, "END_DATE");
    // Rows missing either date never match.
    if (start && end && *start <= first && first <= *end) return;
  }
  // None matches: the last leave year.
  TableLvset.Last();
}

double TFormPayslip::ServiceFactor(const std::string& period, ServiceBasis basis, bool yearOnly) {
  ServiceFacts facts;
  // An employee without a hired date counts from the calendar's day zero.
  facts.hired = RowDate("HIRED_DATE").value_or(util::DateOfParts(12, 1899, 30));
  facts.terminated = RowDate("TERMINATION_DATE");
  // With the leave-year table closed or empty, the cut-off is 0, and ServiceFactor then counts the
  // hire month in full.
  facts.cutOff = TableLvset.Active() && !TableLvset.IsEmpty()
                     ? static_cast<int>(TableLvset.FieldByName("CUT_OFF_DATE").AsInteger())
                     : 0;
  facts.periodYear = PeriodPart(period, 0, 4);
  facts.periodMonth = PeriodPart(period, 4, 2);
  facts.confirmOnDate = Context.clientProfile == "CONFIRM_ON_DATE";
  return slip::ServiceFactor(facts, basis, yearOnly);
}

Money TFormPayslip::SchemeEntitlement(const std::string& empNo, const std::string& period,
                                      const std::string& claimCode, const std::string& scheme) {
  Money maximum;
  OpenWithTablePassword(AdsTableMedScheme);
  UseOrder(AdsTableMedScheme, "SCHEME_CODE;CLAIM_CODE;SUBCLAIM;CLAIMTYPE");
  // The key holds only the first two index fields, scheme and claim code, so the first row of that
  // pair is found; its TRNNO ties it to the bands in the medical table.
  if (AdsTableMedScheme.FindKey({scheme, claimCode})) {
    const std::int64_t trnno = AdsTableMedScheme.FieldByName("TRNNO").AsInteger();
    // The band is chosen by service up to the period (on a days basis for methods C and D), while
    // the proration below counts the current year only.
    const double service = ServiceFactor(period, BandBasis(prorateMedical_), false);
    OpenWithTablePassword(wwTableMedTable);
    UseOrder(wwTableMedTable, "TRNNO;ID");
    if (wwTableMedTable.FindKey({trnno})) {
      // Bands are read in ID order and taken as ascending. The first band whose range holds the
      // service wins, and a band starting above the service ends the search, leaving the maximum
      // at zero.
      for (; !wwTableMedTable.Eof() && wwTableMedTable.FieldByName("trnno").AsInteger() == trnno;
           wwTableMedTable.Next()) {
        const double from = wwTableMedTable.FieldByName("from").AsDouble();
        const double to = wwTableMedTable.FieldByName("to").AsDouble();
        if (from <= service && service <= to) {
          maximum = wwTableMedTable.FieldByName("MAX_CLAIM").AsMoney();
          break;
        }
        if (from > service) break;
      }
    }
    const double factor = ServiceFactor(period, ProrationBasis(prorateMedical_), true);
    // A factor of 1 or more leaves the maximum as it is; a factor of 0.75 under method S turns
    // 1000 into 750.00.
    maximum = ProrateMaximum(maximum, factor, prorateMedical_);
  }
  // EMPCLAIM is absent from older databases: no overrides there.
  if (!AdsQueryAdjuClaim.Active() && connection_.DescribeTable("EMPCLAIM")) {
    AdsQueryAdjuClaim.SetIndexFieldNames("EMPCODE;YEAR;MEDICAL_CODE");
    OpenWithTablePassword(AdsQueryAdjuClaim);
  }
  if (AdsQueryAdjuClaim.Active() &&
      AdsQueryAdjuClaim.FindKey({empNo, util::SubText(period, 1, 4), claimCode})) {
    // A row for the employee, year and code replaces the scheme value outright, even when no
    // scheme row was found.
    maximum = AdsQueryAdjuClaim.FieldByName("entitle").AsMoney();
  }
  return maximum;
}

Money TFormPayslip::EntitlementFromTable(const std::string& empNo, const std::string& period,
                                         const std::string& claimCode) {
  UseOrder(AdsTableEntitlement, "EMP_NO;YEAR;CLAIM_CODE");
  if (!AdsTableEntitlement.FindKey({empNo, util::SubText(period, 1, 4), claimCode})) return {};
  // Adds the current entitlement and the amount brought forward; no row gives zero.
  return AdsTableEntitlement.FieldByName("CURRENT").AsMoney() +
         AdsTableEntitlement.FieldByName("BF").AsMoney();
}

Money TFormPayslip::ClaimedAmount(const std::string& empNo, Date from, Date to,
                                  const std::string& claimCode) {
  // The statement is already set in the query, so only parameters are bound. The query is closed
  // before binding and again after reading, so each call runs fresh and only the first row's
  // AMOUNT counts.
  AdsQueryClaim.Close();
  data::EnableTablePassword(AdsQueryClaim);
  AdsQueryClaim.ParamByName("EMPCODE").SetText(empNo);
  AdsQueryClaim.ParamByName("MEDICAL_CODE").SetText(claimCode);
  AdsQueryClaim.ParamByName("DATE1").SetDate(from);
  AdsQueryClaim.ParamByName("DATE2").SetDate(to);
  AdsQueryClaim.Open();
  const Money amount =
      AdsQueryClaim.IsEmpty() ? Money() : AdsQueryClaim.FieldByName("AMOUNT").AsMoney();
  AdsQueryClaim.Close();
  return amount;
}

std::string TFormPayslip::MedicalCodeDescription(const std::string& claimCode) {
  // Falls back to the code itself when no description exists.
  return CodeDescription("MED", claimCode).value_or(claimCode);
}

void TFormPayslip::FillMedicalEntitlement(const std::string& period) {
  const std::string year = util::SubText(period, 1, 4);
  db::Query setup(connection_, "AdsQueryMedicalSetup");
  setup.sql.Add("SELECT PRORATE_MEDICAL FROM PAYPARA1 WHERE YEAR=:YEAR");
  setup.ParamByName("YEAR").SetText(year);
  data::EnableTablePassword(setup);
  setup.Open();
  // Without a PAYPARA1 row for the year, a message is shown and the method comes from the company
  // setup.
  if (setup.IsEmpty()) {
    ShowGroupMessage("Unable to define the Company profile!");
    prorateMedical_ = CompanySetupText("PRORATE_MEDICAL");
  } else {
    db::Field& method = setup.FieldByName("PRORATE_MEDICAL");
    // A null method becomes empty. That selects the band and months bases, and it makes
    // ProrateMaximum return the maximum unchanged.
    prorateMedical_ = method.IsNull() ? std::string() : method.AsText();
  }

  // Must run before the entitlement loop, which reads the cut-off from the leave year positioned
  // here.
  PositionLeaveYear(period);

  OpenWithTablePassword(wwTableGrpTrx);
  UseOrder(wwTableGrpTrx, "PAY_GROUP;PERIOD");
  // The claim window starts at the CLAIM group's start date for January of the period's year;
  // without that row or date, the report stops with an error.
  if (!wwTableGrpTrx.FindKey({"CLAIM", year + "01"}) || !DateOf(wwTableGrpTrx, "start_date")) {
    throw report::ReportError("Undefined [CLAIM] Pay-group. Please create the CLAIM pay group!");
  }
  const Date from = *DateOf(wwTableGrpTrx, "start_date");
  const int periodYear = PeriodPart(period, 0, 4);
  const int periodMonth = PeriodPart(period, 4, 2);
  // This date, built with day 0, is kept only when the CLAIM group has no row for the period or
  // that row has no end date.
  Date to = util::DateOfParts(periodMonth, periodYear, 0);
  if (wwTableGrpTrx.FindKey({"CLAIM", period})) {
    if (std::optional<Date> end = DateOf(wwTableGrpTrx, "end_date")) to = *end;
  }

  const std::string empNo = RowText("EMP_NO");
  const std::string scheme = RowText("BENEFIT_SCHEME");
  report::Label* descriptions[] = {plbl_Claim1, plbl_Claim2, plbl_Claim3};
  report::Label* entitlements[] = {plblENT1, plblENT2, plblENT3};
  report::Label* taken[] = {plblTAKEN1, plblTAKEN2, plblTAKEN3};
  report::Label* balances[] = {plblBAL1, plblBAL2, plblBAL3};
  for (int n = 0; n < 3; ++n) {
    const std::string& code = claimCodes[n];
    // entitlementInUse selects the stored entitlement table over the scheme's bands.
    const Money entitlement = entitlementInUse ? EntitlementFromTable(empNo, period, code)
                                               : SchemeEntitlement(empNo, period, code, scheme);
    const Money claimed = ClaimedAmount(empNo, from, to, code);
    descriptions[n]->caption = MedicalCodeDescription(code);
    entitlements[n]->caption = util::FormatFloat(kCountPattern, entitlement);
    taken[n]->caption = util::FormatFloat(kCountPattern, claimed);
    // Balance is entitlement minus claims: 500 and 120 give 380.00, and it goes negative when
    // claims exceed the entitlement.
    balances[n]->caption = util::FormatFloat(kCountPattern, entitlement - claimed);
    // A slot whose description ends up empty shows no amounts, which happens only when the code is
    // empty and no description is found for it.
    SetVisible(!descriptions[n]->caption.empty(), {entitlements[n], taken[n], balances[n]});
  }
}

void TFormPayslip::FillMedicalPayCodeRow(const std::string& period) {
  const std::string year = util::SubText(period, 1, 4);
  // Runs the prepared pay-code query over one period range and returns zero for no row or a null
  // amount; it closes the query each time so the next call can bind new parameters.
  auto sum = [&](const std::string& first) {
    db::Query& payCode = AdsQueryClaimPayCode;
    payCode.Close();
    data::EnableTablePassword(payCode);
    payCode.ParamByName("EMPCODE").SetText(RowText("EMP_NO"));
    payCode.ParamByName("MEDICAL_CODE").SetText(Context.payCode1);
    payCode.ParamByName("PERIOD1").SetText(first);
    payCode.ParamByName("PERIOD2").SetText(period);
    payCode.Open();
    db::Field* amount = payCode.IsEmpty() ? nullptr : &payCode.FieldByName("AMOUNT");
    const Money value = amount == nullptr || amount->IsNull() ? Money() : amount->AsMoney();
    payCode.Close();
    return value;
  };
  // Year to date spans from the period's January to the period, for example "202401" to "202403";
  // the current figure spans the period alone.
  const Money yearToDate = sum(year + "01");
  const Money current = sum(period);
  if (std::optional<std::string> description = CodeDescription("MED", Context.payCode1)) {
    // When no description is found, the text already held in medicalDescription is kept.
    medicalDescription = *description;
  }
  LabelSICKYTD->caption = util::FormatFloat(kCountPattern, yearToDate);
  LabelSICKCUR->caption = util::FormatFloat(kCountPattern, current);
  LabelSICKBAL->caption = "0.00";
  plblSICKLV->caption = medicalDescription;
}

}  // namespace payslip::slip
