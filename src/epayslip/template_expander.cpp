/*
 * Expands one-line file-name templates. FormatString scans for "<#NAME ...>" tags, and
 * PpageProducerHTMLTag maps each name to a value from the field source row, the date, cycle and
 * period members, the clock or the EMPMISC table. Expand then strips control characters. The MMM
 * tag also sets templateDate, so later date tags depend on it.
 */
#include "epayslip/template_expander.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/table_access.h"
#include "epayslip/date_pattern.h"
#include "epayslip/epayslip_error.h"
#include "platform/db/field.h"
#include "platform/ui/ui_services.h"
#include "util/calendar.h"

namespace payslip::epayslip {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// For "S1234567A" this gives "567A"; a text of four or fewer characters is returned whole.
std::string LastFour(const std::string& text) {
  return text.size() <= 4 ? text : text.substr(text.size() - 4);
}

// Year and month of a YYYYMM text; nullopt when it is not one.
std::optional<std::pair<int, int>> PeriodParts(const std::string& period) {
  if (period.size() < 6) return std::nullopt;
  int year = 0, month = 0;
  // Both parts must be read completely and the month must be 1 to 12. So "2024 3" and "202413"
  // fail, while characters after the sixth are ignored.
  auto [yearEnd, yearError] = std::from_chars(period.data(), period.data() + 4, year);
  auto [monthEnd, monthError] = std::from_chars(period.data() + 4, period.data() + 6, month);
  if (yearError != std::errc() || monthError != std::errc() || yearEnd != period.data() + 4 ||
      monthEnd != period.data() + 6 || month < 1 || month > 12 || year < 1) {
    return std::nullopt;
  }
  return std::make_pair(year, month);
}

}  // namespace

TDataModulePageProducer1::TDataModulePageProducer1(db::Connection& connection,
                                                   const std::string& period, std::string companyId,
                                                   const os::Clock* clock)
    : periodText(period),
      connection_(connection),
      companyId_(std::move(companyId)),
      clock_(clock),
      empMisc_(connection, "AdsQueryEmpMisc") {
  // Without a given clock the expander owns a system clock, so clock_ is never null when NOW is
  // expanded.
  if (clock_ == nullptr) {
    ownClock_ = std::make_unique<os::SystemClock>();
    clock_ = ownClock_.get();
  }
  // An invalid period leaves year, month and days at zero rather than failing here; only the MMM
  // tag rejects it later.
  if (auto parts = PeriodParts(period)) {
    periodYear = parts->first;
    periodMonth = parts->second;
    periodDays = util::MonthLength(periodYear, periodMonth);
  }
  empMisc_.sql.Add("SELECT * FROM EMPMISC");
  empMisc_.SetIndexFieldNames("EMP_NO");
  data::EnableTablePassword(empMisc_);
}

TDataModulePageProducer1::~TDataModulePageProducer1() = default;

std::string TDataModulePageProducer1::FormatString(const std::string& templateText) {
  std::string out;
  std::size_t at = 0;
  while (at < templateText.size()) {
    const std::size_t open = templateText.find("<#", at);
    const std::size_t close =
        open == std::string::npos ? std::string::npos : templateText.find('>', open + 2);
    // An "<#" with no later ">" is not a tag: the rest of the template is copied as it is.
    if (close == std::string::npos) {
      out += templateText.substr(at);
      break;
    }
    out += templateText.substr(at, open - at);
    std::string tag = templateText.substr(open + 2, close - open - 2);
    // Parameters after the name are allowed and ignored.
    const std::size_t nameEnd = tag.find_first_of(" \t");
    if (nameEnd != std::string::npos) tag.resize(nameEnd);
    // For "P_<#EMP_NO x>.pdf" this gives "P_", the employee number and ".pdf", followed by a line
    // break; an unknown tag adds nothing.
    out += PpageProducerHTMLTag(tag);
    at = close + 1;
  }
  return out + "\r\n";
}

