#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/schema.h"
#include "platform/db/sql_dialect.h"

namespace payslip::db {

// How the payroll tables are reached: through a data dictionary (a file ending in
// ".add") or as free tables in a folder (the tables live in <folder>/payroll.db). A
// connect path "postgresql://..." (or "postgres://...") opens a database on a PostgreSQL
// server instead, as a dictionary, or as free tables with "tables=free" in its query.
enum class ConnectionKind { kDictionary, kFreeTables };

// The one connection of a call. Set the connect path, user and password, then
// Open. Opening never creates a database: a missing path, a file that is not a
// payroll database, a damaged one or one held by another program is a DbError
// saying so. Every data set works through it.
class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  std::string connectPath;
  std::string userName;
  std::string password;
  // Open for reading only (a database whose file or folder may not be changed opens
  // so anyway); a write then fails saying why.
  bool readOnly = false;
  // How long a statement waits for another program's lock before it fails.
  int busyTimeoutMs = 10'000;

  // Opens the database at connectPath. REQUIRES: not connected.
  void Open();
  // Opens the SQL file `file` as a connection of `kind`, whatever its name: how a
  // database being built under a temporary name is filled (DatabaseBuild).
  void OpenFile(const std::string& file, ConnectionKind kind);
  // Closes the database; data sets must be closed first. Does nothing when closed.
  void Close();
  bool Connected() const { return backend_ != nullptr; }

  // REQUIRES: Connected().
  ConnectionKind Kind() const;
  bool IsDictionary() const { return Kind() == ConnectionKind::kDictionary; }
  // "Local": the database is a file of this machine.
  std::string ServerType() const { return "Local"; }
  // The SQL file behind the connection (the ".add" file or <folder>/payroll.db); for a
  // server database its connect path without the password.
  const std::string& DatabaseFile() const { return databaseFile_; }

  // The engine. Throws DbError when not connected.
  Backend& Db();

  // Translates a statement of the module's dialect, once per text.
  std::shared_ptr<const TranslatedSql> Translate(const std::string& text);
  // Changes each time the connection opens: statements prepared before belong to an
  // earlier opening and must be prepared again.
  std::uint64_t Generation() const { return generation_; }

  // Throws DbError naming the table unless the table is reachable with the
  // passwords given: on a dictionary connection always; on a free-table
  // connection when the table is not encrypted, or one of `passwords` is its password.
  void CheckTableAccess(std::string_view table, const std::vector<std::string>& passwords);

  // The stored table, nullopt when missing (names with or without ".ADT").
  std::optional<TableSchema> DescribeTable(std::string_view table);
  bool TableExists(std::string_view table) { return DescribeTable(table).has_value(); }

  // Runs writes as one unit: Commit or Rollback end it.
  void BeginTransaction() { Db().BeginTransaction(); }
  void Commit() { Db().Commit(); }
  void Rollback() { Db().Rollback(); }

 private:
  class Catalog;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Catalog> catalog_;
  ConnectionKind kind_ = ConnectionKind::kDictionary;
  std::string databaseFile_;
  std::uint64_t generation_ = 0;
  std::unordered_map<std::string, std::shared_ptr<const TranslatedSql>> translations_;
  std::unordered_map<std::string, std::optional<TableSchema>> tables_;
  std::unordered_map<std::string, std::optional<std::string>> passwords_;
};

// True when `connectPath` names a data dictionary (a file ending in ".add").
bool IsDictionaryPath(const std::string& connectPath);

// Creates an empty payroll database at `connectPath` (a ".add" file, or a folder
// that gets payroll.db) holding `tables`; encrypted tables take `tablePassword`.
// An existing database is an error unless `overwrite` is set; it is replaced only
// once the new one is complete (see DatabaseBuild).
void CreateDatabase(const std::string& connectPath, const std::vector<TableSchema>& tables,
                    const std::string& tablePassword, bool overwrite);

}  // namespace payslip::db
