/*
 * Reads single values out of the CUSTOM table. CustomParameterQuery builds its two-line statement
 * once, and each Lookup closes, rebinds MODULE and PARAMETER, opens, reads and closes again, so
 * one kept query serves any number of lookups. PdfFolder runs a one-off query for the PDFPATH row
 * and turns its value into a folder path of this machine.
 */
#include "data/custom_parameters.h"

#include "platform/db/connection.h"
#include "platform/os/host_folder.h"
#include "util/text.h"

namespace payslip::data {

CustomParameterQuery::CustomParameterQuery(db::Connection& connection, std::string name)
    : query_(connection, std::move(name)) {
  query_.sql.Add("select PARAMETER_VALUE from  CUSTOM");
  query_.sql.Add("where MODULE=:MODULE AND parameter=:PARAMETER");
}

std::string CustomParameterQuery::Lookup(std::string_view module, std::string_view parameter) {
  // Closing first lets a query left open by an earlier call take new parameter values.
  query_.Close();
  query_.ParamByName("module").SetText(module);
  query_.ParamByName("Parameter").SetText(parameter);
  query_.Open();
  std::string value =
      query_.IsEmpty() ? std::string() : query_.FieldByName("parameter_value").AsText();
  query_.Close();
  return value;
}

std::string PdfFolder(db::Connection& connection) {
  db::Query query(connection, "PdfFolder");
  query.sql.Add("SELECT PARAMETER_VALUE FROM CUSTOM WHERE PROGRAM='PDFPATH'");
  query.Open();
  // No PDFPATH row gives an empty string, which is not the same as a blank value: a blank value
  // gives "/".
  if (query.IsEmpty()) return {};
  const std::string folder = util::TrimSpaces(query.FieldByName("PARAMETER_VALUE").AsText());
  std::string native = os::NativePath(folder);
  // A blank value still names a folder: the root, as "\" does on Windows.
  return native.empty() ? "/" : os::WithTrailingSeparator(std::move(native));
}

}  // namespace payslip::data
