#pragma once

#include <string>
#include <string_view>

#include "platform/types/money.h"

namespace payslip::lines {

struct LineBuildState;

// Writers of the attendance details of a transaction row: overtime (F lines, or one
// F99 total under profile OTLIMIT), shifts (G), rest days (H) on the earnings side,
// and unpaid leave by days and hours and absence on the deductions side.

void AddOvertimeLines(LineBuildState& state);
void AddShiftLines(LineBuildState& state);
void AddRestDayLines(LineBuildState& state);

// Each places its details' non-zero amounts on the first free deductions sides and
// answers their sum, for the comparison with the row's TOTAL_NPL.
Money AddUnpaidDayLines(LineBuildState& state);
Money AddUnpaidHourLines(LineBuildState& state);
Money AddAbsenceLines(LineBuildState& state);

// CPF type flag of an attendance deduction type: "O" for the ordinary-wage types,
// "A" for every other.
std::string NplTypeFlag(std::string_view type);

}  // namespace payslip::lines
