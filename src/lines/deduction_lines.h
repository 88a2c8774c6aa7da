#pragma once

#include <string>
#include <string_view>

#include "lines/payslip_line_set.h"
#include "platform/types/money.h"

namespace payslip::lines {

struct LineBuildState;

// Writers of the deductions side: the deduction codes of the period (self-help fund
// codes merged per description), the mid-month advance, the foreign-currency
// deductions of profile MARISCOVE, and the removal of a basic line without basic pay.

// Whether a deduction code is a self-help fund code (CDAC, MOSQ, EUCF, SINDA).
bool IsFundCode(std::string_view code);

// Places one deduction: `own` takes the first free deductions side, otherwise a line
// of the same description is shared. TYPE2 becomes `type`; benefit deductions are
// also added to AMT8 when the line table has it.
void PlaceDeduction(LineBuildState& state, bool own, const std::string& description, Money amount,
                    const std::string& type);

// Once per employee, while one of the employee's transaction rows is current: reads
// the employee's deduction entries of the period and cycles (AdsQueryDEDUCT follows
// the transaction rows) for AddDeductionLines.
void ReadDeductionEntries(LineBuildState& state);
// Once per employee, at its close: places the entries ReadDeductionEntries read.
void AddDeductionLines(LineBuildState& state);
// Once per row: under "Mid && End Month" with "Print Mid Month Advance?", the M row's
// nett wage as a negative "Mid Month Advance".
void AddMidMonthAdvance(LineBuildState& state);
// Profile MARISCOVE, E rows: deductions in the employee's foreign currency.
void AddForeignDeductionLines(LineBuildState& state);
// Once per employee: an A00 line without basic pay goes, unless "Print Basic
// Salaries" is ticked; the employee CPF it carried moves to a free deductions side.
void DropEmptyBasicLine(LineBuildState& state);

}  // namespace payslip::lines
