/*
 * Drives the payslip parameter dialog through its Generate, Clear and View buttons with a scripted
 * UI and checks the messages, audit rows and table contents each one leaves. Each Click builds a
 * new DialogDriver, so only the database carries state from one press to the next. Click records
 * the lookup range shown, every UI line, and the error and message texts apart.
 */
#include <gtest/gtest.h>

#include "lookup_capture.h"
#include "run_fixture.h"

namespace payslip::epayslip {
namespace {

using Kind = ui::ScriptedUi::Kind;

class DialogButtonsTest : public EPayslipRunTest {
 protected:
  // Shows the dialog, gives the giro date and clicks `button`; `confirm` answers
  // the question.
  void Click(const std::string& button, bool confirm = false) {
    run::DialogDriver driver(connection_, context_);
    driver.Ui().AnswerConfirm(confirm);
    // The lookup window that View opens is answered from listed_'s rows, and the rows it shows are
    // written back to listed_.
    driver.Ui().drivers.Set("TwwLookupDialog", ListLookupRows(listed_));
    driver.Show([&](run::TRptParamPaySlip& dialog) {
      dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
      from_ = dialog.wwDBLookupComboDlg1.Value();
      to_ = dialog.wwDBLookupComboDlg2.Value();
      // The click runs as a UI event, as a real button press would.
      ui::RunEvent([&] { dialog.ClickControl(button); });
    });
    shown_ = driver.Ui().Lines();
    errors_ = driver.Ui().Texts(Kind::kError);
    messages_ = driver.Ui().Texts(Kind::kMessage);
  }
  std::vector<std::string> Audit() {
    return Column("SELECT OPERATION, TRNNO FROM AUDITDET ORDER BY TRNNO");
  }
  // OPERATION holds 60 characters, kept without trailing blanks.
  static std::string Cut(const std::string& text) {
    std::string cut = text.substr(0, 60);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut;
  }
  std::vector<std::string> Employees() {
    return Column("SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID='ADMIN' ORDER BY EMP_NO");
  }

  std::vector<std::string> messages_, listed_;
  std::string from_, to_;
};

TEST_F(DialogButtonsTest, GenerateWritesItsAuditLinesAroundTheRun) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  Execute("UPDATE PAYPARA1 SET PAYSLIP_SORT=''");  // Generate does not need a sort choice
  Click("BitBtnGenerate");
  // The count is printed with two decimals: 12 distinct employees give "12.00".
  const std::string count = std::to_string(Employees().size()) + ".00";
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(messages_.back(), "Generate payslip completed. Total count : " + count);
  const std::vector<std::string> audit = Audit();
  ASSERT_GE(audit.size(), 2u);
  // The second-to-last audit row is the start line with the dialog's range, and the last row is
  // the completion line.
  EXPECT_EQ(audit[audit.size() - 2],
            Cut("Generate Internet Pay Advice From Code :" + from_ + " To Code : " + to_));
  EXPECT_EQ(audit.back(), "Generate payslip completed. Total count : " + count);
}

TEST_F(DialogButtonsTest, ClearAsksThenDeletesAndCountsTheRows) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  Click("BitBtnGenerate");
  const std::size_t stored = Column("SELECT EMPCODE FROM TPAYSLIP").size();
  Click("BitBtn4", false);
  // Answering No leaves TPAYSLIP as it was, and the UI shows only the dialog and the question.
  EXPECT_EQ(Column("SELECT EMPCODE FROM TPAYSLIP").size(), stored);
  EXPECT_EQ(shown_, (std::vector<std::string>{"modal: TRptParamPaySlip",
                                              "confirm: Delete Pay slip? -> No"}));
  Click("BitBtn4", true);
  EXPECT_TRUE(Column("SELECT EMPCODE FROM TPAYSLIP").empty());
  const std::string count = std::to_string(stored) + ".00";
  EXPECT_EQ(messages_, std::vector<std::string>{
                           "You have selected the option to clear the Internet Pay Advice. Total "
                           "count : " +
                           count});
  const std::vector<std::string> audit = Audit();
  EXPECT_EQ(audit[audit.size() - 2],
            Cut("Clear Internet Pay Advice From Code :" + from_ + " To Code : " + to_));
  EXPECT_EQ(audit.back(), "Clear payslip completed. Total count : " + count);
}

TEST_F(DialogButtonsTest, ViewListsTheStoredRowsInTheLookupWindow) {
  Custom("PAYSLIP", "PDFNAME", "<#EMP_NO>.pdf");
  Click("BitBtnGenerate");
  Click("BitBtn5");
  ASSERT_FALSE(listed_.empty());
  EXPECT_EQ(listed_.front(), "Lookup");
  // After the "Lookup" header, listed_ holds one row for each employee, and each row ends in a tab
  // and E.
  EXPECT_EQ(listed_.size(), Employees().size() + 1);
  EXPECT_EQ(listed_[1].substr(listed_[1].size() - 2), "\tE");
}

}  // namespace
}  // namespace payslip::epayslip
