// Statements with named parameters run through the database client as the module runs
// them: the text names its parameters, the caller sets values by name (any case) and
// the client binds them. The input is the statement on its first line, then one
// "NAME=VALUE" line per value (a leading '#' sets a whole number, '$' an amount, '@' a
// date). A DbError is the client's answer to a bad statement or name; anything else is a
// fault. Every run ends in a rollback, so the database stays as made unless the
// statement ends the transaction itself.
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/query.h"
#include "platform/types/money.h"

namespace {

namespace db = payslip::db;

constexpr std::string_view kPassword = "FUZZPW";

std::vector<db::TableSchema> Tables() {
  using enum db::FieldType;
  return {{"EMPLOYEE",
           {{"EMP_NO", kText, 10}, {"EMP_NAME", kText, 40}, {"HIRED", kDate}},
           {{"EMP_NO", true}},
           true},
          {"PAYSLIP",
           {{"USERID", kText, 10},
            {"PERIOD", kText, 6},
            {"EMP_NO", kText, 10},
            {"PRTLINE", kInteger},
            {"AMT1", kMoney}},
           {{"USERID;PERIOD;EMP_NO;PRTLINE", false}},
           false}};
}

// A small payroll database in a folder of its own, made once per process and removed
// when it ends.
struct FuzzDatabase {
  FuzzDatabase()
      : folder(std::filesystem::temp_directory_path() /
               ("payslip-binding-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::string path = (folder / "data.add").string();
    db::CreateDatabase(path, Tables(), std::string(kPassword), false);
    connection.connectPath = path;
    connection.Open();
    db::Query fill(connection, "Fill");
    fill.sql.Add(
        "INSERT INTO PAYSLIP (USERID, PERIOD, EMP_NO, PRTLINE, AMT1) VALUES "
        "('ADMIN', '202406', 'E1', 1, 100.5), ('ADMIN', '202406', 'E2', 2, -3)");
    fill.ExecSQL();
  }
  ~FuzzDatabase() {
    connection.Close();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  db::Connection connection;
};

// Words that would reach outside the test database or run without end.
bool LeavesTheDatabase(std::string_view sql) {
  std::string upper = db::UpperCase(sql);
  for (const char* word : {"ATTACH", "DETACH", "VACUUM", "PRAGMA", "WITH", "RECURSIVE", "BLOB"}) {
    if (upper.find(word) != std::string::npos) return true;
  }
  return false;
}

void SetValue(db::Param& param, std::string_view value) {
  if (value.empty()) {
    param.SetText(value);
    return;
  }
  std::string_view rest = value.substr(1);
  switch (value.front()) {
    case '#': {
      std::int64_t number = 0;
      std::from_chars(rest.data(), rest.data() + rest.size(), number);
      param.SetInteger(number);
      return;
    }
    case '$': {
      std::int64_t raw = 0;
      std::from_chars(rest.data(), rest.data() + rest.size(), raw);
      param.SetMoney(payslip::Money::FromRaw(raw));
      return;
    }
    case '@':
      param.SetDate(std::nullopt);
      return;
    default:
      param.SetText(value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t end = input.find('\n');
  std::string_view sql = input.substr(0, end);
  if (sql.empty() || LeavesTheDatabase(sql)) return 0;
  static FuzzDatabase database;
  db::Connection& connection = database.connection;
  connection.BeginTransaction();
  try {
    db::Query query(connection, "FuzzQuery");
    query.sql.Add(std::string(sql));
    query.EnableEncryption(std::string(kPassword));
    while (end != std::string_view::npos) {
      std::size_t next = input.find('\n', end + 1);
      std::string_view line = input.substr(
          end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1);
      end = next;
      std::size_t equals = line.find('=');
      try {
        SetValue(query.ParamByName(line.substr(0, equals)),
                 equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1));
      } catch (const db::DbError&) {
      }
    }
    if (connection.Translate(std::string(sql))->returnsRows) {
      query.Open();
      for (int rows = 0; !query.Eof() && rows < 1000; ++rows) query.Next();
      query.Close();
    } else {
      query.ExecSQL();
    }
  } catch (const db::DbError&) {
  }
  try {
    connection.Rollback();
  } catch (const db::DbError&) {
    // The statement itself ended the transaction (COMMIT, END).
  }
  return 0;
}
