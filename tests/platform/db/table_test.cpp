/*
 * Tests the Table data set over CODES, TRX and EMP: the index order that drives the walk, key and
 * nearest searches, kept key searches, ranges, long walks in both directions, field types written
 * through to another reader, edit-state rules, where Delete leaves the cursor, Locate and record
 * filters. The fixture names tables with an extension and with quotes, and both forms open.
 */
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/db_error.h"

namespace payslip::db::testing {
namespace {

class TableTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    codes_.tableName = "CODES.ADT";
    // A quoted name with its extension is accepted as a table name.
    trx_.tableName = "\"TRX.ADT\"";
  }

  void AddCode(const std::string& category, const std::string& code, const std::string& desc) {
    codes_.Append();
    codes_.FieldByName("CATEGORY").SetText(category);
    codes_.FieldByName("CODE").SetText(code);
    codes_.FieldByName("DESC").SetText(desc);
    codes_.Post();
  }

  // CODES in CATEGORY;CODE order with DEP/D2, DEP/D1 and OCC/O1.
  void OpenThreeCodes() {
    // The index is set before opening, so the added rows are walked in CATEGORY;CODE order.
    codes_.SetIndexFieldNames("CATEGORY;CODE");
    codes_.Open();
    AddCode("DEP", "D2", "Finance");
    AddCode("DEP", "D1", "Operations");
    AddCode("OCC", "O1", "Clerk");
  }

  // Walks from First every time, so it reflects the current index, range and filter.
  std::vector<std::string> Codes() {
    std::vector<std::string> seen;
    for (codes_.First(); !codes_.Eof(); codes_.Next()) {
      seen.push_back(codes_.FieldByName("CATEGORY").AsText() + "/" +
                     codes_.FieldByName("CODE").AsText());
    }
    return seen;
  }

  Table codes_{connection_, "TableCode"};
  Table trx_{connection_, "TableTrx"};
};

TEST_F(TableTest, IndexOrderDecidesTheWalk) {
  codes_.Open();
  AddCode("DEP", "D2", "Finance");
  AddCode("CAT", "C1", "Staff");
  AddCode("DEP", "D1", "Operations");
  codes_.SetIndexFieldNames("CATEGORY;CODE");
  // CATEGORY;CODE order gives CAT before DEP, and D1 before D2 despite D2 being added first.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"CAT/C1", "DEP/D1", "DEP/D2"}));
  codes_.SetIndexFieldNames("DESC");
  // Ordered by DESC: Finance, Operations, Staff.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"DEP/D2", "DEP/D1", "CAT/C1"}));
  EXPECT_EQ(codes_.RecordCount(), 3);
  // An order on a column that may be null still walks every record, nulls first.
  codes_.FindKey({"Staff"});
  codes_.Edit();
  codes_.FieldByName("DESC").Clear();
  codes_.Post();
  // With its DESC now null, CAT/C1 moves to the front, and no record is skipped.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"CAT/C1", "DEP/D2", "DEP/D1"}));
}

TEST_F(TableTest, KeySearchOnAPrefix) {
  OpenThreeCodes();

  EXPECT_TRUE(codes_.FindKey({"DEP"}));
  // A prefix search finds the first match in index order, D1, even though D2 was added first.
  EXPECT_EQ(codes_.FieldByName("CODE").AsText(), "D1");
  EXPECT_TRUE(codes_.FindKey({"OCC", "O1"}));
  EXPECT_EQ(codes_.FieldByName("DESC").AsText(), "Clerk");
  // Not found leaves the current record alone.
  EXPECT_FALSE(codes_.FindKey({"DEP", "D9"}));
  EXPECT_EQ(codes_.FieldByName("DESC").AsText(), "Clerk");
  // Fixed-width keys compare without their trailing blanks.
  EXPECT_TRUE(codes_.FindKey({"DEP   ", "D2      "}));
  EXPECT_EQ(codes_.FieldByName("DESC").AsText(), "Finance");
  // Keys compare case-sensitively, as character columns do.
  EXPECT_FALSE(codes_.FindKey({"dep"}));

  codes_.FindNearest({"DEP", "D15"});
  // D15 falls between D1 and D2, so FindNearest stops at the first key not below it, D2.
  EXPECT_EQ(codes_.FieldByName("CODE").AsText(), "D2");
  // Giving more values than the index has columns throws.
  EXPECT_THROW(codes_.FindKey({"DEP", "D1", "extra"}), DbError);
}

