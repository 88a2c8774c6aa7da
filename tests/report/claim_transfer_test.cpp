// Medical claim transfer (PENDRAKO): the period's claims rebuilt in the history
// tables and printed as a statement of one line per claim code.
#include <gtest/gtest.h>

#include "data/progress_window.h"
#include "platform/report/report_error.h"
#include "report/form_payslip.h"
#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

struct StatementLine {
  std::string prtline;
  std::string desc1;
  std::string amt1;
  bool operator==(const StatementLine&) const = default;
};

// A PENDRAKO company of June 2024 whose claim codes are booked under pay codes.
struct ClaimSite : SlipFigures {
  ClaimSite() {
    context.clientProfile3 = "PENDRAKO";
    Code("GP", "GP VISIT", "MEDGP");
    Code("DENT", "DENTAL", "MEDDN");
    Code("SPEC", "SPECIALIST", "MEDSP");
  }
  void Code(const std::string& code, const std::string& description, const std::string& payCode) {
    Row("CODE",
        {{"CATEGORY", "MED"}, {"CODE", code}, {"DESC", description}, {"MAPFIELD", payCode}});
  }
  void Claim(const std::string& empNo, const std::string& code, const std::string& amount,
             const std::string& period = "202406") {
    Row("MEDICAL", {{"EMPCODE", empNo},
                    {"PERIOD_TO_TRANSFER", period},
                    {"CYCLE", "E"},
                    {"MEDICAL_CODE", code},
                    {"EMPLOYER_AMOUNT", amount},
                    {"TRANSFER_TO_PAYROLL", "T"}});
  }
  // The user's lines of an employee in line-code order; amounts "" when null.
  std::vector<StatementLine> Lines(const std::string& empNo) {
    db::Query q(database.Connection(), "lines");
    q.sql.Add("SELECT PRTLINE,DESC1,AMT1 FROM PAYSLIP WHERE USERID=:U AND EMP_NO=:E");
    q.sql.Add("ORDER BY PRTLINE");
    q.ParamByName("U").SetText(context.userId);
    q.ParamByName("E").SetText(empNo);
    data::EnableTablePassword(q);
    std::vector<StatementLine> lines;
    for (q.Open(); !q.Eof(); q.Next()) {
      db::Field& amount = q.FieldByName("AMT1");
      lines.push_back({q.FieldByName("PRTLINE").AsText(), q.FieldByName("DESC1").AsText(),
                       amount.IsNull() ? "" : amount.AsMoney().ToText(2)});
    }
    return lines;
  }
  // One value of the history table's row of (employee, period); "<none>" without one.
  std::string History(const std::string& table, const std::string& empNo, const std::string& column,
                      const std::string& period = "202406") {
    db::Query q(database.Connection(), "history");
    q.sql.Add("SELECT * FROM " + table + " WHERE EMPCODE=:E AND PERIOD=:P");
    q.ParamByName("E").SetText(empNo);
    q.ParamByName("P").SetText(period);
    data::EnableTablePassword(q);
    q.Open();
    if (q.Eof()) return "<none>";
    return q.FieldByName(column).AsText();
  }
  long long Rows(const std::string& table, const std::string& where = "1=1") {
    db::Query q(database.Connection(), "count");
    q.sql.Add("SELECT COUNT(*) AS N FROM " + table + " WHERE " + where);
    data::EnableTablePassword(q);
    q.Open();
    return q.FieldByName("N").AsInteger();
  }
  // Blank statement lines from `first` to 31.
  static std::vector<StatementLine> Blanks(int first) {
    std::vector<StatementLine> lines;
    for (int n = first; n <= 31; ++n) lines.push_back({std::to_string(n), "", ""});
    return lines;
  }

  data::TFormMsg progress;
};

