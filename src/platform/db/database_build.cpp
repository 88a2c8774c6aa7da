/*
 * Builds a new payroll database under a temporary name beside its final place, and moves it there
 * only once it is complete. For a folder or .add connect path, the constructor checks the target
 * and clears files left by dead builds. It then creates an SQLite file named after the final file
 * plus a building mark and this process id, and in one transaction creates the tables, their
 * indexes and a register row per table. Open lets callers fill that file through a Connection.
 * Finish folds in its log, syncs it, folds back any old database's log, renames the file over the
 * final name and syncs the folder; a postgresql path is handed to ServerBuild instead.
 */
#include "platform/db/database_build.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/pg_database_build.h"
#include "platform/db/server_path.h"
#include "platform/db/sqlite_backend.h"

namespace payslip::db {
namespace fs = std::filesystem;
namespace {

constexpr const char* kBuildingMark = ".building-";
// Suffixes of the companion files the engine may keep beside a database (write-ahead log, shared
// memory, rollback journal); they are removed together with the main file.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

void RemoveWithSideFiles(const fs::path& file) {
  // Errors collect in `ec` and are ignored, so a missing file or side file is no failure.
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* side : kSideFiles) fs::remove(file.string() + side, ec);
}

// Writes what the system holds of `path` (a file or a folder) to the disk.
void SyncToDisk(const fs::path& path) {
  // A read-only descriptor is enough for fsync; on a folder it makes a finished rename durable. A
  // path that cannot be opened is skipped, so syncing is best effort.
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Unfinished databases of builds whose process no longer runs.
void RemoveAbandonedBuilds(const fs::path& final) {
  // Only names of the form <final file name>.building-<digits> in the final file's folder count;
  // payroll.db.building-4711 gives pid 4711. Signal 0 only tests whether the process exists, and
  // only ESRCH (no such process) removes the file, so a running build, or one of another user's
  // processes (EPERM), is left alone.
  const std::string prefix = final.filename().string() + kBuildingMark;
  std::error_code ec;
  const fs::path folder = final.has_parent_path() ? final.parent_path() : fs::path(".");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string pid = name.substr(prefix.size());
    // Digits only, so stol never sees a non-number, and a side file such as
    // payroll.db.building-4711-wal is skipped here; it goes with its main file.
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), ::isdigit)) continue;
    if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == -1 && errno == ESRCH) {
      RemoveWithSideFiles(entry.path());
    }
  }
}

// Fields named by any index are gathered first, so that those columns get NOT NULL with a 0 or ''
// default; an AUTOINC column becomes the rowid alias and takes no other clause.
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
    // The column's name is compared upper-cased against the index field names.
    const bool isIndexed =
        std::find(indexed.begin(), indexed.end(), UpperCase(column.name)) != indexed.end();
    if (isIndexed) sql += IsNumeric(column.type) ? " NOT NULL DEFAULT 0" : " NOT NULL DEFAULT ''";
  }
  return sql + ")";
}

// One transaction covers the register table, each table, its indexes named <table>_1, <table>_2 in
// schema order, and one register row per table; if anything throws, the constructor deletes the
// whole file.
void CreateTables(Backend& backend, const std::vector<TableSchema>& tables,
                  const std::string& tablePassword) {
  backend.BeginTransaction();
  backend.Execute(std::string("CREATE TABLE ") + kTableRegister +
                  " (name TEXT PRIMARY KEY, encrypted INTEGER NOT NULL, password TEXT)");
  auto registerTable = backend.Prepare(std::string("INSERT INTO ") + kTableRegister +
                                       " VALUES (:NAME, :ENCRYPTED, :PASSWORD)");
  for (const TableSchema& table : tables) {
    backend.Execute(CreateTableSql(table));
    int number = 0;
    for (const IndexSchema& index : table.indexes) {
      std::string columns;
      for (const std::string& field : SplitFieldNames(index.fields)) {
        columns += (columns.empty() ? "\"" : ", \"") + field + "\"";
      }
      backend.Execute(std::string(index.unique ? "CREATE UNIQUE INDEX \"" : "CREATE INDEX \"") +
                      table.name + "_" + std::to_string(++number) + "\" ON \"" + table.name +
                      "\" (" + columns + ")");
    }
    // The one prepared insert is reused for every table; the password is bound only for encrypted
    // tables and is NULL otherwise.
    registerTable->Reset();
    registerTable->Bind("NAME", TableKey(table.name));
    registerTable->Bind("ENCRYPTED", std::int64_t{table.encrypted ? 1 : 0});
    registerTable->Bind("PASSWORD", table.encrypted ? Value{tablePassword} : Value{});
    registerTable->Step();
  }
  backend.Commit();
}

}  // namespace

bool IsDictionaryPath(const std::string& path) {
  // Case-insensitive test for a ".add" suffix with at least one character before it, so ".add"
  // alone is taken as a folder.
  return path.size() > 4 && SameName(std::string_view(path).substr(path.size() - 4), ".add");
}

