/*
 * Checks TranslateSql, which turns statement text in the dialect into SQLite text, against a fixed
 * catalog of four tables. The tests cover the rewritten text, the parameters and tables it
 * reports, whether a select is live together with its table, filter and order, the splitting of a
 * batch at semicolons, and the DbError raised for unreadable text. Every case runs through
 * Translate and one shared FakeCatalog. Whether + joins text or adds numbers therefore depends
 * only on the columns listed there.
 */
#include "platform/db/sql_dialect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/db/db_error.h"
#include "platform/db/names.h"

namespace payslip::db {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Four tables, with their text columns; every other column is a number or a date.
class FakeCatalog : public SqlCatalog {
 public:
  // Names are upper-cased before lookup, so case in the statement never matters; tables missing
  // from the map, such as MEDICAL or TPAYSLIP, are not tables to this catalog and have no text
  // columns.
  bool IsTable(std::string_view table) const override { return tables_.contains(UpperCase(table)); }
  bool IsTextColumn(std::string_view table, std::string_view column) const override {
    auto it = tables_.find(UpperCase(table));
    return it != tables_.end() && it->second.contains(UpperCase(column));
  }

 private:
  std::map<std::string, std::set<std::string>> tables_ = {
      {"EMPLOYEE", {"EMP_NO", "EMP_NAME", "PAY_TYPE", "NEW_IC"}},
      {"EMPSERV", {"EMP_NO", "USERID", "DEPARTMENT"}},
      {"PAYSLIP", {"USERID", "PERIOD", "CYCLE", "EMP_NO", "PRTLINE", "DESC1"}},
      {"P_HTRX", {"PERIOD", "CYCLE", "EMPCODE"}},
  };
};

// The catalog is built on first use and shared by every case.
TranslatedSql Translate(std::string_view text) {
  static const FakeCatalog catalog;
  return TranslateSql(text, catalog);
}

// Each case pairs dialect text with the exact SQLite text expected, and what names the case in the
// failure trace.
struct TranslationCase {
  const char* what;
  const char* dialect;
  const char* sqlite;
};

// Besides dropping .ADT and upper-casing table names, the translation turns + into || when either
// operand is text, grouping from left to right. In AMT1+AMT2+DESC1 the first + sees two numbers
// and stays, and the sum is then wrapped before || with DESC1. In 'X'+AMT1*2 the product is
// wrapped, since in SQLite || binds tighter than *.
const TranslationCase kTranslationCases[] = {
    {"quoted table with .ADT and alias", "SELECT * FROM \"EMPLOYEE.ADT\" EMPLOYEE",
     "SELECT * FROM EMPLOYEE EMPLOYEE"},
    {"unquoted table with .adt", "SELECT PERIOD FROM P_htrx.ADT WHERE EMPCODE='E1'",
     "SELECT PERIOD FROM P_HTRX WHERE EMPCODE='E1'"},
    {"quoted table without alias", "SELECT * FROM \"P_HTRX.ADT\"", "SELECT * FROM P_HTRX"},
    {"lower-case table", "select * from payslip", "select * from PAYSLIP"},
    {"comma-separated tables", "SELECT * FROM \"P_htrx.ADT\" P_htrx,\"EMPLOYEE.ADT\"EMPLOYEE",
     "SELECT * FROM P_HTRX P_htrx,EMPLOYEE EMPLOYEE"},
    {"join", "SELECT * FROM \"EMPLOYEE.ADT\" E INNER JOIN EMPSERV.ADT S ON E.EMP_NO=S.EMP_NO",
     "SELECT * FROM EMPLOYEE E INNER JOIN EMPSERV S ON E.EMP_NO=S.EMP_NO"},
    {"insert", "INSERT INTO \"PAYSLIP.ADT\" (USERID) VALUES (:userid)",
     "INSERT INTO PAYSLIP (USERID) VALUES (:USERID)"},
    {"update", "UPDATE \"TPAYSLIP.ADT\" SET USERID=:USERID", "UPDATE TPAYSLIP SET USERID=:USERID"},
    {"delete", "delete from ERRORLOG.adt WHERE USERID=:USERID",
     "delete from ERRORLOG WHERE USERID=:USERID"},
    {"qualified and quoted columns stay", "SELECT EMPLOYEE.EMP_NO,P_HTRX.\"CYCLE\" FROM P_HTRX",
     "SELECT EMPLOYEE.EMP_NO,P_HTRX.\"CYCLE\" FROM P_HTRX"},
    {"table name as qualifier", "SELECT \"P_HTRX.ADT\".PERIOD, P_HTRX.ADT.CYCLE FROM P_HTRX",
     "SELECT \"P_HTRX\".PERIOD, P_HTRX.CYCLE FROM P_HTRX"},
    {"data dictionary catalogue", "SELECT PARENT FROM system.columns WHERE PARENT=:TABLENAME",
     "SELECT PARENT FROM system_columns WHERE PARENT=:TABLENAME"},
    {"table catalogue", "SELECT NAME FROM SYSTEM.TABLES", "SELECT NAME FROM system_tables"},
    {"cast to character", "SELECT CAST('01' AS SQL_CHAR) FROM P_HTRX",
     "SELECT CAST('01' AS TEXT) FROM P_HTRX"},
    {"cast to a width", "SELECT CAST(BASIC AS SQL_CHAR(5)) FROM P_HTRX",
     "SELECT substr(CAST(BASIC AS TEXT), 1, 5) FROM P_HTRX"},
    {"cast to numbers", "SELECT CAST(A AS SQL_INTEGER), CAST(B AS SQL_NUMERIC(10,2)) FROM P_HTRX",
     "SELECT CAST(A AS INTEGER), CAST(B AS REAL) FROM P_HTRX"},
    {"cast to dates", "SELECT CAST(:D AS SQL_DATE), CAST(T AS SQL_TIMESTAMP) FROM P_HTRX",
     "SELECT date(:D), datetime(T) FROM P_HTRX"},
    {"convert", "SELECT CONVERT(BASIC, SQL_VARCHAR) FROM P_HTRX",
     "SELECT CAST(BASIC AS TEXT) FROM P_HTRX"},
    {"text plus text column", "SELECT PERIOD+PAYSLIP.EMP_NO AS K FROM EMPLOYEE,PAYSLIP",
     "SELECT PERIOD || PAYSLIP.EMP_NO AS K FROM EMPLOYEE,PAYSLIP"},
    {"numbers add", "SELECT BASIC+OTAMT, AMT1 + 2 FROM P_HTRX,PAYSLIP",
     "SELECT BASIC+OTAMT, AMT1 + 2 FROM P_HTRX,PAYSLIP"},
    {"alias resolves the table", "SELECT E.EMP_NAME+' '+E.EMP_NO FROM \"EMPLOYEE.ADT\" E",
     "SELECT E.EMP_NAME || ' ' || E.EMP_NO FROM EMPLOYEE E"},
    {"number column of an aliased table", "SELECT E.SALARY+1 FROM EMPLOYEE E",
     "SELECT E.SALARY+1 FROM EMPLOYEE E"},
    {"cast to character is text", "SELECT 'No '+CAST(AMT1 AS SQL_CHAR) FROM PAYSLIP",
     "SELECT 'No ' || CAST(AMT1 AS TEXT) FROM PAYSLIP"},
    {"a product keeps its grouping", "SELECT 'X'+AMT1*2 FROM PAYSLIP",
     "SELECT 'X' || (AMT1*2) FROM PAYSLIP"},
    {"a numeric sum before text", "SELECT AMT1+AMT2+DESC1 FROM PAYSLIP",
     "SELECT (AMT1+AMT2) || DESC1 FROM PAYSLIP"},
    {"text then a difference", "SELECT DESC1+'A'-1 FROM PAYSLIP",
     "SELECT (DESC1 || 'A')-1 FROM PAYSLIP"},
    {"concatenation compared", "SELECT * FROM PAYSLIP WHERE PERIOD+EMP_NO='202406E1'",
     "SELECT * FROM PAYSLIP WHERE PERIOD || EMP_NO='202406E1'"},
    {"text functions", "SELECT TRIM(DESC1)+LEFT(EMP_NO, 2) FROM PAYSLIP",
     "SELECT TRIM(DESC1) || substr(EMP_NO, 1, 2) FROM PAYSLIP"},
    {"case with text results", "SELECT CASE WHEN AMT1>0 THEN 'P' ELSE 'N' END+EMP_NO FROM PAYSLIP",
     "SELECT CASE WHEN AMT1>0 THEN 'P' ELSE 'N' END || EMP_NO FROM PAYSLIP"},
    {"parenthesised text", "SELECT (EMP_NO+'-')+PERIOD FROM PAYSLIP",
     "SELECT (EMP_NO || '-') || PERIOD FROM PAYSLIP"},
    {"true and false", "SELECT * FROM MEDICAL WHERE TRANSFER_TO_PAYROLL=True AND CLAIMED=false",
     "SELECT * FROM MEDICAL WHERE TRANSFER_TO_PAYROLL=1 AND CLAIMED=0"},
    {"true inside strings and names stays", "SELECT \"True\" FROM T WHERE A='True' AND B=\"false\"",
     "SELECT \"True\" FROM T WHERE A='True' AND B=\"false\""},
    {"extract", "SELECT * FROM EMPLOYEE WHERE extract (year from   EMPLOYEE.HIRED_DATE)  >= 2010",
     "SELECT * FROM EMPLOYEE WHERE CAST(substr(EMPLOYEE.HIRED_DATE, 1, 4) AS INTEGER) >= 2010"},
    {"extract month and day", "SELECT EXTRACT(MONTH FROM DOB), extract(day from DOB) FROM EMPLOYEE",
     "SELECT CAST(substr(DOB, 6, 2) AS INTEGER), CAST(substr(DOB, 9, 2) AS INTEGER) FROM EMPLOYEE"},
    {"like in any case", "SELECT * FROM EMPLOYEE WHERE EMP_NAME Like 'TAN%'",
     "SELECT * FROM EMPLOYEE WHERE EMP_NAME LIKE 'TAN%'"},
    {"parameters in upper case", "SELECT * FROM PAYSLIP WHERE USERID=:userid AND PERIOD=:Period",
     "SELECT * FROM PAYSLIP WHERE USERID=:USERID AND PERIOD=:PERIOD"},
    {"colons in strings and doubled colons", "SELECT 'a:b', ':X' FROM PAYSLIP WHERE TIME='10::30'",
     "SELECT 'a:b', ':X' FROM PAYSLIP WHERE TIME='10::30'"},
    {"blanks, tabs and line breaks", "SELECT\tEMP_NO ,\n  PERIOD   \nFROM   PAYSLIP   \n",
     "SELECT EMP_NO , PERIOD FROM PAYSLIP"},
    {"comments", "SELECT EMP_NO -- the employee\nFROM /* lines */ PAYSLIP",
     "SELECT EMP_NO FROM PAYSLIP"},
    {"isnull and friends",
     "SELECT ISNULL(DESC1,''), UCASE(DESC1), LCASE(DESC1), CHAR_LENGTH(DESC1) FROM PAYSLIP",
     "SELECT IFNULL(DESC1,''), upper(DESC1), lower(DESC1), length(DESC1) FROM PAYSLIP"},
    {"substring and right",
     "SELECT SUBSTRING(DESC1, 2, 3), RIGHT(EMP_NO, 4), SUBSTRING(DESC1 FROM 2 FOR 3) FROM PAYSLIP",
     "SELECT substr(DESC1, 2, 3), ads_right(EMP_NO, 4), substr(DESC1, 2, 3) FROM PAYSLIP"},
    {"concat and locate", "SELECT CONCAT(PERIOD, EMP_NO), LOCATE('-', DESC1) FROM PAYSLIP",
     "SELECT (PERIOD || EMP_NO), instr(DESC1, '-') FROM PAYSLIP"},
    {"dates of the clock and of a column",
     "SELECT CURDATE(), NOW(), YEAR(HIRED_DATE), MONTH(HIRED_DATE) FROM EMPLOYEE",
     "SELECT date('now', 'localtime'), datetime('now', 'localtime'), "
     "CAST(substr(HIRED_DATE, 1, 4) AS INTEGER), CAST(substr(HIRED_DATE, 6, 2) AS INTEGER) "
     "FROM EMPLOYEE"},
    {"top", "SELECT TOP 5 EMP_NO FROM EMPLOYEE ORDER BY EMP_NO",
     "SELECT EMP_NO FROM EMPLOYEE ORDER BY EMP_NO LIMIT 5"},
    {"subquery",
     "SELECT * FROM P_HTRX WHERE EMPCODE IN (SELECT DISTINCT EMP_NO FROM \"PAYSLIP.ADT\")",
     "SELECT * FROM P_HTRX WHERE EMPCODE IN (SELECT DISTINCT EMP_NO FROM PAYSLIP)"},
};

// Only the rewritten sql is compared here; the tests below check the other fields of
// TranslatedSql.
TEST(SqlDialect, TranslatesTheDialect) {
  for (const TranslationCase& c : kTranslationCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Translate(c.dialect).sql, c.sqlite);
  }
}

