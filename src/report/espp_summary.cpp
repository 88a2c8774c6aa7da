// The ESPP summary (ClientProfile "ESPP"): the share-purchase deductions of the two
// offering windows of the year on the two free rows of the salary information.

#include "data/table_access.h"
#include "report/amount_field_rules.h"
#include "report/form_payslip.h"
#include "report/handler_support.h"
#include "util/number_format.h"
#include "util/text.h"

namespace payslip::slip {
namespace {

// "yyyyMM" of the START_DATE of the ESPP pay group row of `period`; `limit` stays
// as it was when the row or its date is missing.
void WindowLimit(db::Table& groups, const std::string& period, std::string& limit) {
  if (!groups.FindKey({"ESPP", period})) return;
  db::Field& start = groups.FieldByName("START_DATE");
  if (start.IsNull()) return;
  const std::optional<Date> date = start.AsDate();
  if (!date) return;
  limit = FormatIsoDate(*date).substr(0, 4) + FormatIsoDate(*date).substr(5, 2);
}

}  // namespace

void TFormPayslip::FillEsppSummary(const std::string& period, const std::string& empNo) {
  OpenWithTablePassword(wwTableGrpTrx);
  UseOrder(wwTableGrpTrx, "PAY_GROUP;PERIOD");
  const std::string year = util::SubText(period, 1, 4);
  const std::string month = util::SubText(period, 5, 2);
  std::string limits[4];
  const char* months[4] = {"01", "06", "07", "12"};
  for (int i = 0; i < 4; ++i) WindowLimit(wwTableGrpTrx, year + months[i], limits[i]);
  if (month >= "10") {
    // From October the offering windows of the next year apply.
    const std::string next = std::to_string(std::stoi(year) + 1);
    for (int i = 0; i < 4; ++i) WindowLimit(wwTableGrpTrx, next + months[i], limits[i]);
  }

  AdsQueryAW.Close();
  data::EnableTablePassword(AdsQueryAW);
  AdsQueryAW.ParamByName("EMPCODE").SetText(empNo);
  AdsQueryAW.ParamByName("CODE").SetText("ESPP");
  AdsQueryAW.ParamByName("CODE2").SetText("ESPPW");
  AdsQueryAW.ParamByName("PERIOD1").SetText(limits[0]);
  AdsQueryAW.ParamByName("PERIOD2").SetText(limits[3]);
  AdsQueryAW.Open();
  Money total1, total2, current1, current2;
  for (AdsQueryAW.First(); !AdsQueryAW.Eof(); AdsQueryAW.Next()) {
    const std::string rowPeriod = AdsQueryAW.FieldByName("PERIOD").AsText();
    const Money amount = AdsQueryAW.FieldByName("AMOUNT").AsMoney();
    if (limits[0] <= rowPeriod && rowPeriod <= limits[1]) {
      total1 += amount;
      if (rowPeriod == period) current1 = amount;
    }
    if (limits[2] <= rowPeriod && rowPeriod <= limits[3]) {
      total2 += amount;
      if (rowPeriod == period) current2 = amount;
    }
  }
  AdsQueryAW.Close();

  // The rows' own text events would print the layout pay codes over these.
  for (report::Label* label :
       {ppLabel49, ppLabel52, ppLabelYTDOTH1, ppLabelYTDOTH2, ppLabel4, ppLabel50}) {
    label->onGetText = nullptr;
  }
  ppLabel49->caption = "ESPP 1";
  ppLabel52->caption = "ESPP 2";
  // Deductions are negative: the summary prints them as positive amounts.
  ppLabelYTDOTH1->caption = util::FormatFloat(kAmountPattern, -total1);
  ppLabelYTDOTH2->caption = util::FormatFloat(kAmountPattern, -total2);
  ppLabel4->caption = util::FormatFloat(kAmountPattern, -current1);
  ppLabel50->caption = util::FormatFloat(kAmountPattern, -current2);
}

}  // namespace payslip::slip
