/*
 * Implements TSRS with a single query object that each method loads with its own SQL, closing it
 * first. The constructor reads the SRSER caption for the year and the VORKEN settings. CheckStatus
 * then evaluates one employee at a time against the period end, and EmployerAmount sums the
 * employer code over a period range.
 */
#include "report/srs_contribution.h"

#include "data/table_access.h"
#include "util/text.h"

namespace payslip::slip {

TSRS::TSRS(db::Connection& connection, const std::string& period)
    : query_(connection, "TSRS"),
      schemeYear_(util::SubText(period, 1, 4)),
      schemeMonth_(util::SubText(period, 5, 2)) {
  query_.sql.Add("SELECT * FROM ALLOWNCE WHERE ALLOW_CODE=:CODE AND YEAR=:YEAR");
  query_.ParamByName("CODE").SetText("SRSER");
  query_.ParamByName("YEAR").SetText(schemeYear_);
  query_.Open();
  if (!query_.IsEmpty()) schemeCaption_ = query_.FieldByName("DESC").AsText();
  query_.Close();

  query_.sql.Clear();
  // Lookup only rebinds parameters. It therefore depends on this CUSTOM statement still being
  // loaded, which holds only inside the constructor.
  query_.sql.Add("SELECT * FROM CUSTOM where module=:module and Parameter=:Parameter");
  schemeMode_ = Lookup("SRS");
  // An empty or missing parameter keeps the default codes "SRSER" and "SRSEE".
  if (std::string code = Lookup("SRSER"); !code.empty()) employerCode_ = code;
  if (std::string code = Lookup("SRSEE"); !code.empty()) employeeCode_ = code;
}

std::string TSRS::Lookup(const std::string& parameter) {
  query_.Close();
  query_.ParamByName("module").SetText("VORKEN");
  query_.ParamByName("Parameter").SetText(parameter);
  query_.Open();
  std::string value =
      query_.IsEmpty() ? std::string() : query_.FieldByName("PARAMETER_VALUE").AsText();
  query_.Close();
  return value;
}

void TSRS::CheckStatus(const std::string& empNo, const std::string& period,
                       const std::string& kind) {
  empNo_ = empNo;
  period_ = period;
  kind_ = kind;
  // flagged_ is cleared on every check, so a failed lookup never carries over the previous
  // employee's flag.
  flagged_ = false;
  query_.Close();
  query_.sql.Clear();
  query_.sql.Add("select * from EMPMISC WHERE EMP_NO=:EMP_NO");
  data::GiveTablePassword(query_, "EMPMISC");
  query_.ParamByName("EMP_NO").SetText(empNo);
  query_.Open();
  // The mode is fixed at construction. In any other mode, Status stays "NONE" and EffectiveDate
  // stays empty.
  if (schemeMode_ == "VORKEN") {
    bool eligible = false;
    std::optional<Date> date2;
    if (!query_.IsEmpty()) {
      date2 = query_.FieldByName("DATE2").AsDate();
      eligible =
          query_.FieldByName("CHECKFLAG2").AsBoolean() && date2.has_value() && *date2 <= periodEnd_;
    }
    effectiveDate_.reset();
    status_ = "NONE";
    if (eligible) {
      effectiveDate_ = date2;
      status_ = "PR";
      flagged_ = true;
    }
  }
  query_.Close();
}

Money TSRS::EmployerAmount(const std::string& empNo, const std::string& firstPeriod,
                           const std::string& lastPeriod) {
  query_.Close();
  query_.sql.Clear();
  query_.sql.Add(
      "SELECT sum(AMOUNT) AS AMOUNT FROM P_DTRXAW where EMPCODE=:EMPCODE AND PERIOD>=:PERIOD1 "
      "and PERIOD<=:PERIOD2");
  query_.sql.Add("AND ALLW_DED_CODE=:CODE");
  data::GiveTablePassword(query_, "P_DTRXAW");
  query_.ParamByName("EMPCODE").SetText(empNo);
  query_.ParamByName("PERIOD1").SetText(firstPeriod);
  query_.ParamByName("PERIOD2").SetText(lastPeriod);
  query_.ParamByName("CODE").SetText(employerCode_);
  query_.Open();
  Money amount;
  // When no row comes back, the result is a default Money value.
  if (!query_.IsEmpty()) amount = query_.FieldByName("AMOUNT").AsMoney();
  query_.Close();
  return amount;
}

}  // namespace payslip::slip