TEST(SqlDialect, ListsParametersOnceInOrderOfAppearance) {
  // Names are upper-cased and listed once, so :b, :A, :B and :a_1 give B, A and A_1; ':C' inside a
  // string is not a parameter.
  TranslatedSql t = Translate("SELECT * FROM T WHERE A=:b AND C=:A AND D=:B AND E=':C' AND F=:a_1");
  EXPECT_THAT(t.parameters, ElementsAre("B", "A", "A_1"));
}

TEST(SqlDialect, ListsTheTablesItReadsOrWrites) {
  // Tables come in order of appearance, upper-cased and without .ADT, including the one in the
  // subquery; the aliases P, E and S are not listed.
  EXPECT_THAT(
      Translate("SELECT * FROM \"P_htrx.ADT\" P, EMPLOYEE E JOIN EMPSERV S ON E.EMP_NO=S.EMP_NO"
                " WHERE P.EMPCODE IN (SELECT EMP_NO FROM PAYSLIP)")
          .tables,
      ElementsAre("P_HTRX", "EMPLOYEE", "EMPSERV", "PAYSLIP"));
  // Both the target and the source of an INSERT ... SELECT are listed.
  EXPECT_THAT(Translate("INSERT INTO P_HIST1 (USERID) SELECT USERID FROM PAYSLIP").tables,
              ElementsAre("P_HIST1", "PAYSLIP"));
  EXPECT_THAT(Translate("UPDATE TPAYSLIP SET USERID=:U").tables, ElementsAre("TPAYSLIP"));
  EXPECT_THAT(Translate("DELETE FROM  P_HISTRPT1 WHERE USERID=:USERID").tables,
              ElementsAre("P_HISTRPT1"));
  // The system catalogue is not listed as a table, and the FROM inside EXTRACT below names no
  // table.
  EXPECT_THAT(Translate("SELECT PARENT FROM system.columns").tables, IsEmpty());
  EXPECT_THAT(Translate("SELECT EXTRACT(YEAR FROM HIRED_DATE) FROM EMPLOYEE").tables,
              ElementsAre("EMPLOYEE"));
}

