/*
 * Tests TFormQuery, the editor for stored queries: each QUERYHD header with its QUERY criterion
 * rows, checked against the RTABLE field catalogue. The fixture stores two one-line queries,
 * FEMALE and MALE, on catalogue field 25. It drives the editor as a person would, through
 * SetControl, ClickControl and keys wrapped in RunEvent, so handler errors land in the scripted
 * UI's error list instead of failing the test. The database, call scope and installed UI are
 * fixture members, so they exist before each editor built in a test body and outlast it.
 */
#include "query/form_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/ui/call_scope.h"
#include "platform/ui/scripted_ui.h"
#include "platform/ui/ui_services.h"
#include "support/payroll_database.h"

namespace payslip::query {
namespace {

using Kind = ui::ScriptedUi::Kind;

class FormQueryTest : public ::testing::Test {
 protected:
  FormQueryTest() {
    // Catalogue rows map a field number (NO2) to a column, type and table; field 99 in a later
    // test is refused because it is not among these.
    database_.Insert("RTABLE", {{"NO2", "25"},
                                {"HEADING", "Sex"},
                                {"FIELD", "SEX"},
                                {"TYPE1", "A"},
                                {"DATABASE1", "EMPLOYEE"}});
    database_.Insert("RTABLE", {{"NO2", "41"},
                                {"HEADING", "Current Salary"},
                                {"FIELD", "NEW_SALARY"},
                                {"TYPE1", "N"},
                                {"DATABASE1", "EMPSERV"}});
    StoreQuery("FEMALE", "Women", "SEX", "F");
    StoreQuery("MALE", "Men", "SEX", "M");
  }

  void StoreQuery(const std::string& code, const std::string& description, const std::string& field,
                  const std::string& value) {
    database_.Insert("QUERYHD", {{"CODE", code}, {"DESCRIPTION", description}});
    // Each stored query has one criterion on field 25 with the given value.
    database_.Insert("QUERY", {{"CODE", code},
                               {"FIELDNO", "25"},
                               {"DESCRIPTION", "Sex"},
                               {"OP", "="},
                               {"VALUE", value},
                               {"TYPE", "A"},
                               {"FIELD", field}});
  }

  // A person's event: an error it raises goes to the error box.
  void Do(const std::function<void()>& event) { ui::RunEvent(event); }

  // Types `code` in the code box and leaves it for the description.
  void TypeCode(TFormQuery& editor, const std::string& code) {
    Do([&] { editor.SetControl("wwDBLookupComboDlg1", code); });
    // Setting Edit1 to its own text moves focus off the code box, firing its exit handler without
    // changing the description.
    Do([&] { editor.SetControl("Edit1", editor.Edit1.Text()); });
  }

  std::string Description(const std::string& code) {
    db::Query header(database_.Connection(), "Header");
    header.sql.Add("SELECT DESCRIPTION FROM QUERYHD WHERE CODE = :CODE");
    header.ParamByName("CODE").SetText(code);
    header.Open();
    // Returns "(none)" when no header has the code, which tells a missing row apart from an empty
    // description.
    return header.Eof() ? "(none)" : header.FieldByName("DESCRIPTION").AsText();
  }

  std::vector<std::string> Errors() const { return ui_.Texts(Kind::kError); }