DatabaseBuild::DatabaseBuild(const std::string& connectPath, const std::vector<TableSchema>& tables,
                             const std::string& tablePassword, bool overwrite)
    : connectPath_(connectPath), overwrite_(overwrite) {
  // A server path skips every local check; building_ stays empty and the destructor leaves cleanup
  // to ServerBuild.
  if (IsServerPath(connectPath)) {
    server_ = std::make_unique<ServerBuild>(connectPath, tables, tablePassword, overwrite);
    return;
  }
  std::error_code ec;
  if (IsDictionaryPath(connectPath)) {
    kind_ = ConnectionKind::kDictionary;
    final_ = connectPath;
    if (final_.has_parent_path()) fs::create_directories(final_.parent_path(), ec);
  } else {
    // An existing plain file without .add is refused rather than treated as a folder. A folder
    // that could not be created is caught by the access check below.
    if (fs::exists(connectPath, ec) && !fs::is_directory(connectPath, ec)) {
      throw DbError(connectPath +
                    " is a file: give a data dictionary file ending in .add or "
                    "a folder for free tables");
    }
    kind_ = ConnectionKind::kFreeTables;
    fs::create_directories(connectPath, ec);
    final_ = fs::path(connectPath) / "payroll.db";
  }
  if (fs::exists(final_, ec)) {
    if (!overwrite) throw DbError("A payroll database already exists at " + connectPath);
    // Only a payroll database is replaced; any other file stays untouched.
    if (HeaderApplicationId(final_.string()) != std::uint32_t{kPayrollApplicationId}) {
      throw DbError(final_.string() + " is not a payroll database: it is left as it is");
    }
  }
  const std::string folder = FolderOf(final_.string());
  // Write and search rights on the folder are needed to create the building file and its side
  // files, and later to rename it into place.
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    throw DbError("A payroll database cannot be made at " + connectPath + ": its folder " + folder +
                  " is read-only");
  }
  // Stale builds go first, and a leftover file carrying this very process id is cleared too, so
  // the build starts from no file.
  RemoveAbandonedBuilds(final_);
  building_ = final_.string() + kBuildingMark + std::to_string(::getpid());
  RemoveWithSideFiles(building_);
  // A failure while creating the file or its tables deletes the partial file and rethrows; the
  // backend is destroyed during unwinding, before the handler runs.
  try {
    std::unique_ptr<Backend> backend = CreateSqliteBackend(building_.string());
    CreateTables(*backend, tables, tablePassword);
  } catch (...) {
    RemoveWithSideFiles(building_);
    throw;
  }
}

DatabaseBuild::~DatabaseBuild() {
  // A build that never finished, including one whose Finish threw, loses its file.
  if (!finished_ && !server_) RemoveWithSideFiles(building_);
}

void DatabaseBuild::Open(Connection& connection) const {
  if (server_) {
    connection.connectPath = server_->BuildingPath();
    connection.Open();
    return;
  }
  connection.OpenFile(building_, kind_);
}

void DatabaseBuild::Finish() {
  if (finished_) return;
  if (server_) {
    server_->Finish();
    finished_ = true;
    return;
  }
  // The finished database becomes one file: its log written back and gone.
  OpenSqliteBackend(building_.string())->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  for (const char* side : kSideFiles) {
    std::error_code ec;
    fs::remove(building_.string() + side, ec);
  }
  SyncToDisk(building_);

  std::error_code ec;
  // Checked again, since a database may have appeared at the final name during the build.
  if (fs::exists(final_, ec)) {
    if (!overwrite_) throw DbError("A payroll database already exists at " + connectPath_);
    // The old database's log goes back into its file first, so that no log of the old
    // database ever meets the new file and an interruption leaves the old one whole.
    if (ExamineDatabaseFile(final_.string()) == FileVerdict::kSound) {
      OpenSqliteBackend(final_.string())->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    for (const char* side : kSideFiles) fs::remove(final_.string() + side, ec);
  }
  // On one filesystem a rename replaces the old file in one step, which is why the building file
  // sits in the same folder. If it fails, finished_ stays false and the destructor removes the
  // building file.
  fs::rename(building_, final_, ec);
  if (ec) {
    throw DbError("The new payroll database could not be moved to " + final_.string() + ": " +
                  ec.message());
  }
  // Syncing the folder makes the new directory entry durable, not only the file's contents.
  SyncToDisk(final_.has_parent_path() ? final_.parent_path() : fs::path("."));
  finished_ = true;
}

void CreateDatabase(const std::string& connectPath, const std::vector<TableSchema>& tables,
                    const std::string& tablePassword, bool overwrite) {
  // The tables are created empty and moved into place at once.
  DatabaseBuild build(connectPath, tables, tablePassword, overwrite);
  build.Finish();
}

}  // namespace payslip::db
