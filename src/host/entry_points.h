#pragma once

#include <cstdint>

// The exported entry points of the payslip module, with C linkage. A 32-bit
// Windows build gives them the standard Windows calling convention.
#if defined(_WIN32) && !defined(_WIN64)
#define PAYSLIP_STDCALL __stdcall
#else
#define PAYSLIP_STDCALL
#endif

#if defined(_WIN32)
#define PAYSLIP_EXPORT __declspec(dllexport)
#else
#define PAYSLIP_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Runs the payslip function for the host: opens the payroll database at
// `databasePath`, fills the call context from the arguments, shows the main window
// modally and releases everything before it returns. Text arguments are
// zero-terminated 8-bit strings; a null pointer reads as empty. Any failure on the
// way is shown as "DBPATH : " + its message, and the call returns normally.
//   hostWindow      the host's window handle, given back to the application at the end
//   queryClause     employee selection of the query in force (" and (...)" or " ")
//   accessClause    employees the user may see ("" or "and ...")
//   queryCode       the query in force; empty reads as "ALL"
//   hideOvertime    "HIDEOT" clears the overtime and basic salary print options
//   extraClause     further condition of transaction and pay advice selections
//   userId          the logged-on user
//   companyId       "COID" (multi-company), "CASUAL_COID" (casual payroll) or an id
//   hostClientCode  the host's client code
//   companyCode     base name of the company's pictures
//   period          the pay period as the number YYYYMM
//   cycleFlag       non-zero: mid month ("M"); zero: end month ("E")
//   companyName     printed on reports unless the company setup names the company
//   databasePath    a data-dictionary file (.add) or a folder of free tables
// The arguments marked unused are accepted and ignored.
PAYSLIP_EXPORT void PAYSLIP_STDCALL DLLFmPayForm(
    void* hostWindow, std::int32_t unused2, std::int32_t unused3, std::int32_t unused4,
    std::int32_t unused5, const char* queryClause, const char* accessClause, const char* queryCode,
    const char* hideOvertime, const char* extraClause, const char* userId, std::int32_t unused12,
    std::int32_t unused13, std::int32_t unused14, const char* companyId, const char* hostClientCode,
    const char* companyCode, std::int32_t period, std::int32_t cycleFlag, const char* companyName,
    const char* databasePath);

// Accepted for the host's start-up; does nothing.
PAYSLIP_EXPORT void PAYSLIP_STDCALL DLLInitProc(std::int32_t unused1, std::int32_t unused2);

}  // extern "C"
