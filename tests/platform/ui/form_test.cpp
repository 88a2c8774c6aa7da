/*
 * Tests the Form base through TFormSample. Controls register with their form by name in
 * declaration order. A person's actions through SetControl and ClickControl pass focus and
 * visibility checks, while a program's direct Click does not. Keys may be previewed by the form,
 * and ShowModal hands the form to a driver registered by form name on the installed ScriptedUi.
 * Handlers append to `log` so tests can assert the order of events.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/scripted_ui.h"
#include "platform/ui/ui_error.h"

namespace payslip::ui {
namespace {

// A small dialog holding one control of most kinds.
class TFormSample : public Form {
 public:
  TFormSample() : Form("TFormSample") {
    caption = "Sample";
    // A doubled ampersand stands for one literal ampersand, as DisplayCaption shows in the last
    // test.
    RadioGroup1.items = {"Mid Month", "End Month", "Mid && End Month"};
    BitBtnGo.onClick = [this] { BitBtnGoClick(); };
    CheckBoxA.onClick = [this] { log.push_back("CheckBoxAClick"); };
    Edit1.onExit = [this] { log.push_back("Edit1Exit"); };
    Edit1.onEnter = [this] { log.push_back("Edit1Enter"); };
    // Parenting Label2 to Panel1 lets a test hide the label by hiding only the panel.
    Label2.parent = &Panel1;
  }

  void BitBtnGoClick() { log.push_back("BitBtnGoClick"); }

  Button BitBtnGo{*this, "BitBtnGo", "&Go"};
  Button BitBtnOk{*this, "BitBtnOk", "OK"};
  CheckBox CheckBoxA{*this, "CheckBoxA", "Print A?"};
  RadioGroup RadioGroup1{*this, "RadioGroup1", "Select Pay Period"};
  Edit Edit1{*this, "Edit1"};
  Panel Panel1{*this, "Panel1"};
  Label Label2{*this, "Label2", "inside"};
  StatusBar StatusBar1{*this, "StatusBar1"};
  std::vector<std::string> log;
};

TEST(Form, EnumeratesControlsInDeclarationOrder) {
  TFormSample form;
  std::vector<std::string> names;
  for (const Control* control : form.Controls()) {
    names.push_back(std::string(KindName(control->Kind())) + " " + control->Name());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Button BitBtnGo", "Button BitBtnOk", "CheckBox CheckBoxA",
                                      "RadioGroup RadioGroup1", "Edit Edit1", "Panel Panel1",
                                      "Label Label2", "StatusBar StatusBar1"}));
  EXPECT_EQ(form.FindControl("CheckBoxA"), &form.CheckBoxA);
  // Lookup is case-sensitive: the lowercased name finds nothing.
  EXPECT_EQ(form.FindControl("checkboxa"), nullptr);
}

TEST(Form, UnknownControlIsAnErrorNamingItAndTheForm) {
  TFormSample form;
  try {
    form.SetControl("CheckBoxNope", "T");
    // Reached only if SetControl failed to throw.
    FAIL();
  } catch (const UiError& error) {
    EXPECT_STREQ(error.what(), "Unknown control CheckBoxNope on TFormSample");
  }
}

TEST(Form, DuplicateControlNamesAreRefused) {
  Form form("TFormDup");
  Label first(form, "Label1");
  // A second control with the same name on the same form throws in its constructor.
  EXPECT_THROW(Label(form, "Label1"), UiError);
}

TEST(Form, APersonCannotReachHiddenOrDisabledControls) {
  TFormSample form;
  form.BitBtnGo.visible = false;
  EXPECT_THROW(form.ClickControl("BitBtnGo"), UiError);
  form.BitBtnGo.visible = true;
  form.BitBtnGo.enabled = false;
  EXPECT_THROW(form.ClickControl("BitBtnGo"), UiError);
  form.Panel1.visible = false;
  // Showing() also depends on parents: Label2 is itself visible but hidden through Panel1.
  EXPECT_FALSE(form.Label2.Showing());
  EXPECT_TRUE(form.log.empty());
  // The program's click still runs, as the platform's does.
  form.BitBtnGo.Click();
  EXPECT_EQ(form.log, std::vector<std::string>{"BitBtnGoClick"});
}

TEST(Form, SetControlFocusesThenSetsAsAPersonWould) {
  TFormSample form;
  // Focusing Edit1 fires Edit1Enter; moving focus to CheckBoxA fires Edit1Exit before CheckBoxA's
  // click checks it.
  form.SetControl("Edit1", "abc");
  form.SetControl("CheckBoxA", "T");
  EXPECT_EQ(form.Edit1.Text(), "abc");
  EXPECT_TRUE(form.CheckBoxA.Checked());
  EXPECT_EQ(form.log, (std::vector<std::string>{"Edit1Enter", "Edit1Exit", "CheckBoxAClick"}));
  EXPECT_EQ(form.ActiveControl(), &form.CheckBoxA);
}

TEST(Form, LabelsAndStatusBarsTakeNoValue) {
  TFormSample form;
  try {
    form.SetControl("Label2", "x");
    FAIL();
  } catch (const UiError& error) {
    EXPECT_STREQ(error.what(), "Label2: a Label takes no value");
  }
  EXPECT_THROW(form.ClickControl("StatusBar1"), UiError);
}

TEST(Form, KeyPreviewLetsTheFormSeeKeysFirst) {
  TFormSample form;
  std::vector<std::string> seen;
  form.onKeyDown = [&](Key& key) {
    seen.push_back("form");
    if (key == Key::kF10) key = Key::kNone;
  };
  form.Edit1.onKeyDown = [&](Key&) { seen.push_back("edit"); };
  form.Focus(form.Edit1);
  form.KeyDown(Key::kF2);
  // Without keyPreview the form's own handler is skipped.
  EXPECT_EQ(seen, std::vector<std::string>{"edit"});
  form.keyPreview = true;
  seen.clear();
  form.KeyDown(Key::kF2);
  form.KeyDown(Key::kF10);
  // With keyPreview the form sees F2 and then passes it to the edit; for F10 the form sets the key
  // to kNone, so the edit never sees it.
  EXPECT_EQ(seen, (std::vector<std::string>{"form", "edit", "form"}));
}

TEST(Form, ModalResultOfAButtonClosesTheModalForm) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  TFormSample form;
  form.BitBtnOk.modalResult = ModalResult::kOk;
  // The driver runs while ShowModal waits; clicking a button whose modalResult is kOk ends the
  // modal form with kOk and hides it.
  ui.drivers.Set("TFormSample", [](Form& f) { f.ClickControl("BitBtnOk"); });
  EXPECT_EQ(form.ShowModal(), ModalResult::kOk);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(ui.Lines(), std::vector<std::string>{"modal: TFormSample"});
}

TEST(Form, AModalFormWithoutADriverClosesAsCancelled) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  TFormSample form;
  int shown = 0, closed = 0;
  form.onShow = [&] { ++shown; };
  form.onClose = [&] { ++closed; };
  // With no driver for TFormSample, ShowModal returns kCancel after exactly one onShow and one
  // onClose.
  EXPECT_EQ(form.ShowModal(), ModalResult::kCancel);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(closed, 1);
}

TEST(Form, CloseQueryCanRefuseAModalResult) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  TFormSample form;
  bool mayClose = false;
  form.onCloseQuery = [&] { return mayClose; };
  ui.drivers.Set("TFormSample", [&](Form& f) {
    f.SetModalResult(ModalResult::kOk);
    EXPECT_TRUE(f.Visible());
    // onCloseQuery answered false, so the result was dropped and the form stays visible.
    EXPECT_EQ(f.GetModalResult(), ModalResult::kNone);
    mayClose = true;
    f.SetModalResult(ModalResult::kOk);
    EXPECT_FALSE(f.Visible());
  });
  EXPECT_EQ(form.ShowModal(), ModalResult::kOk);
}

TEST(Form, HandlerErrorsBecomeErrorBoxesThroughRunEvent) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  TFormSample form;
  form.BitBtnGo.onClick = [] { throw std::runtime_error("Please input the Giro date!"); };
  ui.drivers.Set("TFormSample", [](Form& f) {
    // RunEvent returns false when the handler threw, shows the exception text as an error box and
    // leaves the form open.
    EXPECT_FALSE(RunEvent([&] { f.ClickControl("BitBtnGo"); }));
    EXPECT_TRUE(f.Visible());
    // Driving the form wrongly is not a handler's error: it passes through.
    EXPECT_THROW(RunEvent([&] { f.ClickControl("Nothing"); }), UiError);
  });
  form.ShowModal();
  EXPECT_EQ(ui.Lines(),
            (std::vector<std::string>{"modal: TFormSample", "error: Please input the Giro date!"}));
}

TEST(Form, DisplayCaptionDropsAcceleratorMarks) {
  EXPECT_EQ(DisplayCaption("&Query"), "Query");
  EXPECT_EQ(DisplayCaption("Mid && End Month"), "Mid & End Month");
  // Text other than the marks, such as the trailing space, is kept.
  EXPECT_EQ(DisplayCaption("&Delete "), "Delete ");
}

}  // namespace
}  // namespace payslip::ui
