/*
 * Tests how the query editor fills a condition row when the person presses F2 or clicks a grid
 * title. Each test registers a scripted driver for the dialog it expects, and that driver sets or
 * clicks the dialog's controls when the dialog opens. PickFor then inserts one condition row,
 * builds the editor and runs the events that open the picker. Value reads back what the editor
 * wrote. The fixture's context carries an access clause, and the employee lookup must honour it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lookup_dialog.h"
#include "platform/db/field.h"
#include "platform/ui/call_scope.h"
#include "platform/ui/scripted_ui.h"
#include "platform/ui/ui_services.h"
#include "query/form_query.h"
#include "support/payroll_database.h"

namespace payslip::query {
namespace {

class ValuePickerTest : public ::testing::Test {
 protected:
  // Every test edits the query PICK, so its header row exists before any editor is built. The
  // constructor body runs after all members, so database_ is ready here.
  ValuePickerTest() {
    database_.Insert("QUERYHD", {{"CODE", "PICK"}, {"DESCRIPTION", "Picked values"}});
  }

  // A row of PICK on `field` of `type`, current in an editor showing PICK.
  void PickFor(const std::string& field, const std::string& type) {
    database_.Insert("QUERY", {{"CODE", "PICK"}, {"OP", "="}, {"TYPE", type}, {"FIELD", field}});
    // The editor is built after the insert, so the new row is there when PICK is chosen.
    editor_ = std::make_unique<TFormQuery>(database_.Connection(), context_);
    // Choosing PICK and pressing F2 run as separate events, so the editor has settled on PICK
    // before its grid is used.
    ui::RunEvent([&] { editor_->SetControl("wwDBLookupComboDlg1", "PICK"); });
    ui::RunEvent([&] {
      editor_->Focus(editor_->wwDBGrid1);
      editor_->wwDBGrid1.SetSelectedIndex(4);
      // Which picker F2 opens depends on the row's FIELD and TYPE, as the tests below show.
      editor_->KeyDown(ui::Key::kF2);
    });
  }

  // Empty when no picker wrote to the current row.
  std::string Value() { return editor_->wwQueryTable2.FieldByName("VALUE").AsText(); }

  payslip::testing::PayrollDatabase database_;
  ui::CallScope scope_;
  ui::ScriptedUi ui_;
  // Declared after ui_, so it is built after it and destroyed before it.
  ui::ScopedUi scoped_{ui_};
  // User ADMIN, the period, and an access clause that drops E09 from the employee lookup.
  QueryEditorContext context_{"ADMIN", "202406", " and EMPLOYEE.EMP_NO <> 'E09'", "Acme"};
  // Declared last, so the editor is destroyed while the scripted UI and database still exist.
  std::unique_ptr<TFormQuery> editor_;
};

TEST_F(ValuePickerTest, ADateFieldTakesTheCalendarsDateInTheShortDateFormat) {
  ui_.drivers.Set("TFormCalendar", [](ui::Form& form) {
    form.SetControl("MonthCalendar1", "2024-06-28");
    form.ClickControl("BtnOK");
  });
  PickFor("HIRED_DATE", "D");
  // The year-month-day choice comes back as day/month/year with slashes.
  EXPECT_EQ(Value(), "28/06/2024");
}

TEST_F(ValuePickerTest, ACodedFieldTakesTheListValue) {
  // ID, DESC and VALUE all differ, so the expectation shows which column is stored.
  database_.Insert("LIST", {{"TYPE", "SEX"}, {"ID", "1"}, {"DESC", "Male"}, {"VALUE", "M"}});
  database_.Insert("LIST", {{"TYPE", "SEX"}, {"ID", "2"}, {"DESC", "Female"}, {"VALUE", "F"}});
  ui_.drivers.Set("TwwLookupDialog", [](ui::Form& form) {
    // The search text matches the Female description, so OK confirms that row.
    form.SetControl("SearchEdit", "fem");
    form.ClickControl("OKBtn");
  });
  PickFor("SEX", "A");
  EXPECT_EQ(Value(), "F");
}

TEST_F(ValuePickerTest, EmployeesOfferedAreTheUsersActiveOnesWithinTheAccessClause) {
  database_.Insert("PGRP_TRX",
                   {{"PAY_GROUP", "MONTHLY"}, {"PERIOD", "202401"}, {"START_DATE", "2024-01-01"}});
  // Each row holds EMP_NO, serving USERID and LAST_PAYMENT_DATE. E02's last payment lies before
  // the pay group's START_DATE, E03 belongs to CLERK, and E09 is cut by the access clause.
  const char* const staff[][3] = {{"E01", "ADMIN", ""},
                                  {"E02", "ADMIN", "2023-11-30"},
                                  {"E03", "CLERK", ""},
                                  {"E09", "ADMIN", ""}};
  for (const auto& employee : staff) {
    database_.Insert("EMPLOYEE", {{"EMP_NO", employee[0]},
                                  {"EMP_NAME", std::string("NAME ") + employee[0]},
                                  {"PAY_GROUP", "MONTHLY"},
                                  {"HIRED_DATE", "2020-01-01"},
                                  {"LAST_PAYMENT_DATE", employee[2]}});
    database_.Insert("EMPSERV", {{"EMP_NO", employee[0]}, {"USERID", employee[1]}});
  }
  std::vector<std::string> offered;
  ui_.drivers.Set("TwwLookupDialog", [&](ui::Form& form) {
    db::DataSet& list = *dynamic_cast<host::TwwLookupDialog&>(form).Grid1.dataSet;
    for (list.First(); !list.Eof(); list.Next()) {
      offered.push_back(list.FieldByName("EMP_NO").AsText());
    }
    // Rewinds so that OK picks the first row, E01.
    list.First();
    form.ClickControl("OKBtn");
  });
  PickFor("SUPERVISOR_CODE", "A");
  EXPECT_TRUE(ui_.Texts(ui::ScriptedUi::Kind::kError).empty());
  EXPECT_EQ(offered, std::vector<std::string>{"E01"});
  EXPECT_EQ(Value(), "E01");
}

TEST_F(ValuePickerTest, AFieldWithoutASourceKeepsItsValue) {
  // NK_NO has no source, so F2 opens no modal and VALUE stays empty.
  PickFor("NK_NO", "A");
  EXPECT_TRUE(ui_.Texts(ui::ScriptedUi::Kind::kModal).empty());
  EXPECT_EQ(Value(), "");
}

TEST_F(ValuePickerTest, TheCatalogueLookupSortsAndFillsTheRowWithTheChosenField) {
  // Heading order puts Current Salary before Sex, and number order puts 25 before 41, so the two
  // sorts give opposite sequences.
  database_.Insert("RTABLE", {{"NO2", "41"},
                              {"HEADING", "Current Salary"},
                              {"FIELD", "NEW_SALARY"},
                              {"TYPE1", "N"},
                              {"DATABASE1", "EMPSERV"}});
  database_.Insert("RTABLE", {{"NO2", "25"},
                              {"HEADING", "Sex"},
                              {"FIELD", "SEX"},
                              {"TYPE1", "A"},
                              {"DATABASE1", "EMPLOYEE"}});
  std::vector<std::string> byHeading, byNumber;
  ui_.drivers.Set("TwwLookupDialog", [&](ui::Form& form) {
    db::DataSet& fields = *dynamic_cast<host::TwwLookupDialog&>(form).Grid1.dataSet;
    for (fields.First(); !fields.Eof(); fields.Next()) {
      byHeading.push_back(fields.FieldByName("FIELD").AsText());
    }
    // Re-sorts the same data set by NO2.
    form.ClickControl("BtnSortNo");
    for (fields.First(); !fields.Eof(); fields.Next()) {
      byNumber.push_back(fields.FieldByName("FIELD").AsText());
    }
    // The person clicks the row of Sex.
    fields.Locate({{"HEADING", db::Value(std::string("Sex"))}});
    form.ClickControl("OKBtn");
  });
  // This row has no FIELD yet; the catalogue pick fills FIELD, DESCRIPTION and FIELDNO.
  database_.Insert("QUERY", {{"CODE", "PICK"}, {"OP", "="}});
  editor_ = std::make_unique<TFormQuery>(database_.Connection(), context_);
  ui::RunEvent([&] { editor_->SetControl("wwDBLookupComboDlg1", "PICK"); });
  ui::RunEvent([&] { editor_->Focus(editor_->wwDBGrid1); });
  // The HEADING title of the second grid opens the catalogue lookup.
  ui::RunEvent([&] { editor_->wwDBGrid2TitleButtonClick("HEADING"); });
  EXPECT_EQ(byHeading, (std::vector<std::string>{"NEW_SALARY", "SEX"}));
  EXPECT_EQ(byNumber, (std::vector<std::string>{"SEX", "NEW_SALARY"}));
  EXPECT_EQ(editor_->wwQueryTable2.FieldByName("FIELD").AsText(), "SEX");
  EXPECT_EQ(editor_->wwQueryTable2.FieldByName("DESCRIPTION").AsText(), "Sex");
  // FIELDNO is the chosen row's NO2 read as an integer, and DESCRIPTION is its HEADING.
  EXPECT_EQ(editor_->wwQueryTable2.FieldByName("FIELDNO").AsInteger(), 25);
}

}  // namespace
}  // namespace payslip::query
