/*
 * Writes an export file whose columns are the EXPORT rows of one section, taken in NO order. It
 * writes a heading line of descriptions, then one line per row of the expander's employee list,
 * each column followed by its own delimiter and each line ending in CR LF. A column's value comes
 * from its formula first, then from a named special value or the period sums lookup, and otherwise
 * from the employee list field of the same name. The file is written under a process-specific
 * temporary name and renamed only when complete.
 */
#include "epayslip/export_writer.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "epayslip/date_pattern.h"
#include "epayslip/epayslip_error.h"
#include "epayslip/template_expander.h"
#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/query.h"
#include "util/calendar.h"
#include "util/number_format.h"

namespace payslip::epayslip {
namespace {

// One EXPORT row as the writer uses it.
struct ExportColumn {
  std::string fieldName, description, delimiter, formula, value, format;
};

std::vector<ExportColumn> ReadColumns(db::Connection& connection, const std::string& section) {
  // The query is local and discarded on return. A section with no rows gives no columns, so every
  // line of the file is empty.
  db::Query rows(connection, "AdsQueryExport");
  rows.sql.Add("SELECT * FROM EXPORT WHERE SECTION=:SECTION ORDER BY NO");
  rows.ParamByName("SECTION").SetText(section);
  rows.Open();
  std::vector<ExportColumn> columns;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    // Delimiters are kept as stored: a blank delimiter is a blank.
    columns.push_back({rows.FieldByName("FIELD NAME").AsText(),
                       rows.FieldByName("DESCRIPTION").AsText(),
                       rows.FieldByName("DELIMITER").AsText(), rows.FieldByName("FORMULA").AsText(),
                       rows.FieldByName("VALUE").AsText(), rows.FieldByName("FORMAT").AsText()});
  }
  return columns;
}

std::string DateIn(const std::string& format, const std::optional<Date>& date) {
  // A missing date gives an empty column rather than an error.
  return date ? FormatDatePattern(format, *date) : std::string();
}

}  // namespace

ExportWriter::ExportWriter(db::Connection& connection, TDataModulePageProducer1& expander,
                           std::string period, PeriodSumsLookup sums, const os::Clock* clock)
    : connection_(connection),
      expander_(expander),
      period_(std::move(period)),
      sums_(std::move(sums)),
      clock_(clock) {}

void ExportWriter::WriteExport(const std::string& fileName, const std::string& section) {
  // LINE numbers start at 1: the counter is reset here and raised before each employee line, never
  // for the heading.
  expander_.lineCounter = 0;
  const std::vector<ExportColumn> columns = ReadColumns(connection_, section);
  db::DataSet& employees = *expander_.fieldSource;
  os::SystemClock systemClock;
  // Without an injected clock, a local system clock serves, so NOW shows the machine's time.
  const os::Clock& clock = clock_ != nullptr ? *clock_ : systemClock;
  std::optional<Date> payPeriodEnd;
  // The period is read as YYYYMM: 202406 gives month 6 and year 2024. A period shorter than six
  // characters leaves PAYPERIOD_END_DATE columns empty.
  if (period_.size() >= 6) {
    payPeriodEnd =
        util::DateOfParts(std::stoi(period_.substr(4, 2)), std::stoi(period_.substr(0, 4)), 0);
  }

  auto valueOf = [&](const ExportColumn& column) -> std::string {
    const std::string& name = column.fieldName;
    // A formula wins over the field name, and the expander's template date is set to the payment
    // date before each expansion.
    if (!column.formula.empty()) {
      expander_.templateDate = expander_.paymentDate;
      return expander_.Expand(column.formula);
    }
    if (name == "GROSS_WAGE" || name == "NETT_WAGE") {
      const std::optional<PeriodSums> sums =
          sums_ ? sums_(employees.FieldByName("EMP_NO").AsText()) : std::nullopt;
      // No lookup, or no sums for the employee, prints 0.00 rather than an empty column.
      if (!sums) return "0.00";
      return util::FormatFloat("0.00", name == "GROSS_WAGE" ? sums->grossWage : sums->nettWage);
    }
    if (name == "NOW") return FormatDatePattern("YYYY-MM-DD-HHNNSS", clock.Now());
    if (name == "LINE") return std::to_string(expander_.lineCounter);
    if (name == "FIXED") return column.value;
    if (name == "CHECKING_NO") return expander_.checkingNo;
    if (name == "PERIOD_END_DATE") return DateIn(column.format, expander_.periodEndDate);
    if (name == "PAYPERIOD_END_DATE") return DateIn(column.format, payPeriodEnd);
    if (name == "PAYMENT_DATE") return DateIn(column.format, expander_.paymentDate);
    if (name == "PAYSLIP_NAME") return expander_.payslipName;
    if (name == "FILENAME") return expander_.fileName;
    if (name == "CHAR1" || name == "CHAR2" || name == "CHAR10") {
      return expander_.EmpMiscValue(employees.FieldByName("EMP_NO").AsText(), name);
    }
    // Any other name is read from the employee list, so a name the list lacks raises the
    // database's error and the export fails.
    return employees.FieldByName(name).AsText();
  };

  namespace fs = std::filesystem;
  // The process id keeps concurrent runs writing the same export apart.
  const std::string partFile = fileName + ".part-" + std::to_string(::getpid());
  try {
    std::ofstream out(partFile, std::ios::binary | std::ios::trunc);
    if (!out) throw EPayslipError("Cannot create the file. Filename : " + fileName);
    std::string line;
    // The heading also ends in the last column's delimiter: columns A and B, each with delimiter
    // comma, give A,B, followed by CR LF.
    for (const ExportColumn& column : columns) line += column.description + column.delimiter;
    out << line << "\r\n";
    // The loop leaves the employee list positioned at its end.
    for (employees.First(); !employees.Eof(); employees.Next()) {
      ++expander_.lineCounter;
      line.clear();
      for (const ExportColumn& column : columns) line += valueOf(column) + column.delimiter;
      out << line << "\r\n";
    }
    // Closing flushes the buffer first, so a failed write is caught before the rename replaces an
    // older file.
    out.close();
    if (!out) throw EPayslipError("Cannot write the file. Filename : " + fileName);
    std::error_code error;
    fs::rename(partFile, fileName, error);
    if (error) throw EPayslipError(error.message() + " Filename : " + fileName);
  } catch (...) {
    std::error_code ignored;
    fs::remove(partFile, ignored);
    throw;
  }
}

}  // namespace payslip::epayslip