TEST(ClaimTransfer, OneLinePerClaimCodeThenBlankLinesTo31) {
  ClaimSite f;
  f.Employee("E001");
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Claim("E001", "GP", "25");
  f.Claim("E001", "GP", "15");
  f.Claim("E001", "DENT", "100");
  f.Claim("E001", "SPEC", "60");
  f.Open();
  std::vector<StatementLine> expected = {
      {"11", "DENTAL", "100.00"}, {"12", "GP VISIT", "40.00"}, {"13", "SPECIALIST", "60.00"}};
  for (const StatementLine& blank : ClaimSite::Blanks(14)) expected.push_back(blank);
  EXPECT_EQ(f.Lines("E001"), expected);
  EXPECT_EQ(f.History("OP_HTRX", "E001", "NETT_WAGE"), "200");
  EXPECT_EQ(f.History("OP_HTRX", "E001", "BANKAMT"), "200");
  EXPECT_EQ(f.History("OP_HTRX", "E001", "CYCLE"), "E");
  EXPECT_EQ(f.History("OYTDEMPL", "E001", "CYCLE"), "E");
  EXPECT_EQ(f.Rows("OP_DTRXAW", "EMPCODE='E001' AND ALLW_DED_CODE='MEDGP' AND AMOUNT=40"), 1);
  // The statement prints, with the nett pay read from the history table.
  SlipFigures::OpenRunQueries(*f.form);
  const std::string dump = f.Print();
  const std::vector<std::string> printed = SlipFigures::Printed(dump, "ppDBText2");
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(printed.begin(), printed.begin() + 3),
            (std::vector<std::string>{"DENTAL", "GP VISIT", "SPECIALIST"}));
}

TEST(ClaimTransfer, TwentyFiveCodesLeaveNoBlankLines) {
  ClaimSite f;
  f.Employee("E001");
  for (int i = 0; i < 25; ++i) {
    const std::string code = "C" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    f.Code(code, "CLAIM " + code, "P" + code);
    f.Claim("E001", code, "1");
  }
  f.Open();
  const std::vector<StatementLine> lines = f.Lines("E001");
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines.front().prtline, "11");
  EXPECT_EQ(lines.back(), (StatementLine{"35", "CLAIM C24", "1.00"}));
}

// A reversal is booked and printed, counts as a deduction and stays out of the nett.
TEST(ClaimTransfer, ReversalCountsAsDeductionOutsideTheNett) {
  ClaimSite f;
  f.Employee("E001");
  f.Claim("E001", "GP", "40");
  f.Claim("E001", "DENT", "-15");
  f.Open();
  EXPECT_EQ(f.Lines("E001").front(), (StatementLine{"11", "DENTAL", "-15.00"}));
  EXPECT_EQ(f.History("OP_HTRX", "E001", "NETT_WAGE"), "40");
  EXPECT_EQ(f.History("OP_HTRX", "E001", "TOTAL_ALLOWANCE"), "40");
  EXPECT_EQ(f.History("OP_HTRX", "E001", "TOTAL_DEDUCTION"), "-15");
  EXPECT_EQ(f.Rows("OP_DTRXAW", "EMPCODE='E001' AND AMOUNT=-15"), 1);
}

// The history holds every employee with claims; payslip lines go only to the user's
// employees under the call's clauses.
TEST(ClaimTransfer, LinesOnlyForTheUsersEmployeesUnderTheClauses) {
  ClaimSite f;
  f.Employee("E001");
  f.Employee("E003");
  f.Row("EMPLOYEE", {{"EMP_NO", "E002"}, {"EMP_NAME", "Not mine"}});
  f.Row("EMPSERV", {{"EMP_NO", "E002"}, {"USERID", "CLERK2"}});
  f.context.queryClause = " AND EMPLOYEE.EMP_NO <> 'E003'";
  for (const char* empNo : {"E001", "E002", "E003"}) f.Claim(empNo, "GP", "10");
  f.Open();
  EXPECT_EQ(f.Lines("E001").size(), 21u);
  EXPECT_TRUE(f.Lines("E002").empty());
  EXPECT_TRUE(f.Lines("E003").empty());
  for (const char* empNo : {"E001", "E002", "E003"}) {
    EXPECT_EQ(f.History("OP_HTRX", empNo, "NETT_WAGE"), "10") << empNo;
  }
}

