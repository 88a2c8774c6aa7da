/*
 * Turns the rows of the CUSTOM table into a CustomSettings record. ScanCustom walks the open data
 * set from its first row and passes each row's PROGRAM, PARAMETER and PARAMETER_VALUE text to
 * ApplyCustomRow, which fills the fields that the row's program or parameter selects.
 */
#include "data/custom_settings.h"

#include "platform/db/data_set.h"

namespace payslip::data {

void ApplyCustomRow(CustomSettings& settings, std::string_view program, std::string_view parameter,
                    std::string_view parameterValue) {
  // This test stands apart from the chain below, so an RP_FOLDER row also falls through to the
  // chain: with program RP_FOLDER and parameter PAYCODE1, both reportFolder and payCode1 take the
  // value.
  if (program == "RP_FOLDER") settings.reportFolder = parameterValue;

  if (program == "CUSTOMID3") {
    settings.clientProfile3 = parameter;
    settings.clientProfile3Value = parameterValue;
  } else if (program == "CUSTOMID1") {
    settings.clientProfile1 = parameter;
    settings.clientProfile1Value = parameterValue;
  } else if (program == "CUSTOMID2") {
    settings.clientProfile2 = parameter;
    settings.clientProfile2Value = parameterValue;
  } else if (program == "CUSTOMID5") {
    settings.clientProfile5 = parameter;
  } else if (program == "CUSTOMID") {
    settings.clientProfile = parameter;
  } else if (parameter == "PAYCODE1") {
    settings.payCode1 = parameterValue;
  } else if (program == "COMPID") {
    // The company code comes from the host; the row only ends the chain.
  } else if (program == "COMPCODE") {
    settings.remoteCompanyCode = parameter;
  } else if (program == "BATCH_PAYSLIP") {
    // Any other parameter text, "yes" or " YES" included, gives false, and a later BATCH_PAYSLIP
    // row can turn the flag off again.
    settings.batchPayslip = parameter == "YES";
  } else if (parameter == "PDF_NAME") {
    settings.pdfNameKey = parameter;
    settings.pdfNameTemplate = parameterValue;
  } else if (parameter == "FORMATPWD") {
    settings.passwordFormat = parameterValue;
  }
}

void ScanCustom(db::DataSet& custom, CustomSettings& settings) {
  // The three fields are looked up once, before the walk; the loop reads their text again after
  // each move to the next row.
  db::Field& program = custom.FieldByName("PROGRAM");
  db::Field& parameter = custom.FieldByName("PARAMETER");
  db::Field& parameterValue = custom.FieldByName("PARAMETER_VALUE");
  for (custom.First(); !custom.Eof(); custom.Next()) {
    ApplyCustomRow(settings, program.AsText(), parameter.AsText(), parameterValue.AsText());
  }
}

}  // namespace payslip::data
