#pragma once

namespace payslip::db {
class Connection;
}

// The payslip dialog's e-payslip buttons. The dialog lies below the e-payslip
// room, so it declares what it needs here and that room defines it.
namespace payslip::run {

class TRptParamPaySlip;

// After the lines are built: creates the report form for this run, applies the
// dialog's layout, runs its Button2Click (the e-payslip run) and releases the
// form, also when the run fails.
void GenerateElectronicPayslips(db::Connection& connection, TRptParamPaySlip& dialog);

// "Clear PaySlip": asks "Delete Pay slip?", then deletes the pay advice rows of
// the dialog's cycle for the period, with its audit lines and count message.
void ClearInternetPayAdvice(db::Connection& connection, TRptParamPaySlip& dialog);

// "View Payslip Info": the pay advice rows of the period in the lookup window.
void ViewInternetPayAdvice(db::Connection& connection, TRptParamPaySlip& dialog);

}  // namespace payslip::run
