// The UI services in windows: message boxes with the module's texts, the Yes/No
// question, and Escape in the progress window stopping a long loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QtTest/QTest>

#include "data/progress.h"
#include "form_window.h"
#include "message_box_answerer.h"
#include "platform/ui/call_scope.h"
#include "qt_ui.h"

namespace payslip::gui {
namespace {

class ServicesTest : public ::testing::Test {
 protected:
  ui::CallScope scope_;
  QtUi ui_;
  ui::ScopedUi installed_{ui_};
};

TEST_F(ServicesTest, MessagesShowTheirTextsExactly) {
  testing::MessageBoxAnswerer boxes;
  ui_.ShowMessage("DBPATH : Cannot open /no/such.add");
  ui_.ShowError("Invalid Period Range!");
  EXPECT_EQ(boxes.Boxes(), (std::vector<std::string>{"Payslip: DBPATH : Cannot open /no/such.add",
                                                     "Error: Invalid Period Range!"}));
}

TEST_F(ServicesTest, ConfirmAnswersYesOnlyForYes) {
  testing::MessageBoxAnswerer boxes(QMessageBox::Yes);
  EXPECT_TRUE(ui_.Confirm("Terminate processing ?"));
  boxes.Answer(QMessageBox::No);
  EXPECT_FALSE(ui_.Confirm("Terminate processing ?"));
  EXPECT_EQ(boxes.Boxes(), (std::vector<std::string>{"Warning: Terminate processing ?",
                                                     "Warning: Terminate processing ?"}));
}

// A loop of ten records as the line builder runs it; Escape is pressed in the
// progress window while the fourth record is processed.
int RunLoop(bool pressEscape) {
  data::TFormMsg progress;
  data::ProgressShow(10, "Processing Employee");
  int done = 0;
  while (done < 10 && data::ProgressStep()) {
    ++done;
    FormWindow* window = WindowOf(progress);
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    if (pressEscape && done == 4) {
      QWidget* receiver = window->focusWidget() != nullptr ? window->focusWidget() : window;
      QCoreApplication::postEvent(receiver,
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
  }
  data::ProgressHide();
  EXPECT_EQ(WindowOf(progress), nullptr);
  return done;
}

TEST_F(ServicesTest, EscapeInTheProgressWindowStopsTheLoopOnYes) {
  testing::MessageBoxAnswerer boxes(QMessageBox::Yes);
  EXPECT_EQ(RunLoop(true), 4);
  EXPECT_EQ(boxes.Boxes(), std::vector<std::string>{"Warning: Terminate processing ?"});
}

TEST_F(ServicesTest, EscapeAnsweredNoLetsTheLoopFinish) {
  testing::MessageBoxAnswerer boxes(QMessageBox::No);
  EXPECT_EQ(RunLoop(true), 10);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(ServicesTest, TheProgressWindowShowsTheBar) {
  data::TFormMsg progress;
  data::ProgressShow(20, "Opening Table.Please wait...");
  for (int i = 0; i < 6; ++i) data::ProgressStep();
  // The bar follows the model at the next pump after a short while.
  QTest::qWait(60);
  ui_.ProcessMessages();
  FormWindow* window = WindowOf(progress);
  ASSERT_NE(window, nullptr);
  auto* bar = window->findChild<QProgressBar*>("ProgressBar1");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum(), 20);
  EXPECT_EQ(bar->value(), 6);
  EXPECT_EQ(window->windowTitle(), "Progress Bar");
  data::ProgressHide();
}

}  // namespace
}  // namespace payslip::gui
