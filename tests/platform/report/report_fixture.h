#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/text_dump_device.h"
#include "support/temp_dir.h"

namespace payslip::report::testing {

// True when `text` holds `part`; the message shows the text otherwise.
inline ::testing::AssertionResult Has(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << part << "\" not in:\n" << text;
}

// Payslip-like lines: employees with a few lines each.
inline std::vector<db::TableSchema> LineTables() {
  using enum db::FieldType;
  return {{"LINES",
           {{"EMP_NO", kText, 12},
            {"PRTLINE", kInteger},
            {"DESC1", kText, 30},
            {"AMT1", kMoney},
            {"HIRED", kDate}},
           {{"EMP_NO;PRTLINE", true}},
           false}};
}

// A fresh database per test with LINES rows, a query over them in employee
// order, and a pipeline over the query.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::CreateDatabase(dir_.File("r.add"), LineTables(), "", false);
    connection_.connectPath = dir_.File("r.add");
    connection_.Open();
  }

  void AddLine(const std::string& emp, int line, const std::string& desc, const std::string& amount,
               const std::string& hired = "2020-01-15") {
    db::Query insert(connection_, "Insert");
    insert.sql.Add(
        "INSERT INTO LINES (EMP_NO, PRTLINE, DESC1, AMT1, HIRED) VALUES (:E, :L, :D, "
        ":A, :H)");
    insert.ParamByName("E").SetText(emp);
    insert.ParamByName("L").SetInteger(line);
    insert.ParamByName("D").SetText(desc);
    insert.ParamByName("A").SetMoney(Money::Parse(amount));
    insert.ParamByName("H").SetText(hired);
    insert.ExecSQL();
  }

  // Opens the lines in employee and line order and makes it the main pipeline.
  void OpenLines(Report& report) {
    query_.sql.Clear();
    query_.sql.Add("SELECT * FROM LINES ORDER BY EMP_NO, PRTLINE");
    query_.Open();
    report.mainPipeline = &pipeline_;
  }

  // Prints `report` into a text dump and returns it.
  std::string Dump(Report& report) {
    std::ostringstream out;
    TextDumpDevice device(out);
    report.clock = &clock_;
    report.PrintToDevice(device);
    return out.str();
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  payslip::testing::TempDir dir_;
  db::Connection connection_;
  db::Query query_{connection_, "AdsQueryEmp"};
  DataSetPipeline pipeline_{"ppDBPipeline1", query_};
  os::FixedClock clock_{
      {Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}}, {9, 30, 5}}};
};

}  // namespace payslip::report::testing