// Settings looked up again and again keep their key searches (on a server, where
// each is a round trip); the answers are the same, and a Refresh reads again.
TEST_F(TableTest, KeptKeySearchesAnswerAsTheDatabaseDoes) {
  OpenThreeCodes();
  // A second table object reads the same CODES rows, named here without the extension.
  Table settings(connection_, "TableALW");
  settings.tableName = "CODES";
  settings.readOnly = true;
  settings.keepKeySearches = true;
  settings.SetIndexFieldNames("CATEGORY;CODE");
  settings.Open();
  // The second round repeats the same searches, so any kept answers must match the first round.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(settings.FindKey({"DEP", "D2   "}));
    EXPECT_EQ(settings.FieldByName("DESC").AsText(), "Finance");
    ASSERT_TRUE(settings.FindKey({"DEP"}));
    EXPECT_EQ(settings.FieldByName("CODE").AsText(), "D1");
    settings.Next();  // the walk goes on past the key's rows
    EXPECT_EQ(settings.FieldByName("CODE").AsText(), "D2");
    settings.Next();
    EXPECT_EQ(settings.FieldByName("CODE").AsText(), "O1");
    // After a miss the cursor stays on O1, where the previous Next left it.
    EXPECT_FALSE(settings.FindKey({"DEP", "D9"}));
    EXPECT_EQ(settings.FieldByName("CODE").AsText(), "O1");
  }
  AddCode("DEP", "D9", "Audit");
  // After Refresh the row added through codes_ is found.
  settings.Refresh();
  ASSERT_TRUE(settings.FindKey({"DEP", "D9"}));
  EXPECT_EQ(settings.FieldByName("DESC").AsText(), "Audit");
}

TEST_F(TableTest, RangesRestrictTheRecords) {
  codes_.SetIndexFieldNames("CATEGORY;CODE");
  codes_.Open();
  for (const char* code : {"A1", "A2", "A3"}) AddCode("DEP", code, "");
  AddCode("OCC", "A1", "");
  codes_.SetRange({"DEP", "A2"}, {"DEP", "A9"});
  // The range runs from DEP/A2 to DEP/A9, so DEP/A1 and OCC/A1 fall outside it.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"DEP/A2", "DEP/A3"}));
  EXPECT_EQ(codes_.RecordCount(), 2);
  // A range on the first column alone takes every DEP row, 3 of the 4.
  codes_.SetRange({"DEP"}, {"DEP"});
  EXPECT_EQ(codes_.RecordCount(), 3);
  // A key outside the range is not found.
  EXPECT_FALSE(codes_.FindKey({"OCC"}));
  codes_.CancelRange();
  EXPECT_EQ(codes_.RecordCount(), 4);
}

TEST_F(TableTest, WalksPastManyPagesInOrderBothWays) {
  trx_.EnableEncryption(kPassword);
  trx_.SetIndexFieldNames("EMPCODE");
  trx_.Open();
  connection_.BeginTransaction();
  // Rows are added in descending order inside one transaction, so only the index can make the walk
  // ascend.
  for (int i = 999; i >= 0; --i) {
    trx_.Append();
    trx_.FieldByName("EMPCODE").SetText("E" + std::to_string(10000 + i));
    // The raw amount equals i, so the search at the end can check that E10500 carries 500.
    trx_.FieldByName("AMOUNT").SetMoney(Money::FromRaw(i));
    trx_.Post();
  }
  connection_.Commit();
  int count = 0;
  std::string last;
  for (trx_.First(); !trx_.Eof(); trx_.Next(), ++count) {
    std::string code = trx_.FieldByName("EMPCODE").AsText();
    ASSERT_LT(last, code);
    last = code;
  }
  EXPECT_EQ(count, 1000);
  EXPECT_EQ(last, "E10999");
  count = 0;
  for (trx_.Last(); !trx_.Bof(); trx_.Prior()) ++count;
  EXPECT_EQ(count, 1000);
  EXPECT_TRUE(trx_.FindKey({"E10500"}));
  EXPECT_EQ(trx_.FieldByName("AMOUNT").AsMoney(), Money::FromRaw(500));
}

TEST_F(TableTest, EditsWriteThroughAndFieldsKeepTheirTypes) {
  Table emp(connection_, "TableEmp");
  emp.tableName = "EMP";
  emp.EnableEncryption(kPassword);
  emp.Open();
  emp.Insert();
  // The trailing blanks are dropped, so the other table reads E001.
  emp.FieldByName("EMP_NO").SetText("E001   ");
  emp.FieldByName("EMP_NAME").SetText("Nur Aisyah binte Rahman Long");
  emp.FieldByName("SALARY").SetMoney(Money::Parse("3250.1250"));
  emp.FieldByName("HIRED").SetDate(
      Date{std::chrono::year(2019), std::chrono::month(3), std::chrono::day(1)});
  emp.FieldByName("ACTIVE").SetBoolean(true);
  emp.FieldByName("FLAG").SetBoolean(false);
  emp.Post();

  Table other(connection_, "Other");
  other.tableName = "EMP";
  other.EnableEncryption(kPassword);
  other.Open();
  EXPECT_EQ(other.FieldByName("EMP_NO").AsText(), "E001");
  EXPECT_EQ(other.FieldByName("EMP_NAME").AsText(), "Nur Aisyah binte Rah");  // cut to width 20
  // Four decimals are kept, so 3250.1250 reads back equal to 3250.125.
  EXPECT_EQ(other.FieldByName("SALARY").AsMoney(), Money::Parse("3250.125"));
  // A date reads back as year-month-day text.
  EXPECT_EQ(other.FieldByName("HIRED").AsText(), "2019-03-01");
  EXPECT_TRUE(other.FieldByName("ACTIVE").AsBoolean());
  // False reads back as the text F.
  EXPECT_EQ(other.FieldByName("FLAG").AsText(), "F");
  // A field never set is null, and reads as empty text and as zero money.
  EXPECT_TRUE(other.FieldByName("NOTE").IsNull());
  EXPECT_EQ(other.FieldByName("NOTE").AsText(), "");
  EXPECT_EQ(other.FieldByName("NOTE").AsMoney(), Money());

  emp.Edit();
  // At four decimals 3300.00005 is stored as 3300.0001.
  emp.FieldByName("SALARY").SetDouble(3300.00005);
  emp.Post();
  // The other table sees the edit only after Refresh.
  other.Refresh();
  EXPECT_EQ(other.FieldByName("SALARY").AsMoney(), Money::Parse("3300.0001"));

  emp.Delete();
  EXPECT_TRUE(emp.IsEmpty());
  other.Refresh();
  EXPECT_TRUE(other.IsEmpty());
}

