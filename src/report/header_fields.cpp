/*
 * Header, address and message fields of the payslip. Each GetText handler receives the field's
 * text and replaces or extends it from the current payslip line, the company setup row, the CODE
 * lookup or the call context. Code descriptions go through CodeDescription, and callers print the
 * raw code when no CODE row matches. Period captions split a "YYYYMM" period into month and year
 * with MonthOf and util::SubText.
 */
#include <algorithm>
#include <cctype>
#include <map>

#include "platform/report/display_format.h"
#include "report/form_payslip.h"
#include "util/calendar.h"
#include "util/number_format.h"
#include "util/text.h"

namespace payslip::slip {

namespace {

// Row columns printed as descriptions of the CODE table, by category.
const std::map<std::string, std::string>& CodeCategories() {
  // Maps an upper-cased data field to its CODE category; in ppDBTextDEPTGetText a field not listed
  // is looked up under an empty category.
  static const std::map<std::string, std::string> categories = {
      {"DEPARTMENT_CODE", "DEP"}, {"COST_CENTRE_CODE", "CST"}, {"CATEGORY_CODE", "CAT"},
      {"DIVISION_CODE", "DIV"},   {"SECTION_CODE", "SEC"},     {"COMPANY_CODE", "COM"},
      {"OCCUPATION_CODE", "OCU"}, {"BRANCH_CODE", "BRH"}};
  return categories;
}

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Month (1 .. 12) and year of a "YYYYMM" period; 0 when it has none.
int MonthOf(const std::string& period) {
  // Takes the two characters after the four-character year: "202403" gives "03" and so 3. A
  // shorter period or non-digit characters give 0, which the month-name helpers then receive.
  std::string month = util::SubText(period, 5, 2);
  return month.size() == 2 && std::isdigit(static_cast<unsigned char>(month[0])) &&
                 std::isdigit(static_cast<unsigned char>(month[1]))
             ? std::stoi(month)
             : 0;
}

}  // namespace

// Example: "S1234567A" (nine characters) with mask set gives "*****567A", five stars followed by
// the last four characters.
std::string TFormPayslip::MaskIdentityNumber(const std::string& value, bool mask) {
  // A number of four characters or fewer has nothing to hide before its last four.
  if (!mask || value.size() <= 4) return value;
  return std::string(value.size() - 4, '*') + value.substr(value.size() - 4);
}

// The match on the cycle text is exact: "M" gives "MID-" whatever the flag, while an unlisted "X"
// gives "M&E-" only when midAndEndMonth is set, else empty.
std::string TFormPayslip::PeriodPrefix(const std::string& cycle, bool midAndEndMonth) {
  static const std::map<std::string, std::string> prefixes = {
      {"C", "SPE1-"}, {"D", "SPE2-"}, {"1", "WK1-"}, {"2", "WK2-"},   {"3", "WK3-"}, {"4", "WK4-"},
      {"5", "WK5-"},  {"M", "MID-"},  {"S", "SPE-"}, {"B", "BONUS-"}, {"E", "END-"}};
  auto found = prefixes.find(cycle);
  if (found != prefixes.end()) return found->second;
  return midAndEndMonth ? "M&E-" : "";
}

// The query is opened on first use, and FindKey moves it to the (category, code) row. There are
// three outcomes: no row gives nullopt, a row with a null DESC gives an empty string, and
// otherwise the description is returned.
std::optional<std::string> TFormPayslip::CodeDescription(const std::string& category,
                                                         const std::string& code) {
  if (!AdsQueryCode.Active()) AdsQueryCode.Open();
  if (!AdsQueryCode.FindKey({category, code})) return std::nullopt;
  db::Field& desc = AdsQueryCode.FieldByName("DESC");
  return desc.IsNull() ? std::string() : desc.AsText();
}

// Source 1 reads PAY_MESSAGE1/2 from the company setup row, 0 reads MESSAGE1/2 from the payslip
// line, and any other source leaves the label empty. Any n other than 1 reads message 2.
std::string TFormPayslip::GetMessageText(int n) {
  std::string field = n == 1 ? "1" : "2";
  if (Options.messageSource == 1) return CompanySetupText("PAY_MESSAGE" + field);
  if (Options.messageSource == 0) return RowText("MESSAGE" + field);
  return {};
}

// In the multi-company case (companyId COID, except for one excluded company code) the call's
// company name gives way to the COM description of the line's COMPANY_CODE, or the code itself
// when no row matches.
void TFormPayslip::ppLabel9GetText(std::string& text) {
  text = Context.companyName;
  if (Context.companyCode != "WESTLYNCH" && Context.companyId == "COID") {
    std::string code = RowText("COMPANY_CODE");
    text = CodeDescription("COM", code).value_or(code);
  }
}

// Runs before each header prints; loadedLogoPath_ lets LoadCompanyLogo skip reloading the same
// file on every page.
void TFormPayslip::ppHeaderBand2BeforePrint() { LoadCompanyLogo(); }

// Example: period "202403" gives "MARCH 2024".
void TFormPayslip::ppHeaderBand2BeforeGenerate() {
  std::string period = RowText("PERIOD");
  ppLabelPERIODMSG->caption =
      Upper(util::MonthName(MonthOf(period))) + " " + util::SubText(period, 1, 4);
}

// Example: cycle "E" with period "202403" builds "END-Mar 2024", which util::FitText then fits to
// 15 characters.
void TFormPayslip::ppLabel13GetText(std::string& text) {
  std::string period = RowText("PERIOD");
  text = util::FitText(PeriodPrefix(Options.selectedCycle, Options.MidAndEndMonth()) +
                           util::MonthAbbrev(MonthOf(period)) + " " + util::SubText(period, 1, 4),
                       15, 'R');
}

// Numbers starting with S or T are captioned NRIC; anything else, an empty number included, gets
// FIN#.
void TFormPayslip::ppLabelNRICGetText(std::string& text) {
  std::string ic = RowText("NEW_IC");
  text = !ic.empty() && (ic[0] == 'S' || ic[0] == 'T') ? "NRIC" : "FIN#";
}

// Without a NEW_IC the tax account number prints unmasked; otherwise all but the last four
// characters are starred.
void TFormPayslip::ppDBTextNRICGetText(std::string& text) {
  std::string ic = RowText("NEW_IC");
  text = ic.empty() ? RowText("INCOME_TAX_AC_NO") : MaskIdentityNumber(ic, true);
}

// The one-argument form answers for ppDBTextDEPT; components rebound in BindSenderHandlers call
// the two-argument form with themselves.
void TFormPayslip::ppDBTextDEPTGetText(std::string& text) {
  ppDBTextDEPTGetText(*ppDBTextDEPT, text);
}

// HIRED_DATE is formatted as DD/MM/YYYY. Any other field looks up the text under its category and
// keeps the text when nothing matches. For example, dataField "cost_centre_code" is upper-cased to
// COST_CENTRE_CODE and looked up as ("CST", text).
void TFormPayslip::ppDBTextDEPTGetText(const report::DBText& sender, std::string& text) {
  std::string field = Upper(sender.dataField);
  if (field == "HIRED_DATE") {
    std::optional<Date> hired = RowDate("HIRED_DATE");
    text = hired ? report::FormatDate("DD/MM/YYYY", *hired) : std::string();
    return;
  }
  auto category = CodeCategories().find(field);
  text = CodeDescription(category != CodeCategories().end() ? category->second : "", text)
             .value_or(text);
}

void TFormPayslip::ppDBTextOccpGetText(std::string& text) {
  // The default sender is ppDBTextCategoryDesc, so that component's data field picks the category.
  ppDBTextOccpGetText(*ppDBTextCategoryDesc, text);
}

void TFormPayslip::ppDBTextOccpGetText(const report::DBText& sender, std::string& text) {
  std::string field = Upper(sender.dataField);
  // Only OCCUPATION_CODE and CATEGORY_CODE get a category; other fields are looked up under an
  // empty one and keep their text when no row matches.
  std::string category = field == "OCCUPATION_CODE" ? "OCU" : field == "CATEGORY_CODE" ? "CAT" : "";
  text = CodeDescription(category, text).value_or(text);
}

// Unlike the two handlers above, fields other than HIRED_DATE, CATEGORY_CODE and DIVISION_CODE
// keep the text the report produced.
void TFormPayslip::ppDBTextCategoryDescGetText(std::string& text) {
  std::string field = Upper(ppDBTextCategoryDesc->dataField);
  if (field == "HIRED_DATE") {
    std::optional<Date> hired = RowDate("HIRED_DATE");
    text = hired ? report::FormatDate("DD/MM/YYYY", *hired) : std::string();
  } else if (field == "CATEGORY_CODE" || field == "DIVISION_CODE") {
    text = CodeDescription(field == "CATEGORY_CODE" ? "CAT" : "DIV", text).value_or(text);
  }
}

void TFormPayslip::ppDBTextSTATUSGetText(std::string& text) {
  text = CodeDescription("CAT", text).value_or(text);
}

// The lines are rebuilt from scratch on each print. The company line is omitted for the NOCOMP
// profile and is the COM description in the multi-company case. Then comes the name (with the
// employee number when chosen), then ADDR1, which is added even when empty.
void TFormPayslip::ppMemo1Print() {
  std::vector<std::string>& lines = ppMemo1->lines;
  lines.clear();
  std::string company = Context.companyName;
  if (Context.clientProfile == "NOCOMP") {
    company.clear();
  } else if (Context.companyCode != "WESTLYNCH" && Context.companyId == "COID") {
    std::string code = RowText("COMPANY_CODE");
    company = CodeDescription("COM", code).value_or(code);
  }
  if (!company.empty()) lines.push_back(company);
  std::string name = RowText("EMP_NAME");
  if (Options.printEmpNoOnAddress) name += "   Employee # " + RowText("EMP_NO");
  lines.push_back(name);
  lines.push_back(RowText("ADDR1"));
  std::string addr2 = RowText("ADDR2"), addr3 = RowText("ADDR3");
  std::string postal = RowText("POSTAL_CODE");
  // Example: ADDR2 "X", no ADDR3 and postal code "123" give the single line "X 123". With ADDR3
  // set, ADDR2 gets its own line when non-empty and the postal code follows ADDR3.
  if (!addr3.empty()) {
    if (!addr2.empty()) lines.push_back(addr2);
    lines.push_back(addr3 + " " + postal);
  } else {
    lines.push_back(addr2.empty() ? postal : addr2 + " " + postal);
  }
  if (Options.printDeptOnAddress) {
    std::string dept = RowText("DEPARTMENT_CODE");
    lines.push_back("DEPT     : " + CodeDescription("DEP", dept).value_or(dept));
  }
  if (Options.printPeriodOnAddress) lines.push_back("PERIOD : " + RowText("PERIOD"));
}

void TFormPayslip::ppLabelMessage1GetText(std::string& text) { text = GetMessageText(1); }

void TFormPayslip::ppLabelMessage2GetText(std::string& text) { text = GetMessageText(2); }

// With AdsQueryHTRX closed or no matching row, the text is left unchanged and the message is shown
// once per employee group.
void TFormPayslip::ppLabelMSOGetText(std::string& text) {
  std::string empNo = RowText("EMP_NO");
  // The page's own period: a multiple-period run has a sums row per month.
  if (AdsQueryHTRX.Active() &&
      AdsQueryHTRX.Locate({{"EMPCODE", empNo}, {"PERIOD", RowText("PERIOD")}})) {
    db::Field& mso = AdsQueryHTRX.FieldByName("MSO");
    text = " MSO : " + util::FormatFloat("0.00", mso.IsNull() ? Money() : mso.AsMoney());
    return;
  }
  ShowGroupMessage("Unable to locate Employee#" + empNo + " Field [MSO] ");
}

// The password line appears only when the dialog's printPassword option is set.
void TFormPayslip::plblPasswordGetText(std::string& text) {
  text = Options.printPassword ? " PASSWORD : " + RowText("E_PASS") : std::string();
}

void TFormPayslip::ppLabelEmpLicenseGetText(std::string& text) {
  text = "Employment License No: 47K2281";
}

// A line whose LOCAL_CURR_CODE is "T" prints "SGD" in place of the field's text.
void TFormPayslip::ppDBText1GetText(std::string& text) {
  if (RowText("LOCAL_CURR_CODE") == "T") text = "SGD";
}

// An empty currency text defaults to "SGD".
void TFormPayslip::ppDBText4GetText(std::string& text) {
  if (text.empty()) text = "SGD";
}

// The postal code follows this field only when CADDR3 exists, and follows ppDBText80's field
// otherwise, so exactly one of the two gets it.
void TFormPayslip::ppDBText81GetText(std::string& text) {
  if (!CompanySetupText("CADDR3").empty()) text += " " + CompanySetupText("CPOSTAL_CODE");
}

void TFormPayslip::ppDBText80GetText(std::string& text) {
  if (CompanySetupText("CADDR3").empty()) text += " " + CompanySetupText("CPOSTAL_CODE");
}

// Reads the call context's period rather than the payslip line's PERIOD.
void TFormPayslip::ppLabel83GetText(std::string& text) {
  text = util::MonthName(MonthOf(Context.period)) + " " + util::SubText(Context.period, 1, 4);
}

}  // namespace payslip::slip