TEST(SqlDialect, SelectsReturnRows) {
  // returnsRows tells selects apart from UPDATE and DELETE, whatever the case of the keywords.
  EXPECT_TRUE(Translate("select * from PAYSLIP").returnsRows);
  EXPECT_FALSE(Translate("DELETE FROM PAYSLIP WHERE USERID=:USERID").returnsRows);
  EXPECT_FALSE(Translate("UPDATE PAYSLIP SET DESC1=''").returnsRows);
}

// live holds a value when TranslateSql reports the select as reading one table's rows directly;
// table, where and orderBy describe that table and are compared only when live is true.
struct LiveCase {
  const char* dialect;
  bool live;
  const char* table;
  const char* where;
  std::vector<std::string> orderBy;
};

// A live select reads one table through * or plain columns, with an optional WHERE and an
// ascending ORDER BY. where is the translated filter with an alias replaced by the table name, so
// L.TYPE becomes LIST.TYPE and True becomes 1. orderBy holds bare upper-cased column names with
// ASC, qualifiers and quotes removed. Each false case adds one thing outside that form, such as
// DESC, a column alias, an aggregate, DISTINCT, GROUP BY, a second table, UNION, a subquery, an
// expression, TOP, an unknown qualifier, or a statement that is not a select.
const LiveCase kLiveCases[] = {
    {"SELECT * FROM PAYSLIP WHERE USERID=:USERID AND PERIOD=:PERIOD",
     true,
     "PAYSLIP",
     "USERID=:USERID AND PERIOD=:PERIOD",
     {}},
    {"SELECT EMP_NO,USERID,NEW_SALARY FROM EMPSERV ", true, "EMPSERV", "", {}},
    {"SELECT * FROM \"LIST.ADT\" L WHERE L.TYPE =:TYPE ORDER BY ID",
     true,
     "LIST",
     "LIST.TYPE =:TYPE",
     {"ID"}},
    {"SELECT * FROM  P_HISTRPT1 WHERE USERID=:USERID order by emp_no ",
     true,
     "P_HISTRPT1",
     "USERID=:USERID",
     {"EMP_NO"}},
    {"SELECT E.EMP_NO, EMP_NAME FROM EMPLOYEE E ORDER BY E.EMP_NO ASC, \"EMP_NAME\"",
     true,
     "EMPLOYEE",
     "",
     {"EMP_NO", "EMP_NAME"}},
    {"SELECT * FROM MEDICAL WHERE TRANSFER_TO_PAYROLL=True",
     true,
     "MEDICAL",
     "TRANSFER_TO_PAYROLL=1",
     {}},
    {"SELECT * FROM EMPLOYEE ORDER BY EMP_NO DESC", false, "", "", {}},
    {"SELECT EMP_NO AS NO FROM EMPLOYEE", false, "", "", {}},
    {"SELECT COUNT(*) FROM EMPLOYEE", false, "", "", {}},
    {"SELECT DISTINCT EMP_NO FROM EMPLOYEE", false, "", "", {}},
    {"SELECT EMP_NO FROM EMPLOYEE GROUP BY EMP_NO", false, "", "", {}},
    {"SELECT * FROM EMPLOYEE WHERE EMP_NO='1' GROUP BY EMP_NO", false, "", "", {}},
    {"SELECT * FROM EMPLOYEE, EMPSERV", false, "", "", {}},
    {"SELECT * FROM EMPLOYEE E JOIN EMPSERV S ON E.EMP_NO=S.EMP_NO", false, "", "", {}},
    {"SELECT EMP_NO FROM EMPLOYEE UNION SELECT EMP_NO FROM EMPSERV", false, "", "", {}},
    {"SELECT EMP_NO, (SELECT 1) FROM EMPLOYEE", false, "", "", {}},
    {"SELECT EMP_NO+'X' FROM EMPLOYEE", false, "", "", {}},
    {"SELECT TOP 1 * FROM EMPLOYEE", false, "", "", {}},
    {"SELECT S.EMP_NO FROM EMPLOYEE E", false, "", "", {}},
    {"SELECT * FROM EMPLOYEE E ORDER BY S.EMP_NO", false, "", "", {}},
    {"UPDATE EMPLOYEE SET EMP_NAME=''", false, "", "", {}},
};

