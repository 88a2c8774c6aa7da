// Home and host currency split (MARISCOVE): the work table and the printed region.
#include <gtest/gtest.h>

#include "platform/report/report_error.h"
#include "report/form_payslip.h"
#include "report/home_host_rules.h"
#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

const std::vector<std::string> kRegion = {"ppLabelFCURR",  "ppLabel_HOME",  "ppLabel_HOST1",
                                          "ppLabel_HOST2", "ppLabel_HOST3", "ppLabel_HOST4",
                                          "ppLabelNETT"};

// A MARISCOVE company with foreign-currency employees of June 2024.
struct HomeHostSite : SlipFigures {
  HomeHostSite() { context.clientProfile1 = "MARISCOVE"; }

  // An employee paid in `currency` with an end-month nett wage and one line.
  void Paid(const std::string& empNo, const std::string& nett, const std::string& currency = "USD",
            const std::string& cycle = "E") {
    Employee(empNo, {{"FCURR_CODE", currency}});
    Header(empNo, "202406", cycle, {{"NETT_WAGE", nett}});
    Line(empNo, "202406", "A00", {{"DESC1", "BASIC PAY"}, {"AMT1", nett}});
  }
  void Settings(const std::string& empNo, const std::string& method, const std::string& input,
                const std::string& rate) {
    Row("EMPMISC", {{"EMP_NO", empNo},
                    {"METHOD", method},
                    {"INPUT_AMOUNT", input},
                    {"EX_RATE", rate},
                    {"HOME_CTRY", "MY"},
                    {"HOST_CTRY", "SG"}});
  }
  void Item(const std::string& empNo, const std::string& period, const std::string& code,
            const std::string& currency, const std::string& amount) {
    Row("P_DTRXF", {{"EMP_NO", empNo},
                    {"PERIOD", period},
                    {"ALLOWANCE", code},
                    {"CURRENCY", currency},
                    {"AMOUNT", amount}});
  }
  // The texts the region printed, in kRegion order, for each payslip.
  std::vector<std::vector<std::string>> Region(const std::string& dump) {
    std::vector<std::vector<std::string>> pages;
    for (std::size_t i = 0; i < kRegion.size(); ++i) {
      const std::vector<std::string> texts = Printed(dump, kRegion[i]);
      if (pages.size() < texts.size()) pages.resize(texts.size());
      for (std::size_t p = 0; p < texts.size(); ++p) {
        pages[p].resize(kRegion.size());
        pages[p][i] = texts[p];
      }
    }
    return pages;
  }
  // A column of the user's work table row of `empNo`; "<none>" without a row.
  std::string Work(const std::string& empNo, const std::string& column) {
    db::Query q(database.Connection(), "work");
    q.sql.Add("SELECT * FROM P_HISTRPT1 WHERE USERID=:U AND EMP_NO=:E");
    q.ParamByName("U").SetText(context.userId);
    q.ParamByName("E").SetText(empNo);
    q.Open();
    if (q.Eof()) return "<none>";
    return q.FieldByName(column).AsMoney().ToText(2);
  }
};

struct SplitCase {
  const char* name;
  const char* method;
  const char* input;
  const char* rate;
  const char* nett;
  std::vector<std::string> region;
  const char* homeSplitPercent;
};

class HomeHostRegion : public ::testing::TestWithParam<SplitCase> {};

