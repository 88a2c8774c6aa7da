#include "platform/db/connection.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/sqlite_backend.h"

namespace payslip::db {
namespace fs = std::filesystem;

namespace {

bool IsDictionaryPath(const std::string& path) {
  return path.size() > 4 && SameName(std::string_view(path).substr(path.size() - 4), ".add");
}

}  // namespace

// The translator's view of the connection's tables.
class Connection::Catalog : public SqlCatalog {
 public:
  explicit Catalog(Connection& connection) : connection_(connection) {}

  bool IsTable(std::string_view table) const override {
    return connection_.DescribeTable(table).has_value();
  }

  bool IsTextColumn(std::string_view table, std::string_view column) const override {
    std::optional<TableSchema> schema = connection_.DescribeTable(table);
    if (!schema) return false;
    for (const ColumnSchema& c : schema->columns) {
      if (SameName(c.name, column)) return c.type == FieldType::kText || c.type == FieldType::kMemo;
    }
    return false;
  }

 private:
  Connection& connection_;
};

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::Open() {
  if (Connected()) return;
  std::error_code ec;
  if (IsDictionaryPath(connectPath)) {
    kind_ = ConnectionKind::kDictionary;
    databaseFile_ = connectPath;
  } else if (fs::is_directory(connectPath, ec)) {
    kind_ = ConnectionKind::kFreeTables;
    databaseFile_ = (fs::path(connectPath) / "payroll.db").string();
  } else if (!fs::exists(connectPath, ec)) {
    throw DbError("Database not found: " + connectPath);
  } else {
    throw DbError(connectPath +
                  " is not a payroll database: give a data dictionary file ending in .add or "
                  "a folder of free tables");
  }
  backend_ = OpenSqliteBackend(databaseFile_);
  ++generation_;
  catalog_ = std::make_unique<Catalog>(*this);
}

void Connection::Close() {
  translations_.clear();
  tables_.clear();
  passwords_.clear();
  catalog_.reset();
  backend_.reset();
}

ConnectionKind Connection::Kind() const {
  if (!Connected()) throw DbError("The connection is not open");
  return kind_;
}

Backend& Connection::Db() {
  if (!backend_) throw DbError("The connection is not open");
  return *backend_;
}

std::shared_ptr<const TranslatedSql> Connection::Translate(const std::string& text) {
  Db();
  auto it = translations_.find(text);
  if (it == translations_.end()) {
    auto translated = std::make_shared<const TranslatedSql>(TranslateSql(text, *catalog_));
    it = translations_.emplace(text, std::move(translated)).first;
  }
  return it->second;
}

std::optional<TableSchema> Connection::DescribeTable(std::string_view table) {
  const std::string key = TableKey(table);
  auto it = tables_.find(key);
  if (it == tables_.end()) it = tables_.emplace(key, Db().DescribeTable(key)).first;
  return it->second;
}

void Connection::CheckTableAccess(std::string_view table,
                                  const std::vector<std::string>& passwords) {
  if (Kind() == ConnectionKind::kDictionary) return;
  const std::string key = TableKey(table);
  auto it = passwords_.find(key);
  if (it == passwords_.end()) it = passwords_.emplace(key, Db().RequiredPassword(key)).first;
  const std::optional<std::string>& required = it->second;
  if (!required) return;
  if (passwords.empty()) {
    throw DbError("Table " + key + " is encrypted: the table password was not given");
  }
  for (const std::string& password : passwords) {
    if (password == *required) return;
  }
  throw DbError("Table " + key + " is encrypted: wrong table password");
}

namespace {

std::string CreateTableSql(const TableSchema& table) {
  std::vector<std::string> indexed;
  for (const IndexSchema& index : table.indexes) {
    for (const std::string& field : SplitFieldNames(index.fields)) indexed.push_back(field);
  }
  std::string sql = "CREATE TABLE \"" + table.name + "\" (";
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const ColumnSchema& column = table.columns[i];
    sql += (i ? ", \"" : "\"") + column.name + "\" ";
    if (column.type == FieldType::kAutoInc) {
      sql += "INTEGER PRIMARY KEY AUTOINCREMENT";
      continue;
    }
    sql += DeclaredType(column.type, column.width);
    // Fixed-width text compares without trailing blanks in every statement, whatever
    // the other operand (a literal, a parameter, an expression).
    if (column.type == FieldType::kText) sql += " COLLATE RTRIM";
    const bool isIndexed =
        std::find(indexed.begin(), indexed.end(), UpperCase(column.name)) != indexed.end();
    if (isIndexed) sql += IsNumeric(column.type) ? " NOT NULL DEFAULT 0" : " NOT NULL DEFAULT ''";
  }
  return sql + ")";
}

}  // namespace

void CreateDatabase(const std::string& connectPath, const std::vector<TableSchema>& tables,
                    const std::string& tablePassword, bool overwrite) {
  std::error_code ec;
  fs::path file;
  if (IsDictionaryPath(connectPath)) {
    file = connectPath;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  } else {
    if (fs::exists(connectPath, ec) && !fs::is_directory(connectPath, ec)) {
      throw DbError(connectPath +
                    " is a file: give a data dictionary file ending in .add or "
                    "a folder for free tables");
    }
    fs::create_directories(connectPath, ec);
    file = fs::path(connectPath) / "payroll.db";
  }
  if (fs::exists(file, ec)) {
    if (!overwrite) throw DbError("A payroll database already exists at " + connectPath);
    // Only a payroll database is replaced; any other file stays untouched.
    OpenSqliteBackend(file.string());
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
  }

  std::unique_ptr<Backend> backend = CreateSqliteBackend(file.string());
  backend->BeginTransaction();
  backend->Execute(std::string("CREATE TABLE ") + kTableRegister +
                   " (name TEXT PRIMARY KEY, encrypted INTEGER NOT NULL, password TEXT)");
  auto registerTable = backend->Prepare(std::string("INSERT INTO ") + kTableRegister +
                                        " VALUES (:NAME, :ENCRYPTED, :PASSWORD)");
  for (const TableSchema& table : tables) {
    backend->Execute(CreateTableSql(table));
    int number = 0;
    for (const IndexSchema& index : table.indexes) {
      std::string columns;
      for (const std::string& field : SplitFieldNames(index.fields)) {
        columns += (columns.empty() ? "\"" : ", \"") + field + "\"";
      }
      backend->Execute(std::string(index.unique ? "CREATE UNIQUE INDEX \"" : "CREATE INDEX \"") +
                       table.name + "_" + std::to_string(++number) + "\" ON \"" + table.name +
                       "\" (" + columns + ")");
    }
    registerTable->Reset();
    registerTable->Bind("NAME", TableKey(table.name));
    registerTable->Bind("ENCRYPTED", std::int64_t{table.encrypted ? 1 : 0});
    registerTable->Bind("PASSWORD", table.encrypted ? Value{tablePassword} : Value{});
    registerTable->Step();
  }
  backend->Commit();
}

}  // namespace payslip::db