  payslip::testing::PayrollDatabase database_;
  ui::CallScope scope_;
  ui::ScriptedUi ui_;
  ui::ScopedUi scoped_{ui_};
  QueryEditorContext context_{"ADMIN", "202406", "", "Acme"};
};

TEST_F(FormQueryTest, ReservedCodesIncludeActive) {
  for (const char* code : {"ALL", "TERM", "CONF", "HIRE", "ACTIVE"}) {
    EXPECT_TRUE(IsReservedQueryCode(code)) << code;
  }
  EXPECT_FALSE(IsReservedQueryCode("FEMALE"));
  TFormQuery editor(database_.Connection(), context_);
  Do([&] { editor.ClickControl("BitBtnNew"); });
  // ACTIVE is refused on leaving the code box, and no header is written.
  TypeCode(editor, "ACTIVE");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Reserved Code!"});
  EXPECT_EQ(database_.Count("QUERYHD", "CODE", "ACTIVE"), 0);
}

TEST_F(FormQueryTest, ANewCodeLongerThanTheColumnIsRefusedNotCut) {
  TFormQuery editor(database_.Connection(), context_);
  Do([&] { editor.ClickControl("BitBtnNew"); });
  TypeCode(editor, "ENGINEERS");
  // Nine characters exceed the 8-character code column, so the code is refused, not shortened.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Query code ENGINEERS is longer than 8 characters"});
  EXPECT_EQ(database_.Count("QUERYHD"), 2);
}

TEST_F(FormQueryTest, NewWritesNoHeaderBeforeItsCodeIsTyped) {
  TFormQuery editor(database_.Connection(), context_);
  Do([&] { editor.ClickControl("BitBtnNew"); });
  // Leaving the code empty writes nothing, and Save then reports the empty name.
  TypeCode(editor, "");
  Do([&] { editor.ClickControl("BitBtnSave"); });
  EXPECT_EQ(Errors(), std::vector<std::string>{"Empty Query Name not allowed !"});
  EXPECT_EQ(database_.Count("QUERYHD"), 2);
}

struct SaveAsCase {
  const char* answer;
  const char* error;
  const char* stored;
};

TEST_F(FormQueryTest, SaveAsRefusesReservedEmptyAndDuplicatedCodes) {
  // Each case answers the Save As input box and then saves a copy of FEMALE under that code.
  // Reserved, blank, whitespace-only and existing codes are refused; the over-long answer is
  // stored as its first eight characters, FEMALEST.
  const SaveAsCase cases[] = {
      {"ACTIVE", "Reserved Code!", nullptr},
      {"ALL", "Reserved Code!", nullptr},
      {"", "Empty Query Name not allowed !", nullptr},
      {"   ", "Empty Query Name not allowed !", nullptr},
      {"MALE", "Duplicated Query Code!", nullptr},
      {"FEMALESTAFF", nullptr, "FEMALEST"},
  };
  for (const SaveAsCase& c : cases) {
    ui_.AnswerInput(std::string(c.answer));
    // Each case builds a fresh editor on the shared database; only the last case adds rows, so
    // earlier cases still expect two headers.
    TFormQuery editor(database_.Connection(), context_);
    Do([&] { editor.SetControl("wwDBLookupComboDlg1", "FEMALE"); });
    // Errors pile up across cases, so each case compares against the count taken before its own
    // click.
    const std::size_t before = Errors().size();
    Do([&] { editor.ClickControl("BitBtnSaveAs"); });
    const std::vector<std::string> errors = Errors();
    if (c.error != nullptr) {
      ASSERT_EQ(errors.size(), before + 1) << c.answer;
      EXPECT_EQ(errors.back(), c.error) << c.answer;
      EXPECT_EQ(database_.Count("QUERYHD"), 2) << c.answer;
    } else {
      EXPECT_EQ(errors.size(), before) << c.answer;
      EXPECT_EQ(Description(c.stored), "Women");
      EXPECT_EQ(database_.Count("QUERY", "CODE", c.stored), 1);
    }
  }
}

TEST_F(FormQueryTest, SaveWritesOnlyTheQueryWhoseCodeIsTyped) {
  TFormQuery editor(database_.Connection(), context_);
  Do([&] { editor.SetControl("wwDBLookupComboDlg1", "FEMALE"); });
  // The person types another, unknown code over the query shown and saves.
  TypeCode(editor, "NOSUCH");
  Do([&] { editor.SetControl("Edit1", "Renamed"); });
  Do([&] { editor.ClickControl("BitBtnSave"); });
  // Save acts on the code in the box, not on the query loaded before; an unknown code saves
  // nothing and says that New creates it.
  EXPECT_EQ(Errors(), std::vector<std::string>{"Query NOSUCH does not exist: New creates it"});
  EXPECT_EQ(Description("FEMALE"), "Women");
  // Typing an existing code saves that one, not the one shown before.
  TypeCode(editor, "MALE");
  Do([&] { editor.SetControl("Edit1", "Men only"); });
  Do([&] { editor.ClickControl("BitBtnSave"); });
  EXPECT_EQ(Description("MALE"), "Men only");
  EXPECT_EQ(Description("FEMALE"), "Women");
}

TEST_F(FormQueryTest, DeleteRemovesOnlyTheQueryWhoseCodeIsTyped) {
  TFormQuery editor(database_.Connection(), context_);
  Do([&] { editor.SetControl("wwDBLookupComboDlg1", "FEMALE"); });
  TypeCode(editor, "MALE");
  // Removes MALE's header and its criterion rows and leaves FEMALE, loaded earlier, untouched.
  Do([&] { editor.ClickControl("BitBtnDelete"); });
  EXPECT_EQ(database_.Count("QUERYHD", "CODE", "MALE"), 0);
  EXPECT_EQ(database_.Count("QUERY", "CODE", "MALE"), 0);
  EXPECT_EQ(database_.Count("QUERYHD", "CODE", "FEMALE"), 1);
  EXPECT_EQ(database_.Count("QUERY", "CODE", "FEMALE"), 1);
  // A typed code that has no query deletes nothing.
  TypeCode(editor, "NOSUCH");
  Do([&] { editor.ClickControl("BitBtnDelete"); });
  EXPECT_EQ(database_.Count("QUERYHD"), 1);
  // Deleting an unknown code is silent: no error is shown.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FormQueryTest, AFieldNumberOutsideTheCatalogueIsRefused) {
  TFormQuery editor(database_.Connection(), context_);
  Do([&] { editor.SetControl("wwDBLookupComboDlg1", "FEMALE"); });
  Do([&] {
    editor.wwQueryTable2.Append();
    editor.wwQueryTable2.FieldByName("FIELDNO").SetInteger(99);
    editor.wwQueryTable2.FieldByName("VALUE").SetText("ENG");
    // Calling the column-exit handler directly checks the edited row against the catalogue, so
    // number 99 is reported.
    editor.wwDBGrid1ColExit();
  });
  EXPECT_EQ(Errors(), std::vector<std::string>{"Field number 99 is not in the field catalogue"});
  Do([&] {
    editor.wwQueryTable2.FieldByName("FIELDNO").SetInteger(41);
    editor.wwQueryTable2.FieldByName("VALUE").SetText("3000");
    editor.wwDBGrid1ColExit();
  });
  // A number from the catalogue is accepted, and the stored row's FIELD comes from it: NEW_SALARY
  // for 41.
  EXPECT_EQ(database_.Count("QUERY", "FIELD", "NEW_SALARY"), 1);
}

TEST_F(FormQueryTest, F4AsksBeforeDeletingALineAndDoesNothingOnAnEmptyGrid) {
  TFormQuery editor(database_.Connection(), context_);
  Do([&] {
    editor.Focus(editor.wwDBGrid1);
    editor.KeyDown(ui::Key::kF4);
  });
  // With no query loaded the grid is empty, so F4 asks nothing.
  EXPECT_TRUE(ui_.Texts(Kind::kConfirm).empty());
  Do([&] { editor.SetControl("wwDBLookupComboDlg1", "FEMALE"); });
  // Two replies are queued: the first F4 is declined and the row stays (1), the second is accepted
  // and removes it (0).
  ui_.AnswerConfirm(false);
  ui_.AnswerConfirm(true);
  for (int rows : {1, 0}) {
    Do([&] {
      editor.Focus(editor.wwDBGrid1);
      editor.KeyDown(ui::Key::kF4);
    });
    EXPECT_EQ(database_.Count("QUERY", "CODE", "FEMALE"), rows);
  }
  EXPECT_EQ(ui_.Texts(Kind::kConfirm),
            (std::vector<std::string>(2, "Are you sure to delete this Line ?")));
}

TEST_F(FormQueryTest, SaveRunsTheQueryOnceAndSaysWhenItCannotRun) {
  // A second MALE criterion names a column that does not exist, so running the built query fails.
  database_.Insert("QUERY", {{"CODE", "MALE"},
                             {"FIELDNO", "25"},
                             {"OP", "="},
                             {"VALUE", "F"},
                             {"TYPE", "A"},
                             {"FIELD", "NO_SUCH_COLUMN"}});
  TFormQuery editor(database_.Connection(), context_);
  Do([&] { editor.SetControl("wwDBLookupComboDlg1", "MALE"); });
  Do([&] { editor.ClickControl("BitBtnSave"); });
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Exactly one error is shown: fixed text followed by the generated SQL, which starts by
  // selecting EMPLOYEE.PAY_GROUP.
  EXPECT_EQ(errors[0].rfind("Invalid Query String Found ! select EMPLOYEE.PAY_GROUP", 0), 0u);
}

TEST_F(FormQueryTest, TheTestDeletesBlankRowsAndAnswersTheCondition) {
  // A criterion row holding only a code, with every other field blank.
  database_.Insert("QUERY", {{"CODE", "FEMALE"}});
  TFormQuery editor(database_.Connection(), context_);
  std::string clause;
  Do([&] { clause = editor.TestQuery("FEMALE"); });
  // The condition comes back as an AND clause to append, built from the catalogue's table and
  // column and the quoted value.
  EXPECT_EQ(clause, " and ( EMPLOYEE.SEX = 'F' )");
  // The blank row was deleted, leaving only the SEX criterion.
  EXPECT_EQ(database_.Count("QUERY", "CODE", "FEMALE"), 1);
}

}  // namespace
}  // namespace payslip::query
