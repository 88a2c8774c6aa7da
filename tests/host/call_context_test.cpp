/*
 * Checks how a host call turns its arguments into the main window's context: company ids, logo and
 * watermark paths, query code, cycle, overtime flag, user id, and the caption taken from the
 * company setup. Most tests go through the HostCallTest fixture's Call and read shown_ as what the
 * main window received, expecting it to be empty when the call ends earlier. The scripted UI
 * records messages, errors and modal windows in the order they appear, so tests can check both
 * what was said and what came first. The last tests cover the application handle being saved and
 * put back, and a missing table ending the call.
 */
#include <gtest/gtest.h>

#include "host/application.h"
#include "host/form_company.h"
#include "host/form_main.h"
#include "host_call_fixture.h"
#include "platform/os/host_folder.h"
#include "platform/types/utf8_text.h"

namespace payslip::host {
namespace {

using Kind = ui::ScriptedUi::Kind;

// Passes all three clauses and a query code. The payroll year 2024 is the first four characters of
// period 202406, and the logo and watermark paths come from the host folder, an IMAGE subfolder
// and the company code ACME.
TEST_F(HostCallTest, FillsTheContextFromTheArguments) {
  CallArguments arguments;
  arguments.queryClause = " and (( EMPSERV.NEW_SALARY > 3000 ))";
  arguments.accessClause = " and (EMPLOYEE.DEPARTMENT_CODE >= 'D01')";
  arguments.extraClause = " and (EMPLOYEE.EMP_NO >= 'E0001')";
  arguments.queryCode = "HIGHPAY";
  Call(arguments);
  ASSERT_TRUE(shown_);
  const CallContext& context = shown_->context;
  EXPECT_EQ(context.hostWindowHandle, &hostWindow_);
  EXPECT_EQ(context.userId, "ADMIN");
  EXPECT_EQ(context.period, "202406");
  EXPECT_EQ(context.payrollYear, "2024");
  EXPECT_EQ(context.cycleCode, "E");
  EXPECT_EQ(context.queryCode, "HIGHPAY");
  EXPECT_EQ(context.queryClause, *arguments.queryClause);
  EXPECT_EQ(context.accessClause, *arguments.accessClause);
  EXPECT_EQ(context.extraClause, *arguments.extraClause);
  EXPECT_FALSE(context.hideOvertime);
  EXPECT_EQ(context.companyId, "ACME01");
  EXPECT_EQ(context.payrollKind, "ACME01");
  EXPECT_EQ(context.companyCode, "ACME");
  EXPECT_EQ(context.hostClientCode, "CLIENT");
  EXPECT_EQ(context.companyName, "Host Company");
  EXPECT_EQ(context.databasePath, database_.Path());
  EXPECT_EQ(context.hostFolder, os::HostFolder());
  EXPECT_EQ(context.logoPath, os::HostFolder() + "IMAGE/ACME.JPG");
  EXPECT_EQ(context.watermarkPath, os::HostFolder() + "IMAGE/ACME_WATERMARK.PNG");
  EXPECT_EQ(shown_->editUserid, "ADMIN");
  EXPECT_EQ(shown_->editPeriod, "202406");
  EXPECT_EQ(shown_->editCycle, "E");
  EXPECT_FALSE(shown_->editsVisible);
  EXPECT_EQ(shown_->panels,
            (std::vector<std::string>{"Userid : ADMIN", "Period : 202406", "Query : HIGHPAY"}));
  EXPECT_EQ(shown_->caption, "FormMain");
  EXPECT_EQ(shown_->connectUser, "ORVIKPAY8");
  EXPECT_EQ(shown_->connectPassword, "QOLDRAFENUX");
  EXPECT_TRUE(ui_.Texts(Kind::kMessage).empty());
  // An ordinary call shows no message, and the only modal window it opens is the main form.
  EXPECT_EQ(ui_.Texts(Kind::kModal), std::vector<std::string>{"TFormMain"});
}

// One row of the table below: the company id and code passed in, then what the context should hold
// for the id, payroll kind, code, logo and watermark.
struct CompanyCase {
  const char* name;
  std::optional<std::string> companyId;
  std::optional<std::string> companyCode;
  std::string companyIdSeen, payrollKind, companyCodeSeen, logo, watermark;
};

TEST_F(HostCallTest, CompanyIdsAndPictures) {
  const std::string folder = os::HostFolder();
  // The cases trace the rules. An id of exactly COID makes the code MCO, the logo the bare host
  // folder, and the watermark MCO's. CASUAL_COID becomes id COID with payroll kind CASUAL and
  // keeps ACME's pictures. An absent or empty code gives an empty code, an empty logo and a
  // watermark named _WATERMARK.PNG. An absent id reads as empty.
  const CompanyCase cases[] = {
      {"COID: the multi-company pictures", "COID", "ACME", "COID", "COID", "MCO", folder,
       folder + "IMAGE/MCO_WATERMARK.PNG"},
      {"CASUAL_COID: the casual payroll", "CASUAL_COID", "ACME", "COID", "CASUAL", "ACME",
       folder + "IMAGE/ACME.JPG", folder + "IMAGE/ACME_WATERMARK.PNG"},
      {"no company code", "ACME01", std::nullopt, "ACME01", "ACME01", "", "",
       folder + "IMAGE/_WATERMARK.PNG"},
      {"empty company code", "ACME01", "", "ACME01", "ACME01", "", "",
       folder + "IMAGE/_WATERMARK.PNG"},
      {"COID in lower case is an ordinary id", "coid", "ACME", "coid", "coid", "ACME",
       folder + "IMAGE/ACME.JPG", folder + "IMAGE/ACME_WATERMARK.PNG"},
      {"no company id", std::nullopt, "ACME", "", "", "ACME", folder + "IMAGE/ACME.JPG",
       folder + "IMAGE/ACME_WATERMARK.PNG"},
  };
  for (const CompanyCase& c : cases) {
    SCOPED_TRACE(c.name);
    CallArguments arguments;
    arguments.companyId = c.companyId;
    arguments.companyCode = c.companyCode;
    Call(arguments);
    ASSERT_TRUE(shown_);
    EXPECT_EQ(shown_->context.companyId, c.companyIdSeen);
    EXPECT_EQ(shown_->context.payrollKind, c.payrollKind);
    EXPECT_EQ(shown_->context.companyCode, c.companyCodeSeen);
    EXPECT_EQ(shown_->context.logoPath, c.logo);
    EXPECT_EQ(shown_->context.watermarkPath, c.watermark);
  }
}

// Both an absent and an empty query code become ALL, in the context and in the third status panel.
TEST_F(HostCallTest, QueryCodeOfNoneIsAll) {
  for (const std::optional<std::string>& code :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    CallArguments arguments;
    arguments.queryCode = code;
    Call(arguments);
    ASSERT_TRUE(shown_);
    EXPECT_EQ(shown_->context.queryCode, "ALL");
    EXPECT_EQ(shown_->panels.at(2), "Query : ALL");
  }
}

// Each text left null reads as an empty string, so the user panel shows its label with nothing
// after it.
TEST_F(HostCallTest, NullTextArgumentsReadAsEmpty) {
  CallArguments arguments;
  arguments.queryClause.reset();
  arguments.accessClause.reset();
  arguments.extraClause.reset();
  arguments.hostClientCode.reset();
  arguments.companyName.reset();
  arguments.userId.reset();
  Call(arguments);
  ASSERT_TRUE(shown_);
  EXPECT_EQ(shown_->context.queryClause, "");
  EXPECT_EQ(shown_->context.accessClause, "");
  EXPECT_EQ(shown_->context.extraClause, "");
  EXPECT_EQ(shown_->context.hostClientCode, "");
  EXPECT_EQ(shown_->context.companyName, "");
  EXPECT_EQ(shown_->context.userId, "");
  EXPECT_EQ(shown_->panels.at(0), "Userid : ");
}

TEST_F(HostCallTest, CycleFlagGivesTheDefaultCycle) {
  // Only flag 0 gives cycle E; 1, 2 and -1 all give M, so every nonzero flag tried picks M.
  const std::pair<int, const char*> cases[] = {{1, "M"}, {0, "E"}, {2, "M"}, {-1, "M"}};
  for (const auto& [flag, cycle] : cases) {
    CallArguments arguments;
    arguments.cycleFlag = flag;
    Call(arguments);
    ASSERT_TRUE(shown_);
    EXPECT_EQ(shown_->context.cycleCode, cycle) << flag;
    EXPECT_EQ(shown_->editCycle, cycle) << flag;
  }
}

TEST_F(HostCallTest, HideOvertimeOnlyForHIDEOT) {
  // Only the exact upper-case text hides overtime; lower case, a trailing blank or null leave it
  // shown.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {"HIDEOT", true}, {"hideot", false}, {"HIDEOT ", false}, {std::nullopt, false}};
  for (const auto& [text, hide] : cases) {
    CallArguments arguments;
    arguments.hideOvertime = text;
    Call(arguments);
    ASSERT_TRUE(shown_);
    EXPECT_EQ(shown_->context.hideOvertime, hide) << text.value_or("(null)");
  }
}

// Period 202112 gives payroll year 2021. The only setup row is for 2022, so the caption and
// company name stay as passed.
TEST_F(HostCallTest, CaptionStaysWithoutACompanySetupRowOfThePayrollYear) {
  database_.Insert("PAYPARA1", {{"YEAR", "2022"}, {"COMPANY", "Next Year Pte Ltd"}});
  CallArguments arguments;
  arguments.period = 202112;
  Call(arguments);
  ASSERT_TRUE(shown_);
  EXPECT_EQ(shown_->context.period, "202112");
  EXPECT_EQ(shown_->context.payrollYear, "2021");
  EXPECT_EQ(shown_->caption, "FormMain");
  EXPECT_EQ(shown_->context.companyName, "Host Company");
}

// With a setup row for year 2021, the caption joins a version tag with the setup's company name,
// and that name replaces the one passed in.
TEST_F(HostCallTest, CaptionAndCompanyNameFromTheCompanySetup) {
  database_.Insert("PAYPARA1", {{"YEAR", "2021"}, {"COMPANY", "Acme Engineering Pte Ltd"}});
  CallArguments arguments;
  arguments.period = 202112;
  Call(arguments);
  ASSERT_TRUE(shown_);
  EXPECT_EQ(shown_->caption, "[Version : 9.7.6.1] Acme Engineering Pte Ltd");
  EXPECT_EQ(shown_->context.companyName, "Acme Engineering Pte Ltd");
}

// For this user id the call shows two messages before the main window: first the logo path, then
// the query clause.
TEST_F(HostCallTest, PrivilegedUserSeesThePathAndTheQuery) {
  CallArguments arguments;
  arguments.userId = "WOLFRAMZ";
  arguments.queryClause = " and (EMPLOYEE.SEX = 'F')";
  Call(arguments);
  ASSERT_TRUE(shown_);
  EXPECT_EQ(ui_.Texts(Kind::kMessage),
            (std::vector<std::string>{"PATH " + os::HostFolder() + "IMAGE/ACME.JPG",
                                      "DLL QUERY : " + *arguments.queryClause}));
  // The messages come before the main window.
  EXPECT_EQ(ui_.Entries().back().kind, Kind::kModal);
}

// The check for the privileged id is exact. Lower case, one letter off, a leading blank or an
// empty id all show no message.
TEST_F(HostCallTest, OtherUsersSeeNoDiagnosticMessages) {
  // Ids longer than 8 characters never get this far.
  for (const char* user : {"ADMIN", "wolframz", "WOLFRAMY", " WOLFRAM", ""}) {
    ui_.Clear();
    CallArguments arguments;
    arguments.userId = user;
    Call(arguments);
    ASSERT_TRUE(shown_);
    EXPECT_TRUE(ui_.Texts(Kind::kMessage).empty()) << user;
  }
}

// A path with no database ends the call after one DBPATH message. That message is the only
// recorded entry, and neither form is left alive.
TEST_F(HostCallTest, AWrongDatabasePathShowsOneMessageAndNoMainWindow) {
  CallArguments arguments;
  arguments.databasePath = database_.Dir().File("nowhere");
  Call(arguments);
  EXPECT_FALSE(shown_);
  const std::vector<std::string> messages = ui_.Texts(Kind::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("DBPATH : ", 0), 0u) << messages[0];
  EXPECT_EQ(ui_.Entries().size(), 1u);
  EXPECT_EQ(FormMain(), nullptr);
  EXPECT_EQ(FormCompany(), nullptr);
}

// Every id here is over 8 characters. The last has nine multibyte characters, so the limit counts
// characters, as Utf8Length does, not bytes. The error quotes the id and its length, and no form
// stays.
TEST_F(HostCallTest, AUserIdLongerThanItsColumnIsRefusedNeverCut) {
  for (const char* user : {"ADMINISTRATOR", "ABCDEFGHI", "交通津贴交通津贴交"}) {
    ui_.Clear();
    CallArguments arguments;
    arguments.userId = user;
    Call(arguments);
    EXPECT_FALSE(shown_) << user;
    const std::vector<std::string> errors = ui_.Texts(Kind::kError);
    ASSERT_EQ(errors.size(), 1u) << user;
    EXPECT_EQ(errors[0], std::string("User id \"") + user + "\" is too long: it has " +
                             std::to_string(Utf8Length(user)) +
                             " characters and a user id may have at most 8");
    EXPECT_EQ(FormCompany(), nullptr);
  }
  // None of the three refused calls wrote a PAYSLIP row.
  EXPECT_EQ(database_.Count("PAYSLIP"), 0);
}

TEST_F(HostCallTest, UserIdsThatFitAreTakenWithoutTrailingBlanks) {
  struct Case {
    const char* given;
    const char* kept;
  };
  // Eight multibyte characters fit, since length is counted in characters. Trailing blanks are
  // dropped before the check, so "ABCDEFGH    " with 12 characters is taken as ABCDEFGH with no
  // error.
  for (const Case& c : {Case{"ABCDEFGH", "ABCDEFGH"}, Case{"交通津贴交通津贴", "交通津贴交通津贴"},
                        Case{"ADMIN   ", "ADMIN"}, Case{"ABCDEFGH    ", "ABCDEFGH"}}) {
    ui_.Clear();
    CallArguments arguments;
    arguments.userId = c.given;
    Call(arguments);
    ASSERT_TRUE(shown_) << c.given;
    EXPECT_EQ(shown_->context.userId, c.kept);
    EXPECT_EQ(shown_->editUserid, c.kept);
    EXPECT_EQ(shown_->panels[0], std::string("Userid : ") + c.kept);
    EXPECT_TRUE(ui_.Texts(Kind::kError).empty());
  }
}

// Runs without the fixture. The database is made with CUSTOM listed in its second argument, and
// the call is expected to stop with one DBPATH message naming CUSTOM and no modal window.
TEST(HostCall, AMissingCustomTableEndsTheCall) {
  payslip::testing::PayrollDatabase database(true, {"CUSTOM"});
  ui::ScriptedUi ui;
  ui::ScopedUi scoped(ui);
  DLLFmPayForm(nullptr, 0, 0, 0, 0, " ", "", "ALL", nullptr, "", "ADMIN", 0, 0, 0, "ACME01", "",
               "ACME", 202406, 0, "Host Company", database.Path().c_str());
  const std::vector<std::string> messages = ui.Texts(ui::ScriptedUi::Kind::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("DBPATH : "), std::string::npos);
  EXPECT_NE(messages[0].find("CUSTOM"), std::string::npos);
  EXPECT_TRUE(ui.Texts(ui::ScriptedUi::Kind::kModal).empty());
}

// A database made with false is opened as a data dictionary, and the context keeps its path
// exactly as given.
TEST_F(HostCallTest, OpensOnADataDictionary) {
  payslip::testing::PayrollDatabase dictionary(false);
  CallArguments arguments;
  arguments.databasePath = dictionary.Path();
  Call(arguments);
  ASSERT_TRUE(shown_);
  EXPECT_EQ(shown_->context.databasePath, dictionary.Path());
}

// The handle is null before the call; afterwards the application holds the host window, and both
// forms are gone once the call returns.
TEST_F(HostCallTest, TheHostWindowGoesBackToTheApplicationAndNothingStays) {
  ModuleApplication().SetHandle(nullptr);
  Call(CallArguments{});
  ASSERT_TRUE(shown_);
  EXPECT_EQ(ModuleApplication().Handle(), &hostWindow_);
  EXPECT_EQ(FormMain(), nullptr);
  EXPECT_EQ(FormCompany(), nullptr);
}

// Leaving the guard's scope restores the handle it saw when made, undoing the SetHandle inside.
TEST(SavedApplicationHandle, PutsTheHandleBackWhenItGoes) {
  int before = 0, during = 0;
  ModuleApplication().SetHandle(&before);
  {
    SavedApplicationHandle saved;
    ModuleApplication().SetHandle(&during);
  }
  EXPECT_EQ(ModuleApplication().Handle(), &before);
}

// EnsureHandle makes a window only when the handle is null, and a handle already set stays as it
// is. The guard puts back the original handle when the test ends.
TEST(Application, GetsAWindowOfItsOwnWhenItHasNone) {
  SavedApplicationHandle saved;
  ModuleApplication().SetHandle(nullptr);
  ModuleApplication().EnsureHandle();
  EXPECT_NE(ModuleApplication().Handle(), nullptr);
  int host = 0;
  ModuleApplication().SetHandle(&host);
  ModuleApplication().EnsureHandle();
  EXPECT_EQ(ModuleApplication().Handle(), &host);
}

// Only the call is checked: the test passes if it returns.
TEST(DLLInitProc, DoesNothing) { DLLInitProc(1, 2); }

}  // namespace
}  // namespace payslip::host