TEST(SqlDialect, RecognisesLiveSelects) {
  for (const LiveCase& c : kLiveCases) {
    SCOPED_TRACE(c.dialect);
    TranslatedSql t = Translate(c.dialect);
    // The first case whose liveness differs ends the whole test, because ASSERT returns from the
    // test body.
    ASSERT_EQ(t.live.has_value(), c.live);
    if (!c.live) continue;
    EXPECT_EQ(t.live->table, c.table);
    EXPECT_EQ(t.live->where, c.where);
    EXPECT_EQ(t.live->orderBy, c.orderBy);
  }
}

TEST(SqlDialect, SplitsABatchIntoStatements) {
  // The ';' inside DESC1=';' must not split the text. Line breaks inside a statement become single
  // blanks, and the final ';' with its line break leaves no third statement.
  TranslatedSql t = Translate(
      "UPDATE TPAYSLIP SET USERID=:USERID\nWHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD\n"
      "and CYCLE=:CYCLE;\nDELETE FROM TPAYSLIP WHERE EMPCODE=:EMPCODE AND DESC1=';'\n"
      "and CYCLE=:CYCLE;\n");
  ASSERT_EQ(t.statements.size(), 2u);
  EXPECT_EQ(t.statements[0].sql,
            "UPDATE TPAYSLIP SET USERID=:USERID WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD and "
            "CYCLE=:CYCLE");
  EXPECT_THAT(t.statements[0].parameters, ElementsAre("USERID", "EMPCODE", "PERIOD", "CYCLE"));
  // Each statement keeps only its own parameters: the DELETE reports EMPCODE and CYCLE, not USERID
  // or PERIOD.
  EXPECT_EQ(t.statements[1].sql,
            "DELETE FROM TPAYSLIP WHERE EMPCODE=:EMPCODE AND DESC1=';' and CYCLE=:CYCLE");
  EXPECT_THAT(t.statements[1].parameters, ElementsAre("EMPCODE", "CYCLE"));
  // The batch-wide lists merge both statements' parameters and tables, each once, in order of
  // first appearance.
  EXPECT_THAT(t.parameters, ElementsAre("USERID", "EMPCODE", "PERIOD", "CYCLE"));
  EXPECT_THAT(t.tables, ElementsAre("TPAYSLIP"));
  EXPECT_FALSE(t.live.has_value());
}

