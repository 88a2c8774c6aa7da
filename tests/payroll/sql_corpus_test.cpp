/*
 * Runs each corpus statement against a newly created, empty payroll database. The test fails with
 * the backend's message and an indented listing when binding, translating, preparing or executing
 * throws DbError. CorpusTestName derives the gtest case names, and PrintTo shows a parameter by
 * its name. The database is a temporary file, or a fresh server database when
 * PAYSLIP_TEST_ON_SERVER is defined.
 */
#include "payroll/sql_corpus.h"

#include <cctype>
#include <set>

#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/query.h"
#include "support/temp_dir.h"
#ifdef PAYSLIP_TEST_ON_SERVER
#include "pg/server_database.h"
#endif

namespace payslip::payroll::corpus {

// Keeps letters and digits and turns each run of other characters into one underscore, dropping a
// leading or trailing one. For example, "claim 1" gives "claim_1".
std::string CorpusTestName(const ::testing::TestParamInfo<CorpusStatement>& info) {
  std::string name;
  for (char c : info.param.name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

void PrintTo(const CorpusStatement& statement, std::ostream* out) { *out << statement.name; }

namespace {

std::string Listing(const CorpusStatement& statement) {
  std::string text;
  for (const std::string& line : statement.lines) text += "\n    " + line;
  return text;
}

}  // namespace

TEST_P(SqlCorpusTest, RunsOnAnEmptyDatabase) {
  const CorpusStatement& statement = GetParam();
  testing::TempDir dir;
#ifdef PAYSLIP_TEST_ON_SERVER
  std::string path = payslip::testing::FreshServerPath();
#else
  std::string path = dir.File("corpus.add");
#endif
  // Remote statements are built on RemoteAdviceTables instead of PayrollTables. The final true
  // lets CreateDatabase replace an existing database.
  bool remote = statement.database == CorpusDatabase::kRemote;
  db::CreateDatabase(path, remote ? RemoteAdviceTables() : PayrollTables(),
                     std::string(kTablePassword), true);
  db::Connection connection;
  connection.connectPath = path;
  connection.Open();

  db::Query query(connection, statement.name);
  for (const std::string& line : statement.lines) query.sql.Add(line);
  query.EnableEncryption(std::string(kTablePassword));
  try {
    std::set<std::string> given;
    for (const auto& [name, value] : statement.params) {
      query.ParamByName(name).SetText(value);
      // Names are stored upper-cased, so a lower-case key such as "userid" is checked in the same
      // case as the others.
      given.insert(db::UpperCase(name));
    }
    // Every parameter the query parsed must have a value. A missing one is reported, and the run
    // still goes on.
    for (const db::Param& param : query.Parameters().All()) {
      EXPECT_TRUE(given.contains(param.Name())) << "no value for :" << param.Name();
    }
    // A live select reads its table as a whole; preparing the statement itself proves every
    // column it names.
    std::shared_ptr<const db::TranslatedSql> translated = connection.Translate(query.sql.Text());
    for (const db::TranslatedStatement& part : translated->statements) {
      connection.Db().Prepare(part.sql);
    }
    // returnsRows decides whether to open and close a cursor or to execute the statement.
    if (translated->returnsRows) {
      query.Open();
      query.Close();
    } else {
      query.ExecSQL();
    }
  } catch (const db::DbError& error) {
    ADD_FAILURE() << error.Message() << "\n  backend SQL: " << error.Statement()
                  << "\n  statement:" << Listing(statement);
  }
}

}  // namespace payslip::payroll::corpus
