/*
 * Per-row handlers of the payslip detail band: before each row prints they move or resize fields
 * by its HOURS, DAYS and DESC2 values, and text events choose the quantity column's text or blank
 * the CPF indicator.
 */
#include "report/form_payslip.h"
#include "util/number_format.h"

namespace payslip::slip {

void TFormPayslip::ppDetailBand2BeforeGenerate() {
  ppDBTextDAYS->SetLeftInches(RowMoney("HOURS") > Money() ? 1.65 : 1.95);
  ppDBText2->SetWidthInches(RowMoney("DAYS") == Money() ? 2.4 : 1.7187);
  ppDBText13->SetLeftInches(RowText("DESC2").starts_with("NPL Hr") ? 5.3229 : 5.5729);
}

void TFormPayslip::ppDBText9GetText(std::string& text) {
  Money hours = RowMoney("HOURS");
  Money days = RowMoney("DAYS");
  Money amt3 = RowMoney("AMT3");
  // The first non-zero of HOURS, DAYS and AMT3 wins. AMT3 prints in parentheses, so 1234.5 shows
  // as ( 1,234.50 ). When all three are zero the text is empty.
  if (hours != Money()) {
    text = util::FormatFloat(quantityFormat, hours);
  } else if (days != Money()) {
    text = util::FormatFloat(quantityFormat, days);
  } else if (amt3 != Money()) {
    text = util::FormatFloat("( #,##0.00 )", amt3);
  } else {
    text.clear();
  }
}

void TFormPayslip::ppDBText14GetText(std::string& text) {
  if (!Options.printCpfIndicator) text.clear();
}

void TFormPayslip::ppDBTextRATE1GetText(std::string& /*text*/) {}

void TFormPayslip::ppLabel10GetText(std::string& /*text*/) {}

}  // namespace payslip::slip