TEST_F(TableTest, CancelAndStateRules) {
  codes_.Open();
  // A field cannot be set while the set is only browsing, before Edit, Append or Insert.
  EXPECT_THROW(codes_.FieldByName("CODE").SetText("X"), DbError);
  AddCode("DEP", "D1", "Ops");
  codes_.Edit();
  codes_.FieldByName("DESC").SetText("Changed");
  codes_.Cancel();
  EXPECT_EQ(codes_.FieldByName("DESC").AsText(), "Ops");
  // Moving away posts a pending edit, as the client always did.
  codes_.Edit();
  codes_.FieldByName("DESC").SetText("Posted");
  // Moving to First posts the pending edit instead of dropping it.
  codes_.First();
  EXPECT_EQ(codes_.FieldByName("DESC").AsText(), "Posted");
  // FindField gives null for an unknown name, while FieldByName throws.
  EXPECT_EQ(codes_.FindField("NOPE"), nullptr);
  EXPECT_THROW(codes_.FieldByName("NOPE"), DbError);
  codes_.readOnly = true;
  EXPECT_THROW(codes_.Edit(), DbError);
  // A unique key refuses a second row with the same key, naming the constraint.
  codes_.readOnly = false;
  codes_.Append();
  codes_.FieldByName("CATEGORY").SetText("DEP");
  codes_.FieldByName("CODE").SetText("D1");
  // DEP/D1 already exists, so the post of a second DEP/D1 is refused.
  EXPECT_THROW(codes_.Post(), DbError);
}

TEST_F(TableTest, DeleteMovesToTheNextRecord) {
  codes_.SetIndexFieldNames("CATEGORY;CODE");
  codes_.Open();
  for (const char* code : {"A", "B", "C"}) AddCode("DEP", code, "");
  codes_.FindKey({"DEP", "B"});
  codes_.Delete();
  // Deleting B moves to the next record in index order, C.
  EXPECT_EQ(codes_.FieldByName("CODE").AsText(), "C");
  codes_.Delete();
  // C has no next record, so the cursor lands on A and Eof is set.
  EXPECT_EQ(codes_.FieldByName("CODE").AsText(), "A");
  EXPECT_TRUE(codes_.Eof());
}

TEST_F(TableTest, LocateFindsByAnyFields) {
  codes_.Open();
  AddCode("DEP", "D1", "Operations");
  AddCode("DEP", "D2", "Finance");
  EXPECT_TRUE(codes_.Locate({{"DESC", "Finance"}}));
  EXPECT_EQ(codes_.FieldByName("CODE").AsText(), "D2");
  // Locate compares case-sensitively by default.
  EXPECT_FALSE(codes_.Locate({{"DESC", "finance"}}));
  // Both options together let the lower-case prefix match Operations.
  EXPECT_TRUE(codes_.Locate({{"DESC", "oper"}}, {.caseInsensitive = true, .partialKey = true}));
  EXPECT_EQ(codes_.FieldByName("CODE").AsText(), "D1");
}

TEST_F(TableTest, FilterHidesRejectedRecords) {
  codes_.SetIndexFieldNames("CODE");
  codes_.Open();
  for (const char* code : {"A", "B", "C", "D"}) AddCode("DEP", code, "");
  // The callback returns true to keep a record; it applies only once filtered is true.
  codes_.onFilterRecord = [](DataSet& set) { return set.FieldByName("CODE").AsText() != "B"; };
  codes_.filtered = true;
  EXPECT_EQ(Codes(), (std::vector<std::string>{"DEP/A", "DEP/C", "DEP/D"}));
  // RecordCount counts only the records the filter accepts.
  EXPECT_EQ(codes_.RecordCount(), 3);
}

}  // namespace
}  // namespace payslip::db::testing
