// Footer summary handlers.

#include "report/form_payslip.h"

namespace payslip::slip {

void TFormPayslip::ppGroupFooterBand2BeforeGenerate() {}
void TFormPayslip::plbl2GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabel33GetText(std::string& /*text*/) {}
void TFormPayslip::FillLeaveSummary() {}
void TFormPayslip::FillBankDetail() {}
void TFormPayslip::FillPeriodDates() {}
void TFormPayslip::FillEsppOrDailyDates() {}

}  // namespace payslip::slip
