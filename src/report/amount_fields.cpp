// Amount field handlers.

#include "report/form_payslip.h"

namespace payslip::slip {

void TFormPayslip::ppLabelNETT_CURRGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelNETT_WAGEGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabel41GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelGROSS_WAGEGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelCPFWAGEGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelCPFWAGECURGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelCPFWAGEYTDGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelERCPF1GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelCPFERCURGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelCPFERYTDGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelEECPF1GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelCPFEECURGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelCPFEEYTDGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelSDLGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelYTDSDLGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelFWLGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelYTDFWLGetText(std::string& /*text*/) {}
void TFormPayslip::ppLabel49GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabel4GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelYTDOTH1GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabel52GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabel50GetText(std::string& /*text*/) {}
void TFormPayslip::ppLabelYTDOTH2GetText(std::string& /*text*/) {}
void TFormPayslip::ppDBCalc1GetText(std::string& /*text*/) {}
void TFormPayslip::ppDBCalc2GetText(std::string& /*text*/) {}
void TFormPayslip::ppDBText3GetText(std::string& /*text*/) {}
void TFormPayslip::ppDBText5GetText(std::string& /*text*/) {}

std::string TFormPayslip::GetAmountText(const std::string& /*fieldName*/,
                                        const std::string& /*mode*/) {
  return {};
}
std::string TFormPayslip::CheckLevyClass(db::DataSet& /*levy*/, const std::string& code,
                                         const std::string& /*payrollYear*/) {
  return code;
}
std::string TFormPayslip::ApplyLevyCaption(const std::string& caption,
                                           const std::string& /*payCode*/,
                                           const std::string& /*payCodeCaption*/) {
  return caption;
}
void TFormPayslip::SumPayCodeWindow(const std::string& /*payCode*/, const std::string& /*empNo*/,
                                    const std::string& /*firstPeriod*/,
                                    const std::string& /*lastPeriod*/, Money& /*ytdSum*/,
                                    Money& /*current*/) {}
void TFormPayslip::FillPayCodeSums() {}

}  // namespace payslip::slip