TEST(SqlDialect, OneStatementWithATrailingSemicolon) {
  // The trailing ';' and blanks leave one statement, whose text is also the overall sql, and a
  // lone select of this form stays live.
  TranslatedSql t = Translate("SELECT * FROM PAYSLIP;  ");
  ASSERT_EQ(t.statements.size(), 1u);
  EXPECT_EQ(t.sql, "SELECT * FROM PAYSLIP");
  EXPECT_TRUE(t.live.has_value());
}

struct FaultCase {
  const char* dialect;
  const char* message;
};

// Positions count from 1 and point at the opening quote: the single quote in the first case is
// character 35, and the double quote in the second is character 8.
const FaultCase kFaultCases[] = {
    {"SELECT * FROM PAYSLIP WHERE DESC1='open", "Unterminated string in SQL text at position 35"},
    {"SELECT \"CYCLE FROM P_HTRX", "Unterminated quoted name in SQL text at position 8"},
    {"SELECT [CYCLE FROM P_HTRX", "Unterminated bracketed name"},
    {"SELECT * /* note FROM P_HTRX", "Unterminated comment"},
    {"SELECT SUM(AMT1 FROM PAYSLIP", "Unbalanced parentheses"},
    {"SELECT SUM(AMT1)) FROM PAYSLIP", "Unbalanced parentheses"},
    {"SELECT CASE WHEN A=1 THEN 2 FROM PAYSLIP", "CASE without END"},
    {"  \n\t ", "The SQL text holds no statement"},
    {";", "The SQL text holds no statement"},
    {"SELECT CAST(A AS SQL_FANCY) FROM PAYSLIP", "Unknown type SQL_FANCY in CAST"},
    {"SELECT * FROM system.indexes", "The catalogue system.indexes is not available"},
    {"SELECT EXTRACT(WEEK FROM HIRED_DATE) FROM EMPLOYEE", "EXTRACT of WEEK is not supported"},
};

// Each error carries the untranslated text as its Statement. The message only has to contain the
// expected text, so it may carry extra detail.
TEST(SqlDialect, UnreadableTextIsAnError) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.dialect);
    try {
      Translate(c.dialect);
      ADD_FAILURE() << "no error";
    } catch (const DbError& error) {
      EXPECT_THAT(error.Message(), HasSubstr(c.message));
      EXPECT_EQ(error.Statement(), c.dialect);
    }
  }
}

}  // namespace
}  // namespace payslip::db
