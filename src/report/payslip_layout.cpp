#include "report/payslip_layout.h"

namespace payslip::slip {

PayslipLayout::PayslipLayout() {}

PayslipLayout::~PayslipLayout() = default;

}  // namespace payslip::slip
