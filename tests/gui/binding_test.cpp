// The generic binding: a person's change through a widget reaches the control (and its
// bound field) as --set does, and the widgets follow the model after every event.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <stdexcept>

#include "form_window.h"
#include "message_box_answerer.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/call_scope.h"
#include "platform/ui/controls.h"
#include "qt_ui.h"
#include "support/payroll_database.h"

namespace payslip::gui {
namespace {

// A form with one control of each kind the Qt window binds: a checkbox, radio group, edit, combo,
// date picker, label, two-page tab control with an edit on the second page, and two buttons. Its
// handlers record the radio value, edit changes and F10 presses in public fields that the tests
// read.
class TTestForm : public ui::Form {
 public:
  TTestForm() : ui::Form("TTestForm") {
    caption = "Test form";
    bounds = {0, 0, 420, 320};
    // keyPreview lets the form's onKeyDown see keys typed into a focused child control, which
    // FunctionKeysReachTheForm depends on.
    keyPreview = true;
    CheckBoxNETT.bounds = {8, 8, 220, 20};
    RadioGroup1.bounds = {8, 32, 200, 100};
    RadioGroup1.items = {"Mid Month", "End Month", "Special Period", "Mid && End Month"};
    // values run parallel to items, so index 3 maps to 'M,E'.
    RadioGroup1.values = {"M", "E", "S", "M,E"};
    Edit1.bounds = {220, 32, 120, 21};
    Combo1.bounds = {220, 60, 120, 21};
    Combo1.style = ui::ComboStyle::kDropDownList;
    // Each item pairs the shown text with a stored value, and Value() returns the stored value.
    Combo1.SetItems({{"MVC", "1"}, {"Basic+MVC", "2"}, {"None", "4"}});
    Picker1.bounds = {220, 88, 120, 21};
    Label1.bounds = {8, 140, 300, 20};
    Pages.bounds = {8, 164, 400, 100};
    // OnSecond belongs to the second tab, so it is visible only while that page is active.
    OnSecond.parent = &Second;
    OnSecond.bounds = {8, 8, 120, 21};
    Button1.bounds = {8, 280, 80, 28};
    Button2.bounds = {100, 280, 80, 28};
    // The handler stores the value of the chosen index, which shows that a widget click reached
    // the model.
    RadioGroup1.onClick = [this] { cycle = RadioGroup1.ValueOf(RadioGroup1.ItemIndex()); };
    Edit1.onChange = [this] { ++edits; };
    onKeyDown = [this](ui::Key& key) {
      if (key == ui::Key::kF10) ++f10;
    };
  }
  ui::CheckBox CheckBoxNETT{*this, "CheckBoxNETT", "Excludes Net Salaries <= 0 ?"};
  ui::RadioGroup RadioGroup1{*this, "RadioGroup1", "Select Pay Period"};
  ui::Edit Edit1{*this, "Edit1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::DateTimePicker Picker1{*this, "Picker1"};
  ui::Label Label1{*this, "Label1", "Giro Date"};
  ui::PageControl Pages{*this, "Pages"};
  ui::TabSheet First{*this, "First", Pages, "Parameter"};
  ui::TabSheet Second{*this, "Second", Pages, "Free Fields"};
  ui::Edit OnSecond{*this, "OnSecond"};
  ui::Button Button1{*this, "Button1", "&Go"};
  ui::Button Button2{*this, "Button2", "Message"};
  std::string cycle;
  int edits = 0;
  int f10 = 0;
};

// A form on a real payroll database, shown in its window with the Qt services.
class BindingTest : public ::testing::Test {
 protected:
  BindingTest() : database_(false), setup_(database_.Connection(), "wwTablePPara") {
    // The PAYPARA row is inserted and the table opened before the fields are bound, and the window
    // is built only after binding, so the widgets start from the row's values.
    database_.Insert("PAYPARA", {{"IS_PRN_NETTWAGE", "F"}, {"BASIC", "BASIC"}});
    setup_.tableName = "PAYPARA";
    setup_.Open();
    form_.CheckBoxNETT.field.Bind(setup_, "IS_PRN_NETTWAGE");
    form_.Edit1.field.Bind(setup_, "BASIC");
    window_ = std::make_unique<FormWindow>(form_);
    window_->show();
    // Waits until the window is exposed so that mouse clicks land on visible widgets.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  template <class W>
  W* Find(const char* name) {
    // Widgets are found by the control names given in TTestForm.
    W* widget = window_->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Members are constructed in declaration order, so the call scope and the Qt UI are installed
  // before the database, table, form and window, and they are destroyed in reverse order.
  ui::CallScope scope_;
  QtUi ui_;
  ui::ScopedUi installed_{ui_};
  payslip::testing::PayrollDatabase database_;
  db::Table setup_;
  TTestForm form_;
  std::unique_ptr<FormWindow> window_;
};

TEST_F(BindingTest, ClickingACheckBoxWritesItsField) {
  QTest::mouseClick(Find<QCheckBox>("CheckBoxNETT"), Qt::LeftButton);
  EXPECT_TRUE(form_.CheckBoxNETT.Checked());
  // The click changes only the record buffer; Post writes it, and after that the stored value is
  // T.
  setup_.Post();
  EXPECT_EQ(database_.Count("PAYPARA", "IS_PRN_NETTWAGE", "T"), 1);
}

TEST_F(BindingTest, ChoosingARadioButtonFiresTheGroupsClick) {
  // Radio buttons are named after the group plus the item index, so _3 is the fourth item.
  QTest::mouseClick(Find<QRadioButton>("RadioGroup1_3"), Qt::LeftButton);
  EXPECT_EQ(form_.RadioGroup1.ItemIndex(), 3);
  EXPECT_EQ(form_.cycle, "M,E");
  EXPECT_TRUE(Find<QRadioButton>("RadioGroup1_3")->isChecked());
  // The radio text is passed through as written, with both ampersands kept.
  EXPECT_EQ(Find<QRadioButton>("RadioGroup1_3")->text(), "Mid && End Month");
}

TEST_F(BindingTest, TypingInAnEditWritesItsField) {
  QLineEdit* edit = Find<QLineEdit>("Edit1");
  edit->selectAll();
  QTest::keyClicks(edit, "PAY");
  EXPECT_EQ(form_.Edit1.Text(), "PAY");
  EXPECT_EQ(setup_.FieldByName("BASIC").AsText(), "PAY");
  // After selectAll, each of the three typed characters fires onChange once, so edits reaches 3
  // and the bound field holds PAY.
  EXPECT_EQ(form_.edits, 3);
}

TEST_F(BindingTest, ChoosingAComboItemStoresItsValue) {
  QComboBox* combo = Find<QComboBox>("Combo1");
  combo->setFocus();
  // Each Down moves one item: the first lands on MVC with value 1, the second on Basic+MVC with
  // value 2.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(form_.Combo1.Value(), "1");
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(form_.Combo1.Value(), "2");
  EXPECT_EQ(combo->currentText(), "Basic+MVC");
}

TEST_F(BindingTest, PickingADateSetsThePicker) {
  QDateEdit* picker = Find<QDateEdit>("Picker1");
  // An unset picker shows empty text.
  EXPECT_EQ(picker->text().trimmed(), "");
  picker->setDate(QDate(2024, 6, 28));
  // ValueText gives the chosen date in YYYY-MM-DD form.
  EXPECT_EQ(form_.Picker1.ValueText(), "2024-06-28");
}

TEST_F(BindingTest, ClickingATabShowsItsPage) {
  auto* tabs = Find<QTabWidget>("Pages");
  // Clicks the centre of the second tab's rectangle.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  EXPECT_EQ(form_.Pages.ActivePage(), &form_.Second);
  EXPECT_TRUE(Find<QLineEdit>("OnSecond")->isVisible());
}

TEST_F(BindingTest, WidgetsFollowTheModelAfterAnEvent) {
  form_.Button1.onClick = [this] {
    form_.CheckBoxNETT.visible = false;
    form_.Label1.caption = "From &Code";
    form_.Edit1.SetText("TOTAL");
    form_.Button2.enabled = false;
  };
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  // Changes the handler makes to the model reach the widgets once the event ends.
  EXPECT_FALSE(Find<QCheckBox>("CheckBoxNETT")->isVisible());
  // The single ampersand marks a shortcut and is not shown.
  EXPECT_EQ(Find<QLabel>("Label1")->text(), "From Code");
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "TOTAL");
  EXPECT_FALSE(Find<QPushButton>("Button2")->isEnabled());
}

TEST_F(BindingTest, AHandlersErrorAndMessageShowInMessageBoxes) {
  form_.Button1.onClick = [] { throw std::runtime_error("Please input the Giro date!"); };
  form_.Button2.onClick = [] { ui::Ui().ShowMessage("Employee# E00001 has no bank account"); };
  // Answers each message box as it appears and records its title and text.
  testing::MessageBoxAnswerer boxes;
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("Button2"), Qt::LeftButton);
  // An exception thrown by a handler shows as an Error box and ShowMessage as a Payslip box;
  // neither closes the window.
  EXPECT_EQ(boxes.Boxes(),
            (std::vector<std::string>{"Error: Please input the Giro date!",
                                      "Payslip: Employee# E00001 has no bank account"}));
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(BindingTest, AClickWhileTheWindowsOwnEventRunsIsDropped) {
  // The handler lets pending events through, as a long step does; a second click
  // waiting there must not start the handler again inside the first.
  int runs = 0;
  QPushButton* button = Find<QPushButton>("Button1");
  form_.Button1.onClick = [&] {
    ++runs;
    // The nested click queues a second press while the first handler is still running;
    // ProcessMessages delivers it, and it must be dropped, so runs stays at 1.
    QTest::mouseClick(button, Qt::LeftButton);
    ui::Ui().ProcessMessages();
  };
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  // Once the first event has ended, clicks start the handler again.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(runs, 2);
}

TEST_F(BindingTest, AMenuPoppedUpByAClickRunsTheChosenItem) {
  ui::PopupMenu menu{form_, "PopupMenuQuery"};
  ui::MenuItem expert{form_, "QueryExpert1", menu, "Query Expert"};
  ui::MenuItem selection{form_, "Query", menu, "Query Selection"};
  std::vector<std::string> chosen;
  expert.onClick = [&] { chosen.push_back("expert"); };
  selection.onClick = [&] { chosen.push_back("selection"); };
  form_.Button1.onClick = [&] { menu.Popup(8, 300); };
  // Popup blocks inside the click, so a timer started beforehand finds the shown QMenu and clicks
  // its Query action.
  QTimer pick;
  QObject::connect(&pick, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* shown = qobject_cast<QMenu*>(widget);
      if (shown == nullptr || !shown->isVisible()) continue;
      // Each menu action carries the name of its menu item.
      QAction* action = shown->findChild<QAction*>("Query");
      ASSERT_NE(action, nullptr);
      QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(action).center());
    }
  });
  pick.start(20);
  QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  // Only the chosen item's handler runs.
  EXPECT_EQ(chosen, std::vector<std::string>{"selection"});
}

TEST_F(BindingTest, FunctionKeysReachTheForm) {
  QLineEdit* edit = Find<QLineEdit>("Edit1");
  edit->setFocus();
  // F10 typed into the edit reaches the form's onKeyDown through keyPreview.
  QTest::keyClick(edit, Qt::Key_F10);
  EXPECT_EQ(form_.f10, 1);
}

}  // namespace
}  // namespace payslip::gui
