/*
 * Runs dialect text through Query on the fixture's database so that SQLite itself evaluates each
 * translated function, cast and operator. SetUp adds two EMP rows, and Row returns the first
 * record of a query as text for comparison.
 */
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "platform/db/db_error.h"

namespace payslip::db::testing {
namespace {

// The dialect's functions and operators, translated and run by SQLite.
class DialectOnSqliteTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // E2 differs in the case of its name, has no hire date and is inactive, so the filters on
    // ACTIVE, LIKE and EMP_NO pick E1.
    Exec(
        "INSERT INTO EMP (EMP_NO, EMP_NAME, SALARY, HIRED, ACTIVE) VALUES "
        "('E1', 'TAN WEI MING', 3000, '2019-03-15', 1), ('E2', 'tan ah kow', 2500, NULL, 0)");
  }

  // The first record's columns as text.
  std::vector<std::string> Row(const std::string& sql) {
    Query query(connection_, "Row");
    query.sql.SetText(sql);
    // Encryption is enabled with the fixture's kPassword before Open, as each query in this file
    // does.
    query.EnableEncryption(kPassword);
    query.Open();
    std::vector<std::string> row;
    for (const auto& field : query.Fields()) row.push_back(field->AsText());
    return row;
  }
};

TEST_F(DialectOnSqliteTest, TextFunctions) {
  // RIGHT with a count past the length gives the whole string, and with 0 it gives an empty
  // result. LOCATE begins its search at position 4, so it finds the second c, at 6.
  EXPECT_EQ(Row("SELECT RIGHT('abcdef', 2) AS R, RIGHT('ab', 5) AS R2, RIGHT('ab', 0) AS R3,"
                " LEFT('abcdef', 2) AS L, SPACE(3) + '|' AS S, REPEAT('ab', 2) AS P,"
                " LOCATE('c', 'abcabc', 4) AS C, SUBSTRING('abcdef', 2, 3) AS B"),
            (std::vector<std::string>{"ef", "ab", "", "ab", "   |", "abab", "6", "bcd"}));
}

TEST_F(DialectOnSqliteTest, NumbersAndDates) {
  // TRUNCATE cuts 2.789 to 2.78 instead of rounding; '2019-03-15' yields 2019, 3 and 15 as
  // integers, without leading zeros.
  EXPECT_EQ(Row("SELECT TRUNCATE(2.789, 2) AS T, CAST('12' AS SQL_INTEGER) + 1 AS I,"
                " extract(year from HIRED) AS Y, extract(month from HIRED) AS M,"
                " extract(day from HIRED) AS D FROM EMP WHERE EMP_NO = 'E1'"),
            (std::vector<std::string>{"2.78", "13", "2019", "3", "15"}));
}

TEST_F(DialectOnSqliteTest, PlusJoinsTextAndAddsNumbers) {
  EXPECT_EQ(Row("SELECT EMP_NO+'-'+EMP_NAME AS K, SALARY+1 AS S,"
                " 'No. '+CAST(SALARY AS SQL_CHAR) AS C FROM \"EMP.ADT\" E WHERE E.ACTIVE=True"),
            (std::vector<std::string>{"E1-TAN WEI MING", "3001", "No. 3000.0"}));
}

TEST_F(DialectOnSqliteTest, LikeIsCaseSensitive) {
  Query query(connection_, "Like");
  // Only 'TAN WEI MING' matches 'TAN%'; 'tan ah kow' differs in case, so one row is found.
  query.sql.Add("SELECT EMP_NO FROM EMP WHERE EMP_NAME Like 'TAN%'");
  query.EnableEncryption(kPassword);
  query.Open();
  EXPECT_EQ(query.RecordCount(), 1);
}

TEST_F(DialectOnSqliteTest, AQuotedNameIsNeverText) {
  Query query(connection_, "Quoted");
  // An unknown double-quoted name must fail with a message naming it, not come back as a string
  // value.
  query.sql.Add("SELECT \"NOSUCH\", COUNT(*) FROM CODES");
  try {
    query.Open();
    FAIL() << "an unknown quoted column was taken for text";
  } catch (const DbError& error) {
    EXPECT_NE(error.Message().find("NOSUCH"), std::string::npos);
  }
}

}  // namespace
}  // namespace payslip::db::testing
