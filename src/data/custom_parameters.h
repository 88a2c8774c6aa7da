#pragma once

#include <string>
#include <string_view>

#include "platform/db/query.h"

namespace payslip::db {
class Connection;
}

namespace payslip::data {

// The custom parameter lookup: the value of the CUSTOM row of (MODULE, PARAMETER),
// through one parameterised query that callers keep (the main window's
// adsqrySetting, the report form's own two).
class CustomParameterQuery {
 public:
  CustomParameterQuery(db::Connection& connection, std::string name);

  // PARAMETER_VALUE of the first row of (module, parameter); empty when there is none.
  std::string Lookup(std::string_view module, std::string_view parameter);

  db::Query& GetQuery() { return query_; }

 private:
  db::Query query_;
};

// The PDF folder lookup: PARAMETER_VALUE of the first CUSTOM row whose PROGRAM is
// "PDFPATH", trimmed of blanks and with a folder separator appended unless it ends
// in one; empty when there is no such row. A value written with "\" is read as a
// path of this machine (see os::NativePath), so a blank value gives "/", the root
// folder, as "\" is the root of the current drive on Windows.
std::string PdfFolder(db::Connection& connection);

}  // namespace payslip::data