// Only the period is rebuilt: other periods stay; the period's old rows go, also of
// employees without claims now.
TEST(ClaimTransfer, RebuildsOnlyThePeriod) {
  ClaimSite f;
  f.Employee("E001");
  f.Row("OP_HTRX",
        {{"EMPCODE", "E001"}, {"PERIOD", "202405"}, {"CYCLE", "E"}, {"NETT_WAGE", "70"}});
  f.Row("OP_HTRX",
        {{"EMPCODE", "E009"}, {"PERIOD", "202406"}, {"CYCLE", "E"}, {"NETT_WAGE", "99"}});
  f.Claim("E001", "GP", "30");
  f.Claim("E001", "GP", "55", "202405");
  f.Open();
  EXPECT_EQ(f.History("OP_HTRX", "E001", "NETT_WAGE", "202405"), "70");
  EXPECT_EQ(f.History("OP_HTRX", "E001", "NETT_WAGE"), "30");
  EXPECT_EQ(f.History("OP_HTRX", "E009", "NETT_WAGE"), "<none>");
}

TEST(ClaimTransfer, PeriodWithoutClaimsEmptiesTheUsersLines) {
  ClaimSite f;
  f.Employee("E001");
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Open();
  EXPECT_TRUE(f.Lines("E001").empty());
  EXPECT_EQ(f.Rows("OP_HTRX"), 0);
}

// A claim code without its MED code row ends the run and leaves the history and the
// user's lines as they were.
TEST(ClaimTransfer, UnknownClaimCodeRollsEverythingBack) {
  ClaimSite f;
  f.Employee("E001");
  f.Employee("E002");
  f.Line("E001", "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", "3000"}});
  f.Row("OP_HTRX",
        {{"EMPCODE", "E001"}, {"PERIOD", "202406"}, {"CYCLE", "E"}, {"NETT_WAGE", "12"}});
  f.Claim("E001", "GP", "30");
  f.Claim("E002", "XRAY", "80");
  try {
    f.Open();
    FAIL() << "the transfer went on";
  } catch (const report::ReportError& error) {
    EXPECT_STREQ(error.what(), "ERR 6001. Unable to locate PAYCODE : XRAY Employee#E002");
  }
  EXPECT_EQ(f.History("OP_HTRX", "E001", "NETT_WAGE"), "12");
  EXPECT_EQ(f.Rows("OP_DTRXAW"), 0);
  EXPECT_EQ(f.Lines("E001"), (std::vector<StatementLine>{{"A00", "BASIC PAY", "3000.00"}}));
  EXPECT_FALSE(f.progress.Visible());
}

// A confirmed stop also leaves everything as it was and says so.
TEST(ClaimTransfer, StopRollsEverythingBack) {
  ClaimSite f;
  f.Employee("E001");
  f.Employee("E002");
  f.Row("OP_HTRX",
        {{"EMPCODE", "E001"}, {"PERIOD", "202406"}, {"CYCLE", "E"}, {"NETT_WAGE", "12"}});
  f.Claim("E001", "GP", "30");
  f.Claim("E002", "GP", "80");
  f.ui.AnswerConfirm(true);
  int pumps = 0;
  f.ui.onProcessMessages = [&] {
    if (++pumps == 2) f.ui.PressKey(ui::Key::kEscape);
  };
  EXPECT_THROW(f.Open(), report::ReportError);
  EXPECT_EQ(f.History("OP_HTRX", "E001", "NETT_WAGE"), "12");
  EXPECT_EQ(f.History("OP_HTRX", "E002", "NETT_WAGE"), "<none>");
}

// PAYSLIP/ZIPFILE names the archive; it must not switch the claim statement off.
TEST(ClaimTransfer, ArchiveNameDoesNotSwitchTheProfileOff) {
  ClaimSite f;
  f.Custom("", "PAYSLIP", "ZIPFILE", "slips.zip");
  f.Employee("E001");
  f.Claim("E001", "GP", "30");
  f.Open();
  EXPECT_EQ(f.Lines("E001").size(), 21u);
  EXPECT_EQ(f.form->Context.clientProfile3, "PENDRAKO");
  EXPECT_EQ(f.form->ArchiveNameProfile().code, "ZIPFILE");
  EXPECT_EQ(f.form->ArchiveNameProfile().value, "slips.zip");
}

}  // namespace
}  // namespace payslip::slip
