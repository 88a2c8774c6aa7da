/*
 * Turns one employee's pay run into database rows: a P_HTRX header, one row per detail item in
 * eight detail tables, and one YTDEMPL row of CPF wage bases. PayRecordWriter holds one RowWriter
 * per table, each checked against the schema and prepared once in the constructor, so a missing
 * table or column fails before any row is written. Each Write call first inserts the header, then
 * walks the run's item lists in a fixed order, then writes the wage-base row. The item and leave
 * counters live in the writer, so their numbers keep rising across all employees written through
 * the same instance.
 */
#include "demo/pay_records.h"

#include <cstdlib>
#include <string_view>

namespace payslip::demo {

namespace {

// The key every detail row shares with its header.
void Key(RowWriter& row, const std::string& period, std::string_view cycle,
         const std::string& employee) {
  // RowWriter::Insert clears every column after each row, so every header and detail row must set
  // this key again; a skipped call would store the index blank instead of the real key.
  row.Text("PERIOD", period).Text("CYCLE", cycle).Text("EMPCODE", employee);
}

// Unpaid-day, unpaid-hour and absence rows have the same shape and differ only in the name of
// their type column, which the caller passes in.
void WriteAttendance(RowWriter& row, std::string_view typeColumn, const AttendanceItem& item,
                     const std::string& period, std::string_view cycle,
                     const std::string& employee) {
  Key(row, period, cycle, employee);
  row.Text(typeColumn, item.type)
      .Money("RATE", item.rate)
      .Quantity("FREQUENCY", item.quantity)
      .Money("AMOUNT", item.amount)
      .Insert();
}

}  // namespace

// Each column list is checked case-insensitively against the live table and becomes that writer's
// INSERT. A name the table lacks throws db::DbError here, so a bad list fails before any row is
// written.
PayRecordWriter::PayRecordWriter(db::Connection& connection)
    : header_(connection, "P_HTRX",
              {"PERIOD",      "CYCLE",           "EMPCODE",         "PAYDAY",     "DAILY_RATE",
               "HOURLY_RATE", "BASIC",           "NPL_AMT",         "ABSENT_AMT", "LATENESS_AMT",
               "TOTAL_NPL",   "CPFEMPEE",        "CPFEMPER",        "FWL",        "SDF",
               "GROSS_WAGE",  "CPF_WAGE",        "NETT_WAGE",       "OTAMT",      "SHIFTAMT",
               "RESTAMT",     "TOTAL_ALLOWANCE", "TOTAL_DEDUCTION", "ANLV_CUR",   "ANLV_YTD",
               "ANLV_BAL",    "SICKLV_CUR",      "SICKLV_YTD",      "SICKLV_BAL", "TOTAL_CPF",
               "NVC",         "BASICNVC",        "BANKAMT",         "CHEQAMT",    "CASHAMT",
               "CHEQNO"}),
      items_(connection, "P_DTRXAW",
             {"PERIOD", "CYCLE", "EMPCODE", "ALLW_DED_CODE", "NO", "AMOUNT", "RATE", "FREQUENCY"}),
      leavePay_(connection, "P_DTRXLV",
                {"PERIOD", "CYCLE", "EMPCODE", "ALLW_DED_CODE", "ID", "DAY", "HOUR", "HOURLYRATE",
                 "DAILYRATE", "AMOUNT", "DAILYAMT", "HOURLYAMT"}),
      overtime_(connection, "P_DTRXOT",
                {"PERIOD", "CYCLE", "EMPCODE", "OTTYPE", "OT_DESC", "OTFACTOR", "OT_TYPE", "OTHRS",
                 "OTRATE", "OTAMT"}),
      shifts_(connection, "P_DTRXSF",
              {"PERIOD", "CYCLE", "EMPCODE", "SHIFT_STATUS", "SHIFT_DESC", "SHIFT_RATE", "SHIFT_NO",
               "SHIFTAMT"}),
      restDays_(connection, "P_DTRXRD",
                {"PERIOD", "CYCLE", "EMPCODE", "RESTDAY_TYPE", "RATE", "FREQUENCY", "AMOUNT"}),
      unpaidDays_(connection, "P_DTRXND",
                  {"PERIOD", "CYCLE", "EMPCODE", "NPL_DAY_TYPE", "RATE", "FREQUENCY", "AMOUNT"}),
      unpaidHours_(connection, "P_DTRXNH",
                   {"PERIOD", "CYCLE", "EMPCODE", "NPL_HOUR_TYPE", "RATE", "FREQUENCY", "AMOUNT"}),
      absences_(connection, "P_DTRXAS",
                {"PERIOD", "CYCLE", "EMPCODE", "ABSENT_TYPE", "RATE", "FREQUENCY", "AMOUNT"}),
      wageBase_(
          connection, "YTDEMPL",
          {"PERIOD", "CYCLE", "EMPCODE", "CPFOWWAGE", "CPFAWWAGE", "ACTUAL_AW_PAID", "EmployeeCPF",
           "EmployerCPF", "OTWAGE", "NPLWAGE", "NPLDAY", "ABSENTDAY", "WORKDAY"}) {}

// Every row of one call shares the period text, the one-letter cycle and the employee number as
// its key.
void PayRecordWriter::Write(const DemoEmployee& employee, const Period& period, const PayRun& run) {
  const std::string periodText = period.Text();
  // Views the single cycle character in place; the view stays valid only while `run` is alive,
  // which covers this call.
  const std::string_view cycle(&run.cycle, 1);
  const std::string& empNo = employee.empNo;

  // Header money figures come from the run as they stand or from its own totals; none are
  // recomputed here.
  Key(header_, periodText, cycle, empNo);
  header_.Quantity("PAYDAY", run.payDay)
      .Money("DAILY_RATE", run.dailyRate)
      .Money("HOURLY_RATE", run.hourlyRate)
      .Money("BASIC", run.basic)
      .Money("NPL_AMT", run.UnpaidDayTotal())
      .Money("ABSENT_AMT", run.AbsenceTotal())
      .Money("LATENESS_AMT", run.UnpaidHourTotal())
      .Money("TOTAL_NPL", run.AttendanceTotal())
      .Money("CPFEMPEE", run.cpfEmployee)
      .Money("CPFEMPER", run.cpfEmployer)
      .Money("FWL", run.levy)
      .Money("SDF", run.sdl)
      .Money("GROSS_WAGE", run.gross)
      .Money("CPF_WAGE", run.cpfWage)
      .Money("NETT_WAGE", run.nett)
      .Money("OTAMT", run.OvertimeTotal())
      .Money("SHIFTAMT", run.ShiftTotal())
      .Money("RESTAMT", run.RestDayTotal())
      .Money("TOTAL_ALLOWANCE", run.AllowanceTotal())
      .Money("TOTAL_DEDUCTION", run.DeductionTotal())
      .Quantity("ANLV_CUR", run.annualTaken)
      .Quantity("ANLV_YTD", run.annualYearToDate)
      .Quantity("ANLV_BAL", run.cycle == 'E' ? run.annualBalance : 0)
      .Quantity("SICKLV_CUR", run.sickTaken)
      .Quantity("SICKLV_YTD", run.sickYearToDate)
      .Quantity("SICKLV_BAL", run.cycle == 'E' ? run.sickBalance : 0)
      .Money("TOTAL_CPF", run.cpfEmployer - run.cpfEmployee)
      .Money("NVC", run.mvc)
      .Money("BASICNVC", run.basic - run.mvc)
      .Money("BANKAMT", run.payment.bank)
      .Money("CHEQAMT", run.payment.cheque)
      .Money("CASHAMT", run.payment.cash)
      .Integer("CHEQNO", run.chequeNo)
      .Insert();

  // NO comes from a counter that is never reset, so item numbers stay unique across every employee
  // this writer handles, not just within one run.
  for (const PayItem& item : run.items) {
    Key(items_, periodText, cycle, empNo);
    items_.Text("ALLW_DED_CODE", item.code)
        .Integer("NO", nextItemNo_++)
        .Money("AMOUNT", item.amount)
        .Money("RATE", item.rate)
        .Quantity("FREQUENCY", item.frequency)
        .Insert();
  }
  // ID works like NO above, with its own counter shared across all runs.
  for (const LeavePay& pay : run.leavePay) {
    Key(leavePay_, periodText, cycle, empNo);
    leavePay_.Text("ALLW_DED_CODE", pay.code)
        .Integer("ID", nextLeaveId_++)
        .Quantity("DAY", pay.days)
        .Quantity("HOUR", pay.hours)
        .Money("HOURLYRATE", pay.hourlyRate)
        .Money("DAILYRATE", pay.dailyRate)
        .Money("AMOUNT", pay.amount)
        .Money("DAILYAMT", pay.dailyAmount)
        .Money("HOURLYAMT", pay.hourlyAmount)
        .Insert();
  }
  for (const OvertimeItem& item : run.overtime) {
    Key(overtime_, periodText, cycle, empNo);
    // OTFACTOR is kept in tenths in the kind and stored as a real, so 15 becomes 1.5; every
    // overtime row is marked as hour-based with "H".
    overtime_.Text("OTTYPE", std::to_string(item.kind->type))
        .Text("OT_DESC", item.kind->description)
        .Real("OTFACTOR", static_cast<double>(item.kind->factorTenths) / 10.0)
        .Text("OT_TYPE", "H")
        .Quantity("OTHRS", item.hours)
        .Money("OTRATE", item.rate)
        .Money("OTAMT", item.amount)
        .Insert();
  }
  for (const ShiftItem& item : run.shifts) {
    Key(shifts_, periodText, cycle, empNo);
    shifts_.Integer("SHIFT_STATUS", item.kind->status)
        .Text("SHIFT_DESC", item.kind->description)
        .Real("SHIFT_RATE", AsDouble(item.rate))
        .Quantity("SHIFT_NO", item.count)
        .Money("SHIFTAMT", item.amount)
        .Insert();
  }
  for (const RestDayItem& item : run.restDays) {
    Key(restDays_, periodText, cycle, empNo);
    restDays_.Text("RESTDAY_TYPE", item.kind->type)
        .Money("RATE", item.rate)
        .Quantity("FREQUENCY", item.days)
        .Money("AMOUNT", item.amount)
        .Insert();
  }
  // The three attendance lists go to separate tables through the same helper, each with its own
  // type column.
  for (const AttendanceItem& item : run.unpaidDays) {
    WriteAttendance(unpaidDays_, "NPL_DAY_TYPE", item, periodText, cycle, empNo);
  }
  for (const AttendanceItem& item : run.unpaidHours) {
    WriteAttendance(unpaidHours_, "NPL_HOUR_TYPE", item, periodText, cycle, empNo);
  }
  for (const AttendanceItem& item : run.absences) {
    WriteAttendance(absences_, "ABSENT_TYPE", item, periodText, cycle, empNo);
  }

  // Wage bases and contributions are kept as positive figures.
  Key(wageBase_, periodText, cycle, empNo);
  // Ordinary and additional CPF wages are recorded only for employees for whom Local() is true;
  // for others both are 0. The run holds the employee share and the attendance total as negative
  // figures, so they are negated here, e.g. an employee share of -200.00 is stored as 200.00.
  wageBase_.Money("CPFOWWAGE", employee.Local() ? run.ordinaryWage : 0)
      .Money("CPFAWWAGE", employee.Local() ? run.additionalWage : 0)
      .Money("ACTUAL_AW_PAID", run.additionalPaid)
      .Money("EmployeeCPF", -run.cpfEmployee)
      .Money("EmployerCPF", run.cpfEmployer)
      .Money("OTWAGE", run.OvertimeTotal())
      .Money("NPLWAGE", -run.AttendanceTotal())
      .Quantity("NPLDAY", run.UnpaidDays())
      .Quantity("ABSENTDAY", run.AbsentDays())
      .Quantity("WORKDAY", run.workDays)
      .Insert();
}

// Collects the row counts of the eight detail writers keyed by table name; the header and
// wage-base counts have their own accessors and are left out.
std::map<std::string, std::int64_t> PayRecordWriter::DetailRows() const {
  std::map<std::string, std::int64_t> rows;
  for (const RowWriter* writer : {&items_, &leavePay_, &overtime_, &shifts_, &restDays_,
                                  &unpaidDays_, &unpaidHours_, &absences_}) {
    rows[writer->Table()] = writer->Rows();
  }
  return rows;
}

}  // namespace payslip::demo
