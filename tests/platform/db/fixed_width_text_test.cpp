// Fixed-width text: trailing blanks never count, widths count characters.
#include <gtest/gtest.h>

#include <string>

#include "db_fixture.h"
#include "platform/types/utf8_text.h"

namespace payslip::db::testing {
namespace {

class FixedWidthText : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Exec(
        "INSERT INTO CODES (CATEGORY, CODE, DESC) VALUES ('DEP', 'D1', 'Operations'),"
        " ('DEP', 'D2', 'Finance'), ('OCC', 'O1', 'Clerk')");
  }

  // Rows the statement finds (the password given for the whole statement).
  long long CountOf(const std::string& sql, const std::string& code = {}) {
    Query query(connection_, "QueryCount");
    query.sql.Add(sql);
    if (!code.empty()) query.ParamByName("CODE").SetText(code);
    query.EnableEncryption(kPassword);
    query.Open();
    return query.FieldByName("N").AsInteger();
  }
};

TEST_F(FixedWidthText, TrailingBlanksDoNotCountInStatements) {
  const char* statements[] = {
      "SELECT COUNT(*) AS N FROM CODES WHERE CODE = 'D1   '",
      "SELECT COUNT(*) AS N FROM CODES WHERE 'D1 ' = CODE",
      "SELECT COUNT(*) AS N FROM CODES WHERE CODE IN ('D1 ', 'X')",
      "SELECT COUNT(*) AS N FROM CODES WHERE CATEGORY = 'DEP ' AND CODE <= 'D1  '",
  };
  for (const char* sql : statements) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(CountOf(sql), 1);
  }
  EXPECT_EQ(CountOf("SELECT COUNT(*) AS N FROM CODES WHERE CODE = :CODE", "D1  "), 1);
  // Leading blanks and case still count.
  EXPECT_EQ(CountOf("SELECT COUNT(*) AS N FROM CODES WHERE CODE = ' D1'"), 0);
  EXPECT_EQ(CountOf("SELECT COUNT(*) AS N FROM CODES WHERE CODE = 'd1'"), 0);
}

TEST_F(FixedWidthText, TrailingBlanksDoNotCountInMemory) {
  // A result held in memory whose texts carry trailing blanks.
  Query padded(connection_, "QueryPadded");
  padded.sql.Add("SELECT CATEGORY + '  ' AS CATEGORY, CODE + ' ' AS CODE, DESC FROM CODES");
  padded.EnableEncryption(kPassword);
  padded.SetIndexFieldNames("CATEGORY;CODE");
  padded.Open();
  ASSERT_EQ(padded.FieldByName("CODE").AsText(), "D1 ");
  EXPECT_TRUE(padded.FindKey({"OCC", "O1"}));
  EXPECT_EQ(padded.FieldByName("DESC").AsText(), "Clerk");
  EXPECT_TRUE(padded.Locate({{"CODE", Value{std::string("D2")}}}));
  EXPECT_EQ(padded.FieldByName("DESC").AsText(), "Finance");
  padded.SetRange({"DEP"}, {"DEP"});
  EXPECT_EQ(padded.RecordCount(), 2);

  // A detail table linked to it finds its records by the padded values.
  Table detail(connection_, "TableCode");
  detail.tableName = "CODES";
  detail.SetIndexFieldNames("CATEGORY;CODE");
  detail.masterFields = "CATEGORY;CODE";
  DataSource source(&padded);
  detail.SetMasterSource(&source);
  padded.CancelRange();
  padded.FindKey({"DEP", "D2"});
  detail.Open();
  EXPECT_EQ(detail.RecordCount(), 1);
  EXPECT_EQ(detail.FieldByName("DESC").AsText(), "Finance");
}

TEST_F(FixedWidthText, KeySearchesOnColumnsThatMayBeNullIgnoreTrailingBlanks) {
  // A statement may store blanks that a field would have dropped.
  Exec("INSERT INTO CODES (CATEGORY, CODE, DESC) VALUES ('ALW', 'A1', 'Meal  ')");
  Table codes(connection_, "TableCode");
  codes.tableName = "CODES";
  codes.SetIndexFieldNames("DESC");
  codes.Open();
  ASSERT_TRUE(codes.FindKey({"Meal"}));
  EXPECT_EQ(codes.FieldByName("CODE").AsText(), "A1");
  EXPECT_TRUE(codes.FindKey({"Finance"}));
  EXPECT_EQ(codes.FieldByName("CODE").AsText(), "D2");
}

TEST_F(FixedWidthText, WidthsCountCharactersAndACutNeverSplitsOne) {
  struct Case {
    const char* text;
    const char* stored;
  };
  // DESC is 30 characters wide.
  const Case cases[] = {
      {"交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴",
       "交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴交通"},
      {"போக்குவரத்து படி போக்குவரத்து படி", "போக்குவரத்து படி போக்குவரத்து"},
      {"Meal allowance 餐费 for overtime work", "Meal allowance 餐费 for overtime"},
      {"餐费                                        ", "餐费"},
  };
  Table codes(connection_, "TableCode");
  codes.tableName = "CODES";
  codes.Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    codes.Append();
    codes.FieldByName("CATEGORY").SetText("ALW");
    codes.FieldByName("CODE").SetText("A1");
    codes.FieldByName("DESC").SetText(c.text);
    codes.Post();
    const std::string stored = codes.FieldByName("DESC").AsText();
    EXPECT_EQ(stored, c.stored);
    EXPECT_LE(Utf8Length(stored), 30u);
    codes.Delete();
  }
}

}  // namespace
}  // namespace payslip::db::testing
