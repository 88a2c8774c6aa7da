/*
 * Tests the module's single progress window, TFormMsg, through the free functions ProgressShow,
 * ProgressStep and ProgressHide. A scripted UI answers confirmations and injects key presses, and
 * a TFormMsg built in the fixture is the window FormMsg returns. The tests fix the dialog's look
 * and show that the bar's range is set only when the window turns visible. They show that the
 * position carries over between uses and is only clamped. They also show that Escape or an
 * interrupt asks whether to terminate, that a Yes makes ProgressStep return false, and that
 * closing the window clears the request.
 */
#include "data/progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/headless_ui.h"
#include "platform/ui/interrupt.h"
#include "platform/ui/scripted_ui.h"

namespace payslip::data {
namespace {

class Progress : public ::testing::Test {
 protected:
  ui::ScriptedUi ui_;
  ui::ScopedUi scope_{ui_};
  TFormMsg window_;  // the module's progress window while the test runs
};

TEST_F(Progress, TheWindowIsTheProgressBarDialog) {
  EXPECT_EQ(&FormMsg(), &window_);
  EXPECT_EQ(window_.caption, "Progress Bar");
  EXPECT_EQ(window_.borderStyle, ui::BorderStyle::kDialog);
  EXPECT_FALSE(window_.systemMenu);
  EXPECT_TRUE(window_.centred);
  // The label is 33 high and the bar starts at 33 and is 20 high, so together they fill the 53 of
  // the window.
  EXPECT_EQ(window_.bounds.width, 436);
  EXPECT_EQ(window_.bounds.height, 53);
  EXPECT_EQ(window_.Label1.bounds.height, 33);
  EXPECT_EQ(window_.ProgressBar1.bounds.top, 33);
  EXPECT_EQ(window_.ProgressBar1.bounds.height, 20);
  EXPECT_FALSE(window_.Visible());
}

TEST_F(Progress, TheRangeIsSetOnlyWhenTheWindowBecomesVisible) {
  ProgressShow(100, "binding Datasource");
  EXPECT_TRUE(window_.Visible());
  EXPECT_EQ(window_.Label1.caption, "binding Datasource");
  EXPECT_EQ(window_.ProgressBar1.Min(), 0);
  EXPECT_EQ(window_.ProgressBar1.Max(), 100);
  EXPECT_EQ(window_.ProgressBar1.step, 1);
  // Each step advances by 1, so ten steps leave the position at 10.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(ProgressStep());
  EXPECT_EQ(window_.ProgressBar1.Position(), 10);

  // Visible: only the caption and the message change.
  window_.caption = "something else";
  // While the window is visible, the new maximum 5 is only held as pending and the bar keeps 100
  // and position 10. The caption goes back to the dialog's title.
  ProgressShow(5, "release Datasource");
  EXPECT_EQ(window_.caption, "Progress Bar");
  EXPECT_EQ(window_.Label1.caption, "release Datasource");
  EXPECT_EQ(window_.ProgressBar1.Max(), 100);
  EXPECT_EQ(window_.ProgressBar1.Position(), 10);
  EXPECT_EQ(window_.PendingMaximum(), 5);
}

TEST_F(Progress, ThePositionIsNeverResetOnlyLimited) {
  ProgressShow(100, "Purging data in progress!");
  for (int i = 0; i < 10; ++i) ProgressStep();
  ProgressHide();
  EXPECT_FALSE(window_.Visible());

  // Shown again after hiding, the maximum becomes 50; the old position 10 still fits and stays.
  ProgressShow(50, "Opening Table.Please wait...");
  EXPECT_EQ(window_.ProgressBar1.Max(), 50);
  EXPECT_EQ(window_.ProgressBar1.Position(), 10);
  ProgressHide();

  // A maximum of 3 is below position 10, so the position is clamped to 3.
  ProgressShow(3, "Opening file wwTableEmp in progress, please wait !");
  EXPECT_EQ(window_.ProgressBar1.Max(), 3);
  EXPECT_EQ(window_.ProgressBar1.Position(), 3);
  ProgressHide();
}

TEST_F(Progress, EscapeAndYesStopsALoopOfTenAfterRecordFour) {
  const std::vector<int> records = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<int> processed;
  // Every confirmation in this test is answered Yes.
  ui_.AnswerConfirm(true);
  ProgressShow(static_cast<int>(records.size()), "Update Transaction in progresss!");
  // ProgressStep is checked before each record. Escape pressed while handling record 4 makes the
  // next step ask and return false, so records 5 to 10 are never processed.
  for (std::size_t i = 0; i < records.size() && ProgressStep(); ++i) {
    processed.push_back(records[i]);
    if (records[i] == 4) ui_.PressKey(ui::Key::kEscape);
  }
  ProgressHide();
  EXPECT_EQ(processed, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ui_.Lines(), std::vector<std::string>{"confirm: Terminate processing ? -> Yes"});

  // The next cycle starts with the flag cleared.
  EXPECT_FALSE(window_.CancelRequested());
  // After ProgressHide the cancel flag is already clear, and a new show runs all ten steps.
  ProgressShow(static_cast<int>(records.size()), "Update Transaction in progresss!");
  EXPECT_FALSE(window_.CancelRequested());
  int steps = 0;
  for (std::size_t i = 0; i < records.size() && ProgressStep(); ++i) ++steps;
  ProgressHide();
  EXPECT_EQ(steps, 10);
}

TEST_F(Progress, EscapeAndNoLeavesTheLoopRunning) {
  ui_.AnswerConfirm(false);
  ProgressShow(3, "Processing Query : QueryEmpTrxMain.");
  ui_.PressKey(ui::Key::kEscape);
  // Answering No leaves no request, so the steps keep returning true and the question is asked
  // once.
  EXPECT_TRUE(ProgressStep());
  EXPECT_TRUE(ProgressStep());
  ProgressHide();
  EXPECT_EQ(ui_.Texts(ui::ScriptedUi::Kind::kConfirm),
            std::vector<std::string>{"Terminate processing ?"});
}

TEST_F(Progress, ClosingTheWindowInAnyWayClearsTheRequest) {
  ui_.AnswerConfirm(true);
  ProgressShow(3, "Opening Query : QueryEmpTrxMain.");
  ui_.PressKey(ui::Key::kEscape);
  // A Yes sets the cancel request; closing the window clears it and hides the window.
  EXPECT_FALSE(ProgressStep());
  EXPECT_TRUE(window_.CancelRequested());
  window_.Close();
  EXPECT_FALSE(window_.CancelRequested());
  EXPECT_FALSE(window_.Visible());
}

TEST_F(Progress, OtherKeysAskNothing) {
  ProgressShow(3, "x");
  // Only Escape triggers the question; Enter is ignored and nothing is recorded.
  ui_.PressKey(ui::Key::kEnter);
  EXPECT_TRUE(ProgressStep());
  ProgressHide();
  EXPECT_TRUE(ui_.Lines().empty());
}

TEST(ProgressHeadless, CtrlCAsksTheSameQuestion) {
  std::ostringstream out;
  // A headless UI that answers Yes writes each progress update and each confirmation as a text
  // line.
  ui::HeadlessUi ui(ui::AnswerPolicy::kYes, out, false);
  ui::ScopedUi scope(ui);
  TFormMsg window;
  // Any pending interrupt is taken first, so only the one requested below counts.
  ui::TakeInterrupt();
  ProgressShow(10, "Generate payslip");
  EXPECT_TRUE(ProgressStep());
  ui::RequestInterrupt();
  EXPECT_FALSE(ProgressStep());
  ProgressHide();
  EXPECT_EQ(out.str(),
            "progress: Generate payslip 0/10\n"
            "confirm: Terminate processing ? -> Yes\n"
            "progress: Generate payslip 1/10\n"
            "progress: Generate payslip 2/10\n");
}

TEST(ProgressHeadless, WithoutACallTheProcessKeepsAWindow) {
  ui::ScriptedUi ui;
  ui::ScopedUi scope(ui);
  // No TFormMsg is declared here, yet FormMsg still gives a window that can be shown and hidden.
  ProgressShow(2, "Opening Table TableEmpBank");
  EXPECT_TRUE(FormMsg().Visible());
  EXPECT_TRUE(ProgressStep());
  ProgressHide();
  EXPECT_FALSE(FormMsg().Visible());
}

}  // namespace
}  // namespace payslip::data