std::string TDataModulePageProducer1::Expand(const std::string& templateText) {
  return RemoveControlChars(FormatString(templateText));
}

std::string TDataModulePageProducer1::FieldText(const char* name) {
  if (fieldSource == nullptr) throw EPayslipError(std::string("Field '") + name + "' not found");
  return fieldSource->FieldByName(name).AsText();
}

std::string TDataModulePageProducer1::DateText(const char* pattern,
                                               const std::optional<Date>& date) const {
  return date ? FormatDatePattern(pattern, *date) : std::string();
}

std::string TDataModulePageProducer1::PpageProducerHTMLTag(const std::string& name) {
  const std::string tag = Upper(name);
  if (tag == "DOBNRICFIN") {
    // This call also throws for a missing field source, before the dereference on the next line.
    FieldText("DOB");  // a field source without DOB fails here
    std::string value = DateText("DDMMYYYY", fieldSource->FieldByName("DOB").AsDate());
    // The first non-empty identifier in this order supplies its last four characters; when all are
    // empty the date stands alone.
    for (const char* column : {"NEW_IC", "INCOME_TAX_AC_NO", "EMP_PASS_AC_NO"}) {
      const std::string id = FieldText(column);
      if (!id.empty()) return value + LastFour(id);
    }
    return value;
  }
  if (tag == "COMPID") return companyId_;
  if (tag == "COMID") return FieldText("COMPANY_CODE");
  if (tag == "DDMMYYYY") return DateText("DDMMYYYY", templateDate);
  if (tag == "YR") return periodText.substr(0, 4);
  if (tag == "MMM") {
    auto parts = PeriodParts(periodText);
    if (!parts) throw EPayslipError("'" + periodText + "' is not a valid period");
    // Side effect: later DDMMYYYY, DDMMYY and YYYY tags, in this and following expansions, use the
    // first day of the period month.
    templateDate = util::DateOfParts(parts->second, parts->first, 1);
    return util::MonthAbbrev(parts->second);
  }
  if (tag == "DDMMYY") return DateText("DDMMYY", templateDate);
  if (tag == "YYYY") return DateText("YYYY", templateDate);
  // Special and bonus cycles give payment number 2; every other cycle gives 1.
  if (tag == "PN") return cycleCode == "S" || cycleCode == "B" ? "2" : "1";
  if (tag == "PERIOD_END_DATE") return DateText("YYYY-MM-DD", periodEndDate);
  if (tag == "NOW") return FormatDatePattern("YYYY-MM-DD-HHNNSS", clock_->Now());
  if (tag == "EMP_NO") {
    // Unlike the other field tags, EMP_NO gives an empty text instead of throwing when the field
    // or the source is missing.
    db::Field* field = fieldSource != nullptr ? fieldSource->FindField("EMP_NO") : nullptr;
    return field != nullptr ? field->AsText() : std::string();
  }
  if (tag == "CHAR1") return EmpMiscValue(FieldText("EMP_NO"), "CHAR1");
  if (tag == "CHAR10") {
    const std::string empNo = FieldText("EMP_NO");
    std::string value = EmpMiscValue(empNo, "CHAR10");
    // Falls back to the employee number when EMPMISC has no CHAR10 value or no row for the
    // employee.
    return value.empty() ? empNo : value;
  }
  if (tag == "CHAR2") return EmpMiscValue(FieldText("EMP_NO"), "CHAR2");
  return {};
}

std::string TDataModulePageProducer1::EmpMiscValue(const std::string& empNo,
                                                   const std::string& column) {
  // Opened on first use and left open for later lookups; FindKey relies on the EMP_NO index set at
  // construction.
  if (!empMisc_.Active()) empMisc_.Open();
  if (!empMisc_.FindKey({db::Value(empNo)})) {
    ui::Ui().ShowMessage("Unable to locate Employee# " + empNo);
    return {};
  }
  return empMisc_.FieldByName(column).AsText();
}

}  // namespace payslip::epayslip
