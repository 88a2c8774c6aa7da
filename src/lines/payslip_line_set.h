#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types/money.h"

namespace payslip::db {
class Field;
class Query;
}  // namespace payslip::db

namespace payslip::lines {

// The order a build works in, and the order it leaves behind.
inline constexpr const char* kWorkingOrder = "USERID;EMP_NO;PRTLINE";
inline constexpr const char* kFinalOrder = "USERID;PERIOD;CYCLE;EMP_NO";
// The overtime writer finds lines by description.
inline constexpr const char* kDescriptionOrder = "USERID;PERIOD;EMP_NO;DESC1";

// Filler lines make every payslip at least this long.
inline constexpr int kPayslipLines = 17;

// Where a deduction goes.
enum class Placement {
  kFirstFree,           // the first line of the employee whose deductions side is free
  kMergeByDescription,  // as kFirstFree, but a line with the same description is shared
};

// Whether a line's deductions side is free for a deduction: neither a description
// nor an amount. An amount without its text (the month's employee CPF of an employee
// whose year-to-date CPF nets to zero) still holds its side. Every walk that places a
// deduction asks this.
bool IsDeductionSideFree(std::string_view desc2, Money amt2);

// The payslip lines of one user and period (the live PAYSLIP data set of the report
// data module) as the build writes them: one employee at a time, with the line
// counter (lines of the employee, for the filler lines) and the suffix counter
// (the running number of line codes such as F01, J02, K03).
class PayslipLineSet {
 public:
  // `lines` is the open live query over PAYSLIP; new rows get USERID from its
  // new-record handler.
  PayslipLineSet(db::Query& lines, std::string userId);
  ~PayslipLineSet();
  PayslipLineSet(const PayslipLineSet&) = delete;
  PayslipLineSet& operator=(const PayslipLineSet&) = delete;

  db::Query& Data() { return lines_; }
  const std::string& UserId() const { return userId_; }

  // Starts an employee: the line counter goes back to 0.
  void SetEmployee(std::string employee);
  const std::string& Employee() const { return employee_; }
  int LineCounter() const { return lineCounter_; }

  // Starts a writer's run of line codes.
  void ResetSuffix() { suffixCounter_ = 0; }
  // The next suffix, "01", "02", …
  std::string NextSuffix();
  // The largest number nn of the employee's lines <letter>nn written so far; 0 when
  // there is none.
  int LastNumberOf(char letter) const;
  // Lets the suffix counter go on after `number` when that is further on.
  void ContinueSuffixAfter(int number);

  // Sets the working order USERID;EMP_NO;PRTLINE.
  void UseWorkingOrder();
  // Moves to the employee's line with code `prtline`; false when there is none.
  // REQUIRES: the working order.
  bool FindLine(std::string_view prtline);
  // Appends a line of the employee and counts it; the data set stays in insert
  // state with PRTLINE, PERIOD, CYCLE and EMP_NO set.
  void AppendLine(std::string_view prtline, std::string_view period, std::string_view cycle);
  // Edits the current line.
  void Edit();
  void Post();
  // Deletes the current line and uncounts it.
  void DeleteLine();

  db::Field& Field(std::string_view name);
  // Whether the line table has the column (AMT5, AMT7 and AMT8 may be missing).
  bool HasColumn(std::string_view name);
  // Adds `amount` to a money column of the line being edited.
  void AddAmount(std::string_view name, Money amount);

  // Opens the deductions side a deduction takes: the first line of the employee
  // whose deductions side is free (IsDeductionSideFree) or, when merging, whose DESC2
  // equals a non-empty `description`, edited; else a new line "K" + NextSuffix with
  // `period`, `cycle`. The data set is left in edit or insert state. Sets the
  // working order.
  void OpenDeductionSide(Placement placement, std::string_view description, std::string_view period,
                         std::string_view cycle);

  // Moves to the employee's first line whose DESC1 equals `description` and edits
  // it; false when there is none.
  bool EditLineWithDescription(std::string_view description);

  // Counts empty lines Z<line counter> until the employee has kPayslipLines lines.
  // They are never read back by the build, so they wait for WriteHeldLines.
  void AddFillerLines(std::string_view period);
  // Writes the lines held back since the last call, many rows per statement (each
  // statement is a round trip to a database server): the lines posted while the
  // data set stages its writes, then the filler lines.
  void WriteHeldLines();

 private:
  // What the walks of the employee's lines look at, kept as the lines are written so
  // that a walk costs no reading: the employee's lines in working order.
  struct Entry {
    std::int64_t id;
    std::string prtline;
    std::string desc1;
    std::string desc2;
    Money amt2;
  };
  void Remember();
  void Forget(std::int64_t id);
  // Positions the data set on `entry` in working order and edits it.
  void EditEntry(const Entry& entry);

  struct Filler {
    std::string employee;
    std::string period;
    std::string prtline;
  };
  // The statement writing `rows` filler lines, prepared once per row count.
  db::Query& FillerStatement(std::size_t rows);
  void WriteFillerLines();

  db::Query& lines_;
  std::vector<Filler> fillers_;
  std::unique_ptr<db::Query> fullBatch_;
  std::unique_ptr<db::Query> lastBatch_;
  std::size_t lastBatchRows_ = 0;
  std::vector<Entry> entries_;
  std::string userId_;
  std::string employee_;
  int lineCounter_ = 0;
  int suffixCounter_ = 0;
};

}  // namespace payslip::lines
