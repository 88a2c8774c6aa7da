/*
 * Tests form controls bound to database fields. SetUp creates a fresh database, opens OPTS and
 * posts one row with YEAR 2024, IS_PRN_NETT F and SORT 4, leaving opts_ on that row. Each control
 * binds through field.Bind and is set either directly or by name through form_.SetControl, which
 * takes text. Changes reach storage only after opts_.Post; Stored then reads the value back
 * through a separate table. Invalid text throws UiError, whose message names the control, and
 * event callbacks fire only on real changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui_error.h"
#include "support/temp_dir.h"

namespace payslip::ui {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// One settings row with a column of each kind the controls bind to.
std::vector<db::TableSchema> OptionTables() {
  using enum db::FieldType;
  // OPTS has one column for each kind of value the controls store. EMPS supplies the list for the
  // lookup combo.
  return {{"OPTS",
           {{"YEAR", kText, 4},
            {"IS_PRN_NETT", kText, 1},
            {"ACTIVE", kLogical},
            {"SORT", kText, 2},
            {"CHAR1", kText, 1},
            {"GIRO", kDate},
            {"FOOTER", kMemo},
            {"BASIC", kText, 10}},
           {{"YEAR", true}},
           false},
          {"EMPS", {{"EMP_NO", kText, 12}, {"EMP_NAME", kText, 40}}, {{"EMP_NO", true}}, false}};
}

class BoundControls : public ::testing::Test {
 protected:
  void SetUp() override {
    db::CreateDatabase(dir_.File("t.add"), OptionTables(), "PW", false);
    connection_.connectPath = dir_.File("t.add");
    connection_.Open();
    opts_.tableName = "OPTS";
    opts_.Open();
    opts_.Append();
    opts_.FieldByName("YEAR").SetText("2024");
    opts_.FieldByName("IS_PRN_NETT").SetText("F");
    opts_.FieldByName("SORT").SetText("4");
    // Post leaves the row stored, so every test starts with these three values in place.
    opts_.Post();
  }

  // The stored row, read afresh.
  std::string Stored(const std::string& field) {
    // A separate table on the same connection reads what was posted, not the unsaved values held
    // by opts_.
    db::Table table(connection_);
    table.tableName = "OPTS";
    table.Open();
    return table.FieldByName(field).AsText();
  }

  payslip::testing::TempDir dir_;
  db::Connection connection_;
  // Declared after connection_ so that connection_ is built first; opts_ and the form are built in
  // this order.
  db::Table opts_{connection_, "TableCoSetup"};
  Form form_{"TRptParamPaySlip"};
};

TEST_F(BoundControls, CheckBoxStoresTAndF) {
  CheckBox box(form_, "CheckBoxNETT", "Excludes Net Salaries <= 0 ?");
  int clicks = 0;
  box.onClick = [&] { ++clicks; };
  box.field.Bind(opts_, "IS_PRN_NETT");
  EXPECT_FALSE(box.Checked());
  // Setting by name with "T" checks the box and fires onClick once.
  form_.SetControl("CheckBoxNETT", "T");
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 1);
  opts_.Post();
  EXPECT_EQ(Stored("IS_PRN_NETT"), "T");
  // Setting the value the box already holds fires no click.
  box.SetChecked(true);  // no change, no click
  EXPECT_EQ(clicks, 1);
  box.SetChecked(false);
  opts_.Post();
  EXPECT_EQ(Stored("IS_PRN_NETT"), "F");
  EXPECT_EQ(box.ValueText(), "F");
}

TEST_F(BoundControls, CheckBoxOnALogicalFieldStoresTrueAndFalse) {
  CheckBox box(form_, "CheckBoxActive");
  box.field.Bind(opts_, "ACTIVE");
  EXPECT_FALSE(box.Checked());
  // Lowercase "t" is accepted. On a logical field the stored text is "True", not "T".
  box.SetFromText("t");
  opts_.Post();
  EXPECT_EQ(Stored("ACTIVE"), "True");
  EXPECT_TRUE(box.Checked());
}

TEST_F(BoundControls, CheckBoxRefusesOtherText) {
  CheckBox box(form_, "CheckBoxNETT");
  try {
    form_.SetControl("CheckBoxNETT", "maybe");
    FAIL();
  } catch (const UiError& error) {
    // Any text other than T or F is refused, and the message quotes the control name and the
    // value.
    EXPECT_STREQ(error.what(), "CheckBoxNETT: 'maybe' is not T or F");
  }
}

TEST_F(BoundControls, UnboundCheckBoxKeepsItsOwnState) {
  CheckBox box(form_, "BonusBox", "Bonus ");
  EXPECT_FALSE(box.Checked());
  box.SetChecked(true);
  EXPECT_TRUE(box.Checked());
}

TEST_F(BoundControls, RadioGroupChoosesByStoredValue) {
  RadioGroup sort(form_, "DBRadioGroupSort", "Sort Payslip By :");
  for (int i = 0; i < 12; ++i) {
    sort.items.push_back("Item " + std::to_string(i));
    sort.values.push_back(std::to_string(i));
  }
  sort.field.Bind(opts_, "SORT");
  // ItemIndex is the position of the field's value in values, so the stored "4" gives index 4.
  EXPECT_EQ(sort.ItemIndex(), 4);
  int clicks = 0;
  sort.onClick = [&] { ++clicks; };
  form_.SetControl("DBRadioGroupSort", "11");
  opts_.Post();
  EXPECT_EQ(Stored("SORT"), "11");
  EXPECT_EQ(clicks, 1);
  // A value that is no item's chooses none.
  opts_.Edit();
  // Writing the field directly updates the control. "X" matches no value, so the index becomes −1.
  opts_.FieldByName("SORT").SetText("X");
  EXPECT_EQ(sort.ItemIndex(), -1);
  sort.SetItemIndex(-1);
  // Setting −1 while the index is already −1 changes nothing, so no click fires.
  EXPECT_EQ(clicks, 1);
}

TEST_F(BoundControls, RadioGroupTakesIndexesOrCaptionsAndRefusesOthers) {
  RadioGroup group(form_, "RadioGroup1");
  group.items = {"Mid Month", "End Month", "Mid && End Month"};
  // "&&" in a caption stands for a literal "&", so the caption text with a single & selects item
  // 2.
  form_.SetControl("RadioGroup1", "Mid & End Month");
  EXPECT_EQ(group.ItemIndex(), 2);
  form_.SetControl("RadioGroup1", "0");
  EXPECT_EQ(group.ItemIndex(), 0);
  try {
    form_.SetControl("RadioGroup1", "3");
    FAIL();
  } catch (const UiError& error) {
    // A numeric text is taken as an index and must fall within 0 to the last item.
    EXPECT_STREQ(error.what(), "RadioGroup1: 3 is not an item index (0 to 2)");
  }
  EXPECT_THROW(form_.SetControl("RadioGroup1", "-1"), UiError);
  EXPECT_THROW(form_.SetControl("RadioGroup1", "Weekly"), UiError);
  // Failed sets leave the earlier choice, index 0, in place.
  EXPECT_EQ(group.ItemIndex(), 0);
}

TEST_F(BoundControls, ComboBoxStoresItemValues) {
  ComboBox mvc(form_, "wwDBComboBoxMVC");
  mvc.style = ComboStyle::kDropDownList;
  mvc.SetItems(
      {{"MVC", "1"}, {"Basic+MVC", "2"}, {"Basic+MVC%", "3"}, {"None", "4"}, {"MVC%", "5"}});
  mvc.field.Bind(opts_, "CHAR1");
  EXPECT_EQ(mvc.ItemIndex(), -1);
  std::vector<std::string> events;
  mvc.onChange = [&] { events.push_back("change"); };
  mvc.onCloseUp = [&] { events.push_back("closeup"); };
  form_.SetControl("wwDBComboBoxMVC", "4");
  EXPECT_EQ(mvc.Text(), "None");
  // The control accepts a caption as well as a value, and stores the value, so "Basic+MVC%" is
  // stored as "3".
  form_.SetControl("wwDBComboBoxMVC", "Basic+MVC%");
  opts_.Post();
  EXPECT_EQ(Stored("CHAR1"), "3");
  // Every accepted set fires onChange, then onCloseUp.
  EXPECT_EQ(events, (std::vector<std::string>{"change", "closeup", "change", "closeup"}));
  try {
    form_.SetControl("wwDBComboBoxMVC", "7");
    FAIL();
  } catch (const UiError& error) {
    EXPECT_STREQ(error.what(),
                 "wwDBComboBoxMVC: '7' is not one of its items: 1 (MVC), 2 (Basic+MVC), "
                 "3 (Basic+MVC%), 4 (None), 5 (MVC%)");
  }
}

TEST_F(BoundControls, EditAndMemoWriteTheirFields) {
  Edit basic(form_, "DBEdit1");
  basic.field.Bind(opts_, "BASIC");
  basic.SetFromText("BASIC PAY");
  Memo footer(form_, "DBMemo1");
  footer.field.Bind(opts_, "FOOTER");
  footer.SetLines({"Thank you", "HR"});
  opts_.Post();
  EXPECT_EQ(Stored("BASIC"), "BASIC PAY");
  // Memo lines are stored joined by CRLF, while Text joins them with LF.
  EXPECT_EQ(Stored("FOOTER"), "Thank you\r\nHR");
  EXPECT_EQ(footer.Lines(), (std::vector<std::string>{"Thank you", "HR"}));
  EXPECT_EQ(footer.Text(), "Thank you\nHR");

  Edit code(form_, "Edit2");
  code.maxLength = 3;
  // Text longer than maxLength is refused; once readOnly is set, any text is refused.
  EXPECT_THROW(code.SetFromText("ABCD"), UiError);
  code.readOnly = true;
  EXPECT_THROW(code.SetFromText("A"), UiError);
}

TEST_F(BoundControls, DateTimePickerTakesIsoDatesOrNothing) {
  DateTimePicker giro(form_, "wwDBDateTimePicker1");
  int changes = 0;
  giro.onChange = [&] { ++changes; };
  EXPECT_TRUE(giro.Empty());
  form_.SetControl("wwDBDateTimePicker1", "2024-06-28");
  EXPECT_EQ(giro.GetDate(), Date(year(2024), month(6), day(28)));
  EXPECT_EQ(giro.ValueText(), "2024-06-28");
  // Refused are another date order, a day that does not exist, a time part and plain words.
  for (const char* bad : {"28/06/2024", "2024-02-30", "2024-06-28 10:00", "soon"}) {
    EXPECT_THROW(form_.SetControl("wwDBDateTimePicker1", bad), UiError) << bad;
  }
  form_.SetControl("wwDBDateTimePicker1", "");
  EXPECT_TRUE(giro.Empty());
  // Only the successful set and the clear count as changes; refused texts fire nothing.
  EXPECT_EQ(changes, 2);

  DateTimePicker bound(form_, "wdbdtmpckrTermDataC1");
  bound.field.Bind(opts_, "GIRO");
  bound.SetFromText("2024-07-01");
  opts_.Post();
  EXPECT_EQ(Stored("GIRO"), "2024-07-01");
}

TEST_F(BoundControls, ABoundControlOnAClosedDataSetReadsEmptyAndRefusesEdits) {
  CheckBox box(form_, "CheckBoxNETT");
  box.field.Bind(opts_, "IS_PRN_NETT");
  opts_.Post();
  opts_.Close();
  EXPECT_FALSE(box.Checked());
  // With the dataset closed the box reads as unchecked, and writing to it fails in the database
  // layer with DbError, not UiError.
  EXPECT_THROW(box.SetChecked(true), db::DbError);
}

TEST_F(BoundControls, LookupComboPicksFromItsList) {
  db::Table emps(connection_, "Query1");
  emps.tableName = "EMPS";
  emps.Open();
  for (const char* no : {"0001", "0002", "0003"}) {
    emps.Append();
    emps.FieldByName("EMP_NO").SetText(no);
    emps.FieldByName("EMP_NAME").SetText(std::string("Name ") + no);
    emps.Post();
  }
  LookupCombo from(form_, "wwDBLookupComboDlg1");
  from.lookupTable = &emps;
  from.lookupField = "EMP_NO";
  from.selected = {{"EMP_NO", 10, ""}, {"EMP_NAME", 40, ""}};
  std::vector<std::string> events;
  from.onChange = [&] { events.push_back("change"); };
  from.onCloseUp = [&](bool modified) { events.push_back(modified ? "picked" : "closed"); };
  // Picking a listed value moves emps to that row, so EMP_NAME reads that employee's name.
  form_.SetControl("wwDBLookupComboDlg1", "0002");
  EXPECT_EQ(from.Value(), "0002");
  EXPECT_EQ(emps.FieldByName("EMP_NAME").AsText(), "Name 0002");
  // Typed text not in the list: a drop-down takes it, waiting for the exit.
  form_.SetControl("wwDBLookupComboDlg1", "9999");
  EXPECT_EQ(from.Value(), "9999");
  // Text that is not in the list fires only a change, with no close-up, so only the first pick
  // produced "picked".
  EXPECT_EQ(events, (std::vector<std::string>{"change", "picked", "change"}));
  // In the drop-down-list style, the control takes only values that are in the list.
  from.style = ComboStyle::kDropDownList;
  try {
    form_.SetControl("wwDBLookupComboDlg1", "9999");
    FAIL();
  } catch (const UiError& error) {
    EXPECT_STREQ(error.what(), "wwDBLookupComboDlg1: '9999' is not in its list");
  }
}

}  // namespace
}  // namespace payslip::ui
