/*
 * Tests TDataModulePageProducer1, which expands <#TAG> templates. The fixture inserts four
 * employees with different identity fields and one EMPMISC row. It opens an employee query indexed
 * by EMP_NO as the field source and fixes the template date, period end date, company id, period
 * and clock. Each case positions the query on an employee with FindKey and checks what Expand
 * returns. Further tests cover the month tag moving the template date, the period-number tag, the
 * trailing line break, a missing EMPMISC row and fields the source lacks.
 */
#include "epayslip/template_expander.h"

#include <gtest/gtest.h>

#include <string>

#include "epayslip/epayslip_error.h"
#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"
#include "support/payroll_database.h"

namespace payslip::epayslip {
namespace {

using Kind = ui::ScriptedUi::Kind;

// Employees with the fields the tags read, the expander over them.
class TemplateExpanderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 00123 has NEW_IC and a tax number, 00124 only a tax number, 00125 neither, and 00126 a short
    // NEW_IC; between them they reach each DOBNRICFIN branch.
    database_.Insert("EMPLOYEE", {{"EMP_NO", "00123"},
                                  {"DOB", "1980-03-05"},
                                  {"NEW_IC", "S8012345A"},
                                  {"INCOME_TAX_AC_NO", "T1234567Z"}});
    database_.Insert(
        "EMPLOYEE",
        {{"EMP_NO", "00124"}, {"DOB", "1980-03-05"}, {"INCOME_TAX_AC_NO", "T1234567Z"}});
    database_.Insert("EMPLOYEE", {{"EMP_NO", "00125"}, {"DOB", "1980-03-05"}});
    database_.Insert("EMPLOYEE", {{"EMP_NO", "00126"}, {"DOB", "1980-03-05"}, {"NEW_IC", "AB1"}});
    // Only 00123 has an EMPMISC row, so CHAR tags for any other employee take the missing-row
    // path.
    database_.Insert("EMPMISC", {{"EMP_NO", "00123"}, {"CHAR1", "ONE"}, {"CHAR2", "TWO"}});
    employees_.sql.Add(
        "SELECT EMP_NO, DOB, NEW_IC, INCOME_TAX_AC_NO, EMP_PASS_AC_NO FROM EMPLOYEE");
    employees_.EnableEncryption(std::string(payroll::kTablePassword));
    // The index on EMP_NO lets FindKey position the query on one employee.
    employees_.SetIndexFieldNames("EMP_NO");
    employees_.Open();
    expander_.fieldSource = &employees_;
    expander_.templateDate =
        Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}};
    expander_.periodEndDate =
        Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{30}};
  }

  std::string ExpandFor(const std::string& empNo, const std::string& text) {
    // FindKey must succeed, otherwise Expand would read whichever employee is current.
    EXPECT_TRUE(employees_.FindKey({db::Value(empNo)}));
    return expander_.Expand(text);
  }

  ui::ScriptedUi ui_;
  ui::ScopedUi scoped_{ui_};
  payslip::testing::PayrollDatabase database_;
  db::Query employees_{database_.Connection(), "employees"};
  os::FixedClock clock_{
      {Date{std::chrono::year{2024}, std::chrono::month{7}, std::chrono::day{1}}, {9, 5, 7}}};
  // The expander reads employee fields through fieldSource, which SetUp sets, and takes <#NOW>
  // from the fixed clock.
  TDataModulePageProducer1 expander_{database_.Connection(), "202406", "ACME01", &clock_};
};

struct TagCase {
  const char* empNo;
  const char* text;
  const char* expected;
};

