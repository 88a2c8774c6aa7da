/*
 * Tests the UI service implementations. HeadlessUi answers boxes by a fixed policy, writes one
 * line per box to a stream, and prints progress of a shown modeless form's bar either as sparse
 * lines or, on a terminal, as one rewritten line. ScriptedUi answers from queued replies and
 * records each box. Interrupts and pressed keys reach the modeless form only when ProcessMessages
 * pumps. ScopedUi installs a service for a scope and restores the one before it.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/headless_ui.h"
#include "platform/ui/interrupt.h"
#include "platform/ui/scripted_ui.h"

namespace payslip::ui {
namespace {

// A modeless window with a message and a bar, as long loops show.
class TFormBusy : public Form {
 public:
  TFormBusy() : Form("TFormBusy") {
    onKeyDown = [this](Key& key) {
      // Escape asks through whichever UI is installed, and a Yes answer sets `stopped`.
      if (key == Key::kEscape && Ui().Confirm("Stop ?")) stopped = true;
    };
  }
  Label Label1{*this, "Label1"};
  ProgressBar ProgressBar1{*this, "ProgressBar1"};
  bool stopped = false;
};

TEST(HeadlessUi, WritesOneLinePerBox) {
  std::ostringstream out;
  // The third argument selects plain lines (false) or terminal rewriting (true), as the two
  // progress tests show.
  HeadlessUi ui(AnswerPolicy::kNo, out, false);
  ui.ShowMessage("PATH /opt/payroll/");
  ui.ShowError("Invalid Period Range!");
  EXPECT_FALSE(ui.Confirm("Are you sure to delete this Line ?"));
  ui.inputAnswers.push_back("NEWCODE");
  EXPECT_EQ(ui.InputBox("Input Box", "Query Code", ""), "NEWCODE");
  // The answer queue is now empty, so the second InputBox is reported as cancelled.
  EXPECT_EQ(ui.InputBox("Input Box", "Query Code", ""), std::nullopt);
  EXPECT_EQ(ui.PickFolder("File Location", "/tmp"), std::nullopt);
  EXPECT_EQ(out.str(),
            "message: PATH /opt/payroll/\n"
            "error: Invalid Period Range!\n"
            "confirm: Are you sure to delete this Line ? -> No\n"
            "input: Input Box: Query Code -> NEWCODE\n"
            "input: Input Box: Query Code -> (cancel)\n"
            "folder: File Location -> (cancel)\n");
  // The No confirm and the cancelled input are not counted; only the error box is.
  EXPECT_EQ(ui.ErrorCount(), 1);
}

TEST(HeadlessUi, YesPolicyAnswersYes) {
  std::ostringstream out;
  HeadlessUi ui(AnswerPolicy::kYes, out, false);
  EXPECT_TRUE(ui.Confirm("Terminate processing ?"));
  EXPECT_EQ(out.str(), "confirm: Terminate processing ? -> Yes\n");
}

TEST(HeadlessUi, PlainProgressLinesAtStartEveryTenthAndEnd) {
  std::ostringstream out;
  HeadlessUi ui(AnswerPolicy::kNo, out, false);
  ScopedUi scope(ui);
  TFormBusy form;
  form.Label1.caption = "Purging data in progress!";
  form.ProgressBar1.SetRange(0, 40);
  form.ProgressBar1.step = 1;
  form.Show();
  // Pumping before each step lets nine pumps see positions 0..8; with max 40 a line is written at
  // 0 and then every fourth position, a tenth of 40, giving 0, 4 and 8, and the final position 9
  // appears at Close.
  for (int i = 0; i < 9; ++i) {
    ui.ProcessMessages();
    form.ProgressBar1.StepIt();
  }
  form.Close();
  EXPECT_EQ(out.str(),
            "progress: Purging data in progress! 0/40\n"
            "progress: Purging data in progress! 4/40\n"
            "progress: Purging data in progress! 8/40\n"
            "progress: Purging data in progress! 9/40\n");
}

TEST(HeadlessUi, TerminalProgressRewritesOneLine) {
  std::ostringstream out;
  HeadlessUi ui(AnswerPolicy::kNo, out, true);
  ScopedUi scope(ui);
  TFormBusy form;
  form.Label1.caption = "Update";
  form.ProgressBar1.SetRange(0, 4);
  form.ProgressBar1.step = 1;
  form.Show();
  form.ProgressBar1.StepIt();
  ui.ProcessMessages();
  ui.ShowMessage("half way");
  form.ProgressBar1.StepIt();
  ui.ProcessMessages();
  form.Close();
  // A 20-mark bar fills 5 marks at 25% of 0..4. Each redraw starts with a carriage return to
  // overwrite; a newline ends the bar's line before the message and again at the end.
  EXPECT_EQ(out.str(),
            "\rprogress: Update [--------------------] 0%"
            "\rprogress: Update [#####---------------] 25%\n"
            "message: half way\n"
            "\rprogress: Update [##########----------] 50%\n");
}

TEST(HeadlessUi, AnInterruptIsEscapeForTheModelessFormShownLast) {
  std::ostringstream out;
  HeadlessUi ui(AnswerPolicy::kYes, out, false);
  ScopedUi scope(ui);
  // Clears any interrupt left pending by an earlier test.
  TakeInterrupt();
  RequestInterrupt();
  // Nothing is listening yet: the request waits.
  ui.ProcessMessages();
  EXPECT_TRUE(InterruptPending());
  TFormBusy form;
  form.Show();
  // Once a modeless form is shown, the pump delivers the interrupt as Escape, whose confirm is
  // answered Yes by the policy.
  ui.ProcessMessages();
  EXPECT_FALSE(InterruptPending());
  EXPECT_TRUE(form.stopped);
  EXPECT_NE(out.str().find("confirm: Stop ? -> Yes\n"), std::string::npos);
  form.Close();
}

TEST(InterruptHandler, CtrlCIsRecordedNotFatal) {
  TakeInterrupt();
  {
    InterruptHandler handler;
    // raise delivers SIGINT synchronously; with the handler installed the process carries on and
    // the interrupt waits for TakeInterrupt.
    std::raise(SIGINT);
    EXPECT_TRUE(TakeInterrupt());
    EXPECT_FALSE(InterruptPending());
  }
}

TEST(ScriptedUi, AnswersInOrderAndRecordsEverything) {
  ScriptedUi ui;
  ui.AnswerConfirm(true);
  ui.AnswerInput("ABCDEFGHIJ");
  ui.AnswerFolder("/srv/pdf");
  EXPECT_TRUE(ui.Confirm("first ?"));
  // One confirm reply was queued; the second confirm, with none left, answers No.
  EXPECT_FALSE(ui.Confirm("second ?"));
  EXPECT_EQ(ui.InputBox("Input Box", "Query Code", ""), "ABCDEFGHIJ");
  EXPECT_EQ(ui.PickFolder("Folder", ""), "/srv/pdf");
  ui.ShowMessage("done");
  EXPECT_EQ(ui.Lines(),
            (std::vector<std::string>{"confirm: first ? -> Yes", "confirm: second ? -> No",
                                      "input: Input Box: Query Code -> ABCDEFGHIJ",
                                      "folder: Folder -> /srv/pdf", "message: done"}));
  EXPECT_EQ(ui.Texts(ScriptedUi::Kind::kConfirm),
            (std::vector<std::string>{"first ?", "second ?"}));
}

TEST(ScriptedUi, PressedKeysReachTheModelessFormAtTheNextPump) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  TFormBusy form;
  ui.PressKey(Key::kEscape);
  ui.AnswerConfirm(true);
  ui.ProcessMessages();
  EXPECT_FALSE(form.stopped);  // not shown yet: the key waits
  form.Show();
  ui.ProcessMessages();
  EXPECT_TRUE(form.stopped);
  // Both pumps count, including the one before the form was shown.
  EXPECT_EQ(ui.ProcessMessagesCount(), 2);
  form.Close();
  // Closing the form removes it from the modeless list.
  EXPECT_TRUE(ui.ModelessForms().empty());
}

TEST(ScriptedUi, NestedModalFormsAreDrivenByName) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  Form outer("TFormMain"), inner("TRptParamPaySlip");
  Button open(outer, "Updateitem");
  CheckBox nett(inner, "CheckBoxNETT");
  // The outer driver's click opens the inner modal form, whose own driver runs inside the outer
  // one's, so modal forms nest.
  open.onClick = [&] { inner.ShowModal(); };
  ui.drivers.Set("TFormMain", [](Form& f) { f.ClickControl("Updateitem"); });
  ui.drivers.Set("TRptParamPaySlip", [](Form& f) { f.SetControl("CheckBoxNETT", "T"); });
  outer.ShowModal();
  EXPECT_TRUE(nett.Checked());
  EXPECT_EQ(ui.Lines(), (std::vector<std::string>{"modal: TFormMain", "modal: TRptParamPaySlip"}));
}

TEST(Ui, ScopedInstallationRestoresThePrevious) {
  ScriptedUi first, second;
  {
    ScopedUi a(first);
    {
      ScopedUi b(second);
      Ui().ShowMessage("to second");
    }
    Ui().ShowMessage("to first");
  }
  // Each message went to the service installed at the time, and leaving b's scope reinstalled
  // `first`.
  EXPECT_EQ(first.Lines(), std::vector<std::string>{"message: to first"});
  EXPECT_EQ(second.Lines(), std::vector<std::string>{"message: to second"});
}

}  // namespace
}  // namespace payslip::ui
