/*
 * Writes fixed lookup data. One CODE row is written per category, code and description entry. For
 * a given year, each of four pay groups gets one PGRP_HDR row and twelve PGRP_TRX period rows.
 * Each period row takes its dates from Period and its working-day counts from WorkingDays, split
 * into the 1st to 15th and the 16th to month end. Each period row also carries an overtime window
 * that ends on the 20th.
 */
#include "demo/code_tables.h"

#include <string>

#include "demo/calendar.h"
#include "demo/row_writer.h"

namespace payslip::demo {

namespace {

struct CodeRow {
  std::string_view category, code, description;
};

// Rows are written in this order. The LEA rows are the only ones that receive leave settings in
// WriteCodeTables.
constexpr CodeRow kCodes[] = {
    {"DEP", "ADM", "ADMINISTRATION"},
    {"DEP", "FIN", "FINANCE"},
    {"DEP", "HR", "HUMAN RESOURCES"},
    {"DEP", "IT", "INFORMATION TECHNOLOGY"},
    {"DEP", "SAL", "SALES & MARKETING"},
    {"DEP", "ENG", "ENGINEERING"},
    {"DEP", "PRD", "PRODUCTION"},
    {"DEP", "QA", "QUALITY ASSURANCE"},
    {"DEP", "WHS", "WAREHOUSE"},
    {"DEP", "LOG", "LOGISTICS"},
    {"DEP", "MNT", "MAINTENANCE & FACILITIES"},
    {"CAT", "MGT", "MANAGEMENT"},
    {"CAT", "EXE", "EXECUTIVE"},
    {"CAT", "SUP", "SUPERVISORY"},
    {"CAT", "OPR", "OPERATIONS"},
    {"CAT", "TMP", "PART-TIME"},
    {"OCU", "MGR", "MANAGER"},
    {"OCU", "ACCT", "ACCOUNTANT"},
    {"OCU", "CLRK", "CLERK"},
    {"OCU", "ADMX", "ADMIN EXECUTIVE"},
    {"OCU", "HREX", "HR EXECUTIVE"},
    {"OCU", "SLEX", "SALES EXECUTIVE"},
    {"OCU", "PTSA", "SALES ASSISTANT (PART-TIME)"},
    {"OCU", "PROG", "SOFTWARE ENGINEER"},
    {"OCU", "ENGR", "PROCESS ENGINEER"},
    {"OCU", "TECH", "TECHNICIAN"},
    {"OCU", "MTEC", "MAINTENANCE TECHNICIAN"},
    {"OCU", "SUPV", "PRODUCTION SUPERVISOR"},
    {"OCU", "OPER", "MACHINE OPERATOR"},
    {"OCU", "WELD", "WELDER"},
    {"OCU", "QAIN", "QA INSPECTOR"},
    {"OCU", "STKR", "STOREKEEPER"},
    {"OCU", "FKOP", "FORKLIFT OPERATOR"},
    {"OCU", "DRVR", "DRIVER"},
    {"OCU", "CLNR", "CLEANER"},
    {"CST", "CC100", "CORPORATE SERVICES"},
    {"CST", "CC200", "PLANT OPERATIONS"},
    {"CST", "CC300", "COMMERCIAL"},
    {"DIV", "CORP", "CORPORATE DIVISION"},
    {"DIV", "OPS", "OPERATIONS DIVISION"},
    {"DIV", "COMM", "COMMERCIAL DIVISION"},
    {"SEC", "GEN", "GENERAL"},
    {"SEC", "LINE1", "PRODUCTION LINE 1"},
    {"SEC", "LINE2", "PRODUCTION LINE 2"},
    {"SEC", "LINE3", "PRODUCTION LINE 3"},
    {"BRH", "HQ", "TAMPINES HEAD OFFICE"},
    {"BRH", "PLANT", "TUAS PLANT"},
    {"COM", "MPE", "MERLION PRECISION ENGINEERING"},
    {"RAC", "CHI", "CHINESE"},
    {"RAC", "MAL", "MALAY"},
    {"RAC", "IND", "INDIAN"},
    {"RAC", "EUR", "EURASIAN"},
    {"RAC", "OTH", "OTHERS"},
    {"LEA", "ANNU", "ANNUAL LEAVE"},
    {"LEA", "SICK", "SICK LEAVE"},
    {"LEA", "HOSP", "HOSPITALISATION LEAVE"},
    {"LEA", "CHLD", "CHILDCARE LEAVE"},
};

// WritePayGroups picks the work week by comparing these names with "DAILY", so renaming that entry
// changes its week.
constexpr std::string_view kPayGroups[] = {"MONTHLY", "SEMI", "DAILY", "HOURLY"};

}  // namespace

void WriteCodeTables(db::Connection& connection) {
  RowWriter code(connection, "CODE",
                 {"CODE", "CATEGORY", "DESC", "METHOD", "DAY", "SELECTED", "VAR_BUDGET"});
  for (const CodeRow& row : kCodes) {
    // Only the LEA category gets a METHOD, a DAY value and a VAR_BUDGET; every other row gets
    // empty text and 0.
    const bool leave = row.category == "LEA";
    // Leave runs by calendar year, not by each employee's anniversary.
    code.Text("CODE", row.code)
        .Text("CATEGORY", row.category)
        .Text("DESC", row.description)
        .Text("METHOD", leave ? "M" : "")
        .Money("DAY", leave ? 1'400 : 0)
        .Flag("SELECTED", false)
        .Text("VAR_BUDGET", leave ? "A" : "")
        .Insert();
  }
}

// Each group's header spans 1 January to 31 December of the year, followed by one row per month.
void WritePayGroups(db::Connection& connection, int year) {
  RowWriter group(connection, "PGRP_HDR", {"PAY_GROUP", "YEAR", "START_DATE", "END_DATE"});
  RowWriter periods(
      connection, "PGRP_TRX",
      {"PAY_GROUP", "YEAR", "PERIOD", "START_DATE", "MID_DATE", "END_DATE", "WORK_DAY1",
       "WORK_DAY2", "TOTAL", "OT_START_DATE", "OT_MID_DATE", "OT_END_DATE"});
  for (std::string_view payGroup : kPayGroups) {
    group.Text("PAY_GROUP", payGroup)
        .Integer("YEAR", year)
        .Day("START_DATE", MakeDate(year, 1, 1))
        .Day("END_DATE", MakeDate(year, 12, 31))
        .Insert();
    // Only DAILY gets a six-day week. Every other group counts Monday to Friday, and the
    // half-Saturday week is not used here.
    const WorkWeek week = payGroup == "DAILY" ? WorkWeek::kSixDay : WorkWeek::kFiveDay;
    for (int month = 1; month <= 12; ++month) {
      const Period period{year, month};
      // Overtime is cut off on the 20th: it runs from the 21st of the month before.
      const Date overtimeEnd = MakeDate(year, month, 20);
      // The previous month's 20th plus one day gives the 21st. For January this is 21 December of
      // the year before. Day 20 exists in every month, so AddMonths never has to move it to a
      // month end here.
      const Date overtimeStart = AddDays(AddMonths(overtimeEnd, -1), 1);
      // WORK_DAY1 and WORK_DAY2 cover adjoining ranges, so together they equal TOTAL. June 2024
      // gives 10, 10 and 20 on a five-day week, and 13, 12 and 25 on a six-day week. OT_MID_DATE
      // is 14 days after the start; 21 May gives 4 June.
      periods.Text("PAY_GROUP", payGroup)
          .Integer("YEAR", year)
          .Text("PERIOD", period.Text())
          .Day("START_DATE", period.First())
          .Day("MID_DATE", period.Middle())
          .Day("END_DATE", period.Last())
          .Quantity("WORK_DAY1", WorkingDays(period.First(), period.Middle(), week))
          .Quantity("WORK_DAY2", WorkingDays(AddDays(period.Middle(), 1), period.Last(), week))
          .Quantity("TOTAL", WorkingDays(period.First(), period.Last(), week))
          .Day("OT_START_DATE", overtimeStart)
          .Day("OT_MID_DATE", AddDays(overtimeStart, 14))
          .Day("OT_END_DATE", overtimeEnd)
          .Insert();
    }
  }
}

}  // namespace payslip::demo
