/*
 * Checks a preview's payslip lines against the payroll headers: for each employee and period, the
 * summed line amounts must equal the headers' nett wage. Run reads the PAYSLIP schema, then opens
 * a query summing the user's lines and a query summing nett wages from P_HTRX or OP_HTRX. It
 * indexes the second query by EMPCODE and PERIOD and walks the first. Each mismatch is added to
 * the logger that Run creates and clears, and is counted. PrintListing depends on that logger and
 * count, so it only prints after a Run that found differences.
 */
#include "run/checksum_validation.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/error_log.h"
#include "data/table_access.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "run/preview_statements.h"

namespace payslip::run {
namespace {

// The name must match the schema's column name exactly, including case.
bool HasColumn(const db::TableSchema& table, const char* name) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [&](const db::ColumnSchema& column) { return column.name == name; });
}

}  // namespace

std::string PlainDecimal(Money amount) {
  // Four decimals are formatted first and then stripped: 1234.5000 becomes 1234.5 and 12.0000
  // becomes 12.
  std::string text = amount.ToText(4);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // Stripping "-0.0000" leaves "-0", which is shown as "0".
  return text == "-0" ? "0" : text;
}

ChecksumValidation::ChecksumValidation(db::Connection& connection, ChecksumOptions options)
    : connection_(connection), options_(std::move(options)) {}

ChecksumValidation::~ChecksumValidation() = default;

// When PAYSLIP has no AMT8 column, the statement selects 0 under that name, so Run reads AMT8 the
// same way in both cases.
std::vector<std::string> ChecksumValidation::LineSumLines(bool hasAmt8) {
  return {
      std::string("SELECT EMP_NO ,PERIOD,SUM(AMT1) AS AMT1,SUM(AMT2) AS AMT2,SUM(AMT7) AS AMT7,") +
          (hasAmt8 ? "sum(AMT8) as AMT8" : "0 as AMT8") + " FROM PAYSLIP          ",
      "WHERE USERID=:USERID                    ",
      "GROUP BY EMP_NO ,PERIOD                 ",
      "ORDER BY EMP_NO,PERIOD",
  };
}

std::vector<std::string> ChecksumValidation::NettWageLines(const payroll::CycleChoice& cycles,
                                                           bool history) {
  // MID_NETT sums only the header rows whose CYCLE is 'M'.
  std::vector<std::string> lines = {
      "SELECT EMPCODE,PERIOD,SUM(NETT_WAGE) AS NETT_WAGE,",
      "SUM(CASE WHEN P_HTRX.\"CYCLE\" = 'M' THEN NETT_WAGE ELSE 0 END) AS MID_NETT",
      history ? "FROM OP_HTRX AS P_HTRX" : "FROM P_HTRX",
      "WHERE EMPCODE IN (SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID=:USERID)",
      "AND PERIOD IN (SELECT DISTINCT PERIOD FROM PAYSLIP WHERE USERID=:USERID) AND",
  };
  // The last fixed line ends with AND, so the cycle condition appended here continues the WHERE
  // clause.
  for (std::string& line :
       payroll::BuildCycleCondition(cycles, payroll::CycleConditionTable::kRunHeader)) {
    lines.push_back(std::move(line));
  }
  lines.push_back("group by EMPCODE,PERIOD");
  lines.push_back("order by EMPCODE,PERIOD ");
  return lines;
}

std::string ChecksumValidation::Message(const std::string& empNo, Money nett, Money checksum) {
  // The message shows the headers' full nett wage, even when Run compared it with the mid-month
  // part left out.
  return "Employee# " + empNo +
         " CheckSum Validation failed.Please check the payslip details. Nett Wages : " +
         PlainDecimal(nett) + " Value " + PlainDecimal(checksum);
}

bool ChecksumValidation::Run() {
  // The count is reset first, so a second Run does not add to the last one.
  differences_ = 0;
  const std::optional<db::TableSchema> payslip = connection_.DescribeTable("PAYSLIP");
  // Without AMT7, Run returns before the logger exists, so PrintListing then prints nothing.
  if (!payslip || !HasColumn(*payslip, "AMT7")) return false;

  logger_ = std::make_unique<data::TDataModule_LOGGER>(connection_);
  logger_->userId = options_.userId;
  logger_->Clear();
  logger_->Open();

  db::Query sums(connection_, "AdsQueryRPT");
  data::EnableTablePassword(sums);
  SetQueryLines(sums, LineSumLines(HasColumn(*payslip, "AMT8")));
  sums.ParamByName("USERID").SetText(options_.userId);
  sums.Open();

  db::Query headers(connection_, "AdsQueryHTRX");
  data::EnableTablePassword(headers);
  SetQueryLines(headers, NettWageLines(options_.cycles, options_.historyHeaders));
  headers.ParamByName("USERID").SetText(options_.userId);
  headers.Open();
  // The index is set after opening, so that FindKey below can seek each employee and period.
  headers.SetIndexFieldNames("EMPCODE;PERIOD");

  // The mid-month nett is subtracted only when both mid and end month are chosen and the advance
  // is printed.
  const bool leaveOutMidMonth = options_.cycles.MidAndEnd() && options_.printMidMonthAdvance;
  for (sums.First(); !sums.Eof(); sums.Next()) {
    const std::string empNo = sums.FieldByName("EMP_NO").AsText();
    const std::string period = sums.FieldByName("PERIOD").AsText();
    // For example, AMT1 1500, AMT7 200, AMT2 300 and AMT8 0 give a checksum of 1600.
    const Money checksum =
        (sums.FieldByName("AMT1").AsMoney() - sums.FieldByName("AMT7").AsMoney()) +
        (sums.FieldByName("AMT2").AsMoney() - sums.FieldByName("AMT8").AsMoney());
    Money nett;
    Money midMonth;
    // When no header row exists for the pair, nett and midMonth stay zero, so any non-zero
    // checksum is reported.
    if (headers.FindKey({db::Value(empNo), db::Value(period)})) {
      nett = headers.FieldByName("NETT_WAGE").AsMoney();
      midMonth = headers.FieldByName("MID_NETT").AsMoney();
    }
    const Money compared = leaveOutMidMonth ? nett - midMonth : nett;
    // The Money values are compared exactly, so a one-cent difference is logged.
    if (compared == checksum) continue;
    logger_->Add(Message(empNo, nett, checksum));
    ++differences_;
  }
  return true;
}

void ChecksumValidation::PrintListing() {
  // logger_ is null before Run, and also when Run stopped because AMT7 was missing.
  if (logger_ && differences_ > 0) logger_->PrintListing();
}

}  // namespace payslip::run