TEST_P(HomeHostRegion, PrintsTheSplitOfTheNettPay) {
  const SplitCase& c = GetParam();
  HomeHostSite f;
  f.Paid("E001", c.nett);
  f.Settings("E001", c.method, c.input, c.rate);
  f.Open();
  const std::string dump = f.Print();
  EXPECT_EQ(f.Region(dump), std::vector<std::vector<std::string>>{c.region});
  EXPECT_EQ(f.Work("E001", "HOME_SPLIT%"), c.homeSplitPercent);
  EXPECT_TRUE(f.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Methods, HomeHostRegion,
    ::testing::Values(
        SplitCase{"FixedHome",
                  "F",
                  "1000",
                  "1.25",
                  "3000",
                  {"USD", "1000.00", "2000.00", "1.2500", "2500.00", "0.00", "3000.00"},
                  "0.00"},
        // A fixed home amount above the nett pay pays home the nett pay, host nothing.
        SplitCase{"FixedHomeAboveNett",
                  "F",
                  "1000",
                  "1.25",
                  "800",
                  {"USD", "800.00", "0.00", "1.2500", "0.00", "0.00", "800.00"},
                  "0.00"},
        SplitCase{"HomePercentage",
                  "P",
                  "30",
                  "1.1",
                  "2000",
                  {"USD", "600.00", "1400.00", "1.1000", "1540.00", "0.00", "2000.00"},
                  "30.00"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Foreign pay items add to their side; an item of another currency changes nothing,
// and standing items of period 999999 count every period.
TEST(HomeHostSplit, ForeignItemsOfBothSidesAndStandingItems) {
  HomeHostSite f;
  f.Paid("E001", "3000");
  f.Settings("E001", "F", "1000", "1.25");
  f.Item("E001", "202406", "HALW", "HOME", "100");
  f.Item("E001", "202406", "HDED", "HOME", "-20");
  f.Item("E001", "202406", "XALW", "EURO", "999");
  f.Item("E001", "202405", "OLD", "HOST", "777");
  f.Item("E001", "999999", "RENT", "HOST", "50");
  f.Open();
  const std::string dump = f.Print();
  EXPECT_EQ(f.Region(dump),
            (std::vector<std::vector<std::string>>{
                {"USD", "1080.00", "2000.00", "1.2500", "2550.00", "50.00", "3080.00"}}));
  EXPECT_EQ(f.Work("E001", "HOME_ALLW"), "100.00");
  EXPECT_EQ(f.Work("E001", "HOME_DEDUCT"), "-20.00");
  EXPECT_EQ(f.Work("E001", "HOST_ALLW"), "50.00");
  EXPECT_EQ(f.Work("E001", "HOST_DEDUCT"), "0.00");
}

// An employee without split settings is named, gets no work row and prints zeros;
// the next employee keeps their own split.
TEST(HomeHostSplit, EmployeeWithoutSettingsPrintsZeros) {
  HomeHostSite f;
  f.Paid("E001", "3000");
  f.Settings("E001", "F", "1000", "1.25");
  f.Paid("E002", "2000");
  f.Paid("E003", "1000");
  f.Settings("E003", "P", "50", "2");
  f.Open();
  const std::string dump = f.Print();
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"EMPMISC Unable to Locate Employee E002"});
  EXPECT_EQ(f.Work("E002", "NETTPAY"), "<none>");
  EXPECT_EQ(f.Region(dump),
            (std::vector<std::vector<std::string>>{
                {"USD", "1000.00", "2000.00", "1.2500", "2500.00", "0.00", "3000.00"},
                {"", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                {"USD", "500.00", "500.00", "2.0000", "1000.00", "0.00", "1000.00"}}));
}

// Employees paid in SGD are not split; the other cycles of the period add up.
TEST(HomeHostSplit, SgdEmployeesStayOutAndAllMainCyclesCount) {
  HomeHostSite f;
  f.Paid("E001", "3000", "SGD");
  f.Settings("E001", "F", "1000", "1");
  f.Paid("E002", "1000");
  f.Header("E002", "202406", "B", {{"NETT_WAGE", "500"}});
  f.Settings("E002", "F", "0", "1");
  f.Open();
  EXPECT_EQ(f.Work("E001", "NETTPAY"), "<none>");
  EXPECT_EQ(f.Work("E002", "NETTPAY"), "1500.00");
  EXPECT_EQ(f.Work("E002", "HOST_NETT"), "1500.00");
}

// An invalid method ends the form's creation and keeps the user's last split.
TEST(HomeHostSplit, InvalidMethodStopsAndKeepsTheLastSplit) {
  HomeHostSite f;
  f.Paid("E001", "3000");
  f.Settings("E001", "F", "1000", "1.25");
  f.Paid("E002", "2000");
  f.Settings("E002", "X", "10", "1");
  f.Row("P_HISTRPT1", {{"USERID", "ADMIN"}, {"EMP_NO", "E009"}, {"NETTPAY", "42"}});
  try {
    f.Open();
    FAIL() << "no error";
  } catch (const report::ReportError& error) {
    EXPECT_STREQ(error.what(), "Invalid Method!");
  }
  EXPECT_EQ(f.Work("E009", "NETTPAY"), "42.00");
  EXPECT_EQ(f.Work("E001", "NETTPAY"), "<none>");
}

// Other profiles neither print the region nor touch the work table.
TEST(HomeHostSplit, OtherProfilesHideTheRegion) {
  HomeHostSite f;
  f.context.clientProfile1.clear();
  f.Paid("E001", "3000");
  f.Settings("E001", "F", "1000", "1.25");
  f.Open();
  const std::string dump = f.Print();
  EXPECT_TRUE(f.Region(dump).empty());
  EXPECT_EQ(f.Work("E001", "NETTPAY"), "<none>");
}

// Home-currency amounts of foreign items (ARATE1) count in the total earnings.
TEST(HomeHostSplit, TotalsAddTheForeignLineColumns) {
  HomeHostSite f;
  f.Paid("E001", "3000");
  f.Settings("E001", "F", "1000", "1.25");
  f.Line("E001", "202406", "J01", {{"DESC1", "HOUSING"}, {"ARATE1", "400"}});
  f.Open();
  EXPECT_EQ(SlipFigures::Printed(f.Print(), "ppDBCalc1"), std::vector<std::string>{"3,400.00"});
}

TEST(HomeHostRules, SplitNettByMethod) {
  EXPECT_EQ(SplitNett("F", Money::Parse("1000"), 1.25, Money::Parse("3000")).host,
            Money::Parse("2500"));
  EXPECT_EQ(SplitNett("F", Money::Parse("1000"), 1.25, Money::Parse("800")).home,
            Money::Parse("800"));
  EXPECT_EQ(SplitNett("P", Money::Parse("33.3333"), 1, Money::Parse("100")).home,
            Money::Parse("33.33"));
  EXPECT_THROW(SplitNett("", Money(), 1, Money::Parse("100")), report::ReportError);
  EXPECT_THROW(SplitNett("f", Money(), 1, Money::Parse("100")), report::ReportError);
}

}  // namespace
}  // namespace payslip::slip
