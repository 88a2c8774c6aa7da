/*
 * Shared fixture for the line-build tests. Each test gets a fresh payroll database, a scripted UI
 * installed while the test runs, a progress window, and options for ADMIN, period 202406, the End
 * Month cycle and employees E0000 to E9999. The Add helpers write rows through db::Table.
 * Employee, header and detail tables are opened with encryption enabled under the same key that
 * Lines and Column use to read PAYSLIP back; allowance codes are written without it. Build and
 * BuildPeriod run BuildPayslipLines, and Lines, Column, Fillers and Messages turn what the build
 * wrote or showed into values the tests compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/progress_window.h"
#include "lines/line_build.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/types/money.h"
#include "platform/ui/scripted_ui.h"
#include "support/payroll_database.h"

namespace payslip::lines::testing {

using Values = std::initializer_list<std::pair<std::string, std::string>>;

// One payslip line as the tests compare it.
struct Line {
  // The line code, such as A00, J01 or Z17; Lines sorts by it.
  std::string prtline;
  std::string desc1;
  // The amounts are text with two decimals, and empty when the stored amount is zero.
  std::string amt1;
  std::string desc2;
  std::string amt2;
  // The defaulted equality compares all five fields, so descriptions must match exactly.
  bool operator==(const Line&) const = default;
};

// A fresh payroll database with the rows a build reads, a scripted UI and the
// progress window; builds for user ADMIN, period 202406, End Month, all employees.
class LineBuildTest : public ::testing::Test {
 protected:
  static constexpr const char* kUser = "ADMIN";
  static constexpr const char* kPeriod = "202406";

  LineBuildTest();

  // EMPLOYEE and EMPSERV rows (the service row of `user`).
  void AddEmployee(const std::string& employee, const std::string& payType = "S",
                   Values employeeValues = {}, Values serviceValues = {},
                   const std::string& user = kUser);
  // A P_HTRX row of the period (cycle "E" unless given in `values`).
  void AddHeader(const std::string& employee, Values values, const std::string& cycle = "E",
                 const std::string& period = kPeriod);
  // A detail row of `table` for (period, cycle, employee).
  void AddDetail(const std::string& table, const std::string& employee, Values values,
                 const std::string& cycle = "E", const std::string& period = kPeriod);
  // An ALLOWNCE setup row of 2024.
  void AddAllowanceCode(const std::string& code, const std::string& description,
                        Values values = {});

  void Build();
  void BuildPeriod(const std::string& period, bool first = true);
  // The user's lines of an employee and period in line-code order.
  std::vector<Line> Lines(const std::string& employee, const std::string& period = kPeriod,
                          const std::string& user = kUser);
  // One column of the employee's line with code `prtline`.
  std::string Column(const std::string& employee, const std::string& prtline,
                     const std::string& column);
  // Filler lines Z<first> … Z17.
  static std::vector<Line> Fillers(int first);
  std::vector<std::string> Messages() const;

  // scopedUi_ follows ui_ in declaration order, so it is built after the UI it takes and destroyed
  // before it.
  payslip::testing::PayrollDatabase db_;
  ui::ScriptedUi ui_;
  ui::ScopedUi scopedUi_{ui_};
  data::TFormMsg progress_;
  LineBuildOptions options_;
};

// gtest finds this PrintTo, so a failing comparison shows each line as {code | desc1 | amt1 |
// desc2 | amt2}.
inline void PrintTo(const Line& line, std::ostream* out) {
  *out << "{" << line.prtline << " | " << line.desc1 << " | " << line.amt1 << " | " << line.desc2
       << " | " << line.amt2 << "}";
}

// The range E0000 to E9999 covers the E-numbered employees; tests using other codes set their own
// bounds.
inline LineBuildTest::LineBuildTest() {
  options_.userId = kUser;
  options_.period = kPeriod;
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E");
  options_.sortIndex = kSortEmployeeNo;
  options_.rangeFrom = "E0000";
  options_.rangeTo = "E9999";
}

inline void LineBuildTest::AddEmployee(const std::string& employee, const std::string& payType,
                                       Values employeeValues, Values serviceValues,
                                       const std::string& user) {
  // The name "Name of <code>" is what the name-sort range test matches. The extra values are
  // appended after the defaults and set in order, so a repeated field takes its later value.
  std::vector<std::pair<std::string, std::string>> master = {{"EMP_NO", employee},
                                                             {"PAY_TYPE", payType},
                                                             {"EMP_NAME", "Name of " + employee},
                                                             {"FCURR_CODE", "SGD"}};
  master.insert(master.end(), employeeValues.begin(), employeeValues.end());
  // Each row is written by opening the table, appending, setting each field as text and posting.
  auto insert = [&](const char* name, const std::vector<std::pair<std::string, std::string>>& row) {
    db::Table data(db_.Connection(), name);
    data.tableName = name;
    data.EnableEncryption("KWELD7384");
    data.Open();
    data.Append();
    for (const auto& [field, value] : row) data.FieldByName(field).SetText(value);
    data.Post();
  };
  insert("EMPLOYEE", master);
  // USERID ties the employee to the user whose build includes them.
  std::vector<std::pair<std::string, std::string>> service = {
      {"EMP_NO", employee}, {"USERID", user}, {"NEW_SALARY", "3000"}};
  service.insert(service.end(), serviceValues.begin(), serviceValues.end());
  insert("EMPSERV", service);
}

inline void LineBuildTest::AddHeader(const std::string& employee, Values values,
                                     const std::string& cycle, const std::string& period) {
  db::Table data(db_.Connection(), "P_HTRX");
  data.tableName = "P_HTRX";
  data.EnableEncryption("KWELD7384");
  data.Open();
  data.Append();
  // The key fields are set first, so a CYCLE or PERIOD in `values` overrides the argument.
  data.FieldByName("PERIOD").SetText(period);
  data.FieldByName("CYCLE").SetText(cycle);
  data.FieldByName("EMPCODE").SetText(employee);
  for (const auto& [field, value] : values) data.FieldByName(field).SetText(value);
  data.Post();
}

inline void LineBuildTest::AddDetail(const std::string& table, const std::string& employee,
                                     Values values, const std::string& cycle,
                                     const std::string& period) {
  db::Table data(db_.Connection(), table);
  data.tableName = table;
  data.EnableEncryption("KWELD7384");
  data.Open();
  data.Append();
  // As in AddHeader, the key fields come first and can be overridden by `values`.
  data.FieldByName("PERIOD").SetText(period);
  data.FieldByName("CYCLE").SetText(cycle);
  data.FieldByName("EMPCODE").SetText(employee);
  for (const auto& [field, value] : values) data.FieldByName(field).SetText(value);
  data.Post();
}

inline void LineBuildTest::AddAllowanceCode(const std::string& code, const std::string& description,
                                            Values values) {
  db::Table data(db_.Connection(), "ALLOWNCE");
  data.tableName = "ALLOWNCE";
  data.Open();
  data.Append();
  data.FieldByName("ALLOW_CODE").SetText(code);
  // Every allowance code is written for year 2024.
  data.FieldByName("YEAR").SetText("2024");
  data.FieldByName("DESC").SetText(description);
  for (const auto& [field, value] : values) data.FieldByName(field).SetText(value);
  data.Post();
}

// Build always passes true as `first`.
inline void LineBuildTest::Build() { BuildPeriod(kPeriod); }

inline void LineBuildTest::BuildPeriod(const std::string& period, bool first) {
  BuildPayslipLines(db_.Connection(), options_, first, period);
}

inline std::vector<Line> LineBuildTest::Lines(const std::string& employee,
                                              const std::string& period, const std::string& user) {
  db::Query query(db_.Connection(), "lines");
  query.sql.Add("SELECT PRTLINE,DESC1,AMT1,DESC2,AMT2,ID FROM PAYSLIP");
  query.sql.Add("WHERE USERID = :USERID AND EMP_NO = :EMP AND PERIOD = :PERIOD");
  // Ordering by ID after PRTLINE keeps rows that share a code in ID order.
  query.sql.Add("ORDER BY PRTLINE, ID");
  query.ParamByName("USERID").SetText(user);
  query.ParamByName("EMP").SetText(employee);
  query.ParamByName("PERIOD").SetText(period);
  query.EnableEncryption("KWELD7384");
  query.Open();
  std::vector<Line> lines;
  for (; !query.Eof(); query.Next()) {
    auto amount = [&](const char* name) {
      const Money value = query.FieldByName(name).AsMoney();
      // A zero amount becomes empty text, so "" in an expected Line means zero.
      return value.IsZero() ? std::string() : value.ToText(2);
    };
    lines.push_back({query.FieldByName("PRTLINE").AsText(), query.FieldByName("DESC1").AsText(),
                     amount("AMT1"), query.FieldByName("DESC2").AsText(), amount("AMT2")});
  }
  return lines;
}

inline std::string LineBuildTest::Column(const std::string& employee, const std::string& prtline,
                                         const std::string& column) {
  db::Query query(db_.Connection(), "line");
  // The query filters on kUser and the line code but not on period, and reads the first row
  // returned.
  query.sql.Add("SELECT * FROM PAYSLIP WHERE USERID = :USERID AND EMP_NO = :EMP AND PRTLINE = :P");
  query.ParamByName("USERID").SetText(kUser);
  query.ParamByName("EMP").SetText(employee);
  query.ParamByName("P").SetText(prtline);
  query.EnableEncryption("KWELD7384");
  query.Open();
  // Gives "<no line>" when no row matches.
  if (query.Eof()) return "<no line>";
  return query.FieldByName(column).AsText();
}

inline std::vector<Line> LineBuildTest::Fillers(int first) {
  std::vector<Line> lines;
  for (int n = first; n <= 17; ++n) {
    // Numbers below 10 get a leading zero, so Fillers(4) gives Z04 to Z17, 14 lines; a start above
    // 17 gives none.
    lines.push_back({std::string("Z") + (n < 10 ? "0" : "") + std::to_string(n), "", "", "", ""});
  }
  return lines;
}

inline std::vector<std::string> LineBuildTest::Messages() const {
  // Returns the texts the scripted UI showed as messages, in the order shown.
  return ui_.Texts(ui::ScriptedUi::Kind::kMessage);
}

}  // namespace payslip::lines::testing
