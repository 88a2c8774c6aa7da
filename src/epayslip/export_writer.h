#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/os/clock.h"
#include "platform/types/money.h"

namespace payslip::db {
class Connection;
}

namespace payslip::epayslip {

class TDataModulePageProducer1;

// The period sums of one employee that the export's GROSS_WAGE and NETT_WAGE
// columns print; nullopt when the employee has none.
struct PeriodSums {
  Money grossWage;
  Money nettWage;
};
using PeriodSumsLookup = std::function<std::optional<PeriodSums>(const std::string& empCode)>;

// Writes the export file of an e-payslip run: a heading line of the EXPORT rows
// of a section (DESCRIPTION + DELIMITER each), then one line per employee of the
// expander's field source (each row's value + DELIMITER), lines ending in CR LF.
class ExportWriter {
 public:
  // `period` is the run's period (PAYPERIOD_END_DATE). REQUIRES: the expander's
  // field source is set; everything outlives the writer.
  ExportWriter(db::Connection& connection, TDataModulePageProducer1& expander, std::string period,
               PeriodSumsLookup sums, const os::Clock* clock = nullptr);

  // Writes `fileName` for `section`. The file is written under a temporary name
  // beside it and takes its name only when complete: an error leaves no half file
  // and keeps an older one. Throws EPayslipError naming the file for file errors,
  // the database's error for a FIELD NAME the employee list lacks.
  void WriteExport(const std::string& fileName, const std::string& section);

 private:
  db::Connection& connection_;
  TDataModulePageProducer1& expander_;
  std::string period_;
  PeriodSumsLookup sums_;
  const os::Clock* clock_;
};

}  // namespace payslip::epayslip