TEST_F(TemplateExpanderTest, ReplacesEveryTag) {
  // DOBNRICFIN writes the birth date as DDMMYYYY, then the last four characters of NEW_IC, or of
  // the tax number when NEW_IC is missing, or nothing: S8012345A gives 345A and T1234567Z gives
  // 567Z, while AB1 is shorter than four and stays whole. Tag names match in any case, unknown
  // tags expand to nothing, width is ignored, CHAR10 falls back to the employee number, and an
  // unclosed tag stays as text.
  const TagCase cases[] = {
      {"00123", "<#DOBNRICFIN>", "05031980345A"},
      {"00124", "<#DOBNRICFIN>", "05031980567Z"},
      {"00125", "<#DOBNRICFIN>", "05031980"},
      {"00126", "<#dobnricfin>", "05031980AB1"},
      {"00123", "<#COMPID>", "ACME01"},
      {"00123", "<#DDMMYYYY>-<#DDMMYY>-<#YYYY>", "28062024-280624-2024"},
      {"00123", "<#PERIOD_END_DATE>", "2024-06-30"},
      {"00123", "<#NOW>", "2024-07-01-090507"},
      {"00123", "A<#EMP_NO>B", "A00123B"},
      {"00123", "A<#NOSUCHTAG>B", "AB"},
      {"00123", "<#EMP_NO width=8>.pdf", "00123.pdf"},
      {"00123", "<#CHAR1>/<#CHAR2>/<#CHAR10>", "ONE/TWO/00123"},
      {"00123", "<#YR><#MMM>", "2024JUN"},
      {"00123", "no tags <# unclosed", "no tags <# unclosed"},
  };
  for (const TagCase& test : cases) {
    SCOPED_TRACE(test.text);
    // Reset on each pass because <#MMM> moves the template date.
    expander_.templateDate =
        Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}};
    EXPECT_EQ(ExpandFor(test.empNo, test.text), test.expected);
  }
  // None of these cases shows a message.
  EXPECT_TRUE(ui_.Texts(Kind::kMessage).empty());
}

TEST_F(TemplateExpanderTest, MonthTagMovesTheTemplateDateForLaterTags) {
  // <#MMM> sets the template date to the first of its month, so the second DDMMYYYY shows day 01
  // where the first showed 28.
  EXPECT_EQ(ExpandFor("00123", "<#DDMMYYYY><#MMM><#DDMMYYYY>"), "28062024JUN01062024");
}

TEST_F(TemplateExpanderTest, PeriodNumberIsTwoOnlyForSpecialAndBonus) {
  for (const char* cycle : {"M", "E", "C", "D", "1", "2", "3", "4", "5", "S", "B"}) {
    expander_.cycleCode = cycle;
    // Only S and B give period number 2; every other cycle code gives 1.
    const std::string expected = std::string(cycle) == "S" || std::string(cycle) == "B" ? "2" : "1";
    EXPECT_EQ(ExpandFor("00123", "<#PN>"), expected) << cycle;
  }
}

TEST_F(TemplateExpanderTest, DocumentEndsWithALineBreakThatExpandRemoves) {
  EXPECT_TRUE(employees_.FindKey({db::Value("00123")}));
  // FormatString ends the text with CR LF, and Expand removes it; the tab in the second input is
  // gone from the result too.
  EXPECT_EQ(expander_.FormatString("x<#EMP_NO>"), "x00123\r\n");
  EXPECT_EQ(expander_.Expand("x\t<#EMP_NO>"), "x00123");
}

TEST_F(TemplateExpanderTest, MissingMiscRowShowsOneMessageAndCharTenFallsBack) {
  // With no EMPMISC row for 00124, CHAR10 falls back to the employee number and exactly one
  // message names the employee.
  EXPECT_EQ(ExpandFor("00124", "<#CHAR10>"), "00124");
  EXPECT_EQ(ui_.Texts(Kind::kMessage),
            std::vector<std::string>{"Unable to locate Employee# 00124"});
}

TEST_F(TemplateExpanderTest, FieldTheSourceLacksIsAnErrorExceptEmployeeNumber) {
  db::Query list(database_.Connection(), "list");
  list.sql.Add("SELECT EMP_NAME FROM EMPLOYEE");
  list.EnableEncryption(std::string(payroll::kTablePassword));
  list.Open();
  expander_.fieldSource = &list;
  // A source without EMP_NO still expands that tag, here to nothing.
  EXPECT_EQ(expander_.Expand("<#EMP_NO>x"), "x");
  // Any other tag that this source lacks throws.
  EXPECT_ANY_THROW(expander_.Expand("<#COMID>"));
  expander_.periodText = "2024X6";
  // A period text whose month part is not a number makes <#MMM> raise EPayslipError.
  EXPECT_THROW(expander_.Expand("<#MMM>"), EPayslipError);
}

}  // namespace
}  // namespace payslip::epayslip
