/*
 * Opens a payroll database from its connect path and keeps per-opening caches over it. A server
 * path gets a PostgreSQL backend; a dictionary path or a folder gets a SQLite file through
 * OpenFile; anything else is a DbError. Translated SQL, table descriptions and required table
 * passwords are cached by text or table key until Close. The Catalog answers the SQL translator's
 * questions through the cached DescribeTable. Each opening bumps the generation so that statements
 * prepared earlier can be recognised as stale.
 */
#include "platform/db/connection.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/pg_backend.h"
#include "platform/db/server_path.h"
#include "platform/db/sqlite_backend.h"

namespace payslip::db {
namespace fs = std::filesystem;

// The translator's view of the connection's tables.
class Connection::Catalog : public SqlCatalog {
 public:
  // Holds a reference only: the connection owns the catalog through catalog_ and resets it in
  // Close before the backend.
  explicit Catalog(Connection& connection) : connection_(connection) {}

  bool IsTable(std::string_view table) const override {
    return connection_.DescribeTable(table).has_value();
  }

  bool IsTextColumn(std::string_view table, std::string_view column) const override {
    std::optional<TableSchema> schema = connection_.DescribeTable(table);
    if (!schema) return false;
    for (const ColumnSchema& c : schema->columns) {
      // The first column with a matching name decides, and memo counts as text; a missing table or
      // column is not text.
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
  // An open connection is left as it is, with the same generation.
  if (Connected()) return;
  std::error_code ec;
  if (IsServerPath(connectPath)) {
    const ServerPath server = ParseServerPath(connectPath);
    // The server branch sets up the same state that OpenFile sets for a file.
    backend_ = OpenPgBackend(server.conninfo, {readOnly, busyTimeoutMs});
    kind_ = server.freeTables ? ConnectionKind::kFreeTables : ConnectionKind::kDictionary;
    databaseFile_ = ShownServerPath(connectPath);
    ++generation_;
    catalog_ = std::make_unique<Catalog>(*this);
  } else if (IsDictionaryPath(connectPath)) {
    OpenFile(connectPath, ConnectionKind::kDictionary);
  } else if (fs::is_directory(connectPath, ec)) {
    OpenFile((fs::path(connectPath) / "payroll.db").string(), ConnectionKind::kFreeTables);
  } else if (!fs::exists(connectPath, ec)) {
    throw DbError("Database not found: " + connectPath);
  } else {
    throw DbError(connectPath +
                  " is not a payroll database: give a data dictionary file ending in .add or "
                  "a folder of free tables");
  }
}

void Connection::OpenFile(const std::string& file, ConnectionKind kind) {
  if (Connected()) return;
  backend_ = OpenSqliteBackend(file, {readOnly, busyTimeoutMs});
  kind_ = kind;
  databaseFile_ = file;
  ++generation_;
  catalog_ = std::make_unique<Catalog>(*this);
}

// The caches describe the closed database and are dropped; generation_ is kept, so the next Open
// yields a new number.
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
  // Called for its throw: translation needs an open connection and its catalog.
  Db();
  auto it = translations_.find(text);
  if (it == translations_.end()) {
    // Shared so that a caller keeps its translation after Close clears the cache.
    auto translated = std::make_shared<const TranslatedSql>(TranslateSql(text, *catalog_));
    it = translations_.emplace(text, std::move(translated)).first;
  }
  return it->second;
}

std::optional<TableSchema> Connection::DescribeTable(std::string_view table) {
  const std::string key = TableKey(table);
  auto it = tables_.find(key);
  // A missing table is cached as nullopt too, so it is not asked for again until Close.
  if (it == tables_.end()) it = tables_.emplace(key, Db().DescribeTable(key)).first;
  return it->second;
}

void Connection::CheckTableAccess(std::string_view table,
                                  const std::vector<std::string>& passwords) {
  // A dictionary connection never checks table passwords.
  if (Kind() == ConnectionKind::kDictionary) return;
  const std::string key = TableKey(table);
  auto it = passwords_.find(key);
  if (it == passwords_.end()) it = passwords_.emplace(key, Db().RequiredPassword(key)).first;
  const std::optional<std::string>& required = it->second;
  if (!required) return;
  // No password given and a wrong password are reported apart.
  if (passwords.empty()) {
    throw DbError("Table " + key + " is encrypted: the table password was not given");
  }
  // Any one match is enough: with passwords {"a","b"} and required "b", the second passes.
  for (const std::string& password : passwords) {
    if (password == *required) return;
  }
  throw DbError("Table " + key + " is encrypted: wrong table password");
}

}  // namespace payslip::db
