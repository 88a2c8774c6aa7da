/*
 * Implements the Backend and Statement interfaces on SQLite. OpenSqliteBackend checks the file,
 * opens it for writing or reading, and checks the application id. Configure then sets connection
 * options, registers the dialect functions and creates temporary catalogue views.
 * CreateSqliteBackend stamps a new file and configures it the same way. SqliteBackend hands out
 * SqliteStatement objects that take compiled statements from a shared StatementPool and give them
 * back when destroyed. Engine errors go through Failure, which turns lock, damage and read-only
 * result codes into messages that name the file.
 */
#include "platform/db/sqlite_backend.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/sqlite_functions.h"

namespace payslip::db {
namespace {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Path of the main database, or an empty string when the engine reports none.
std::string FileOf(sqlite3* db) {
  const char* file = sqlite3_db_filename(db, "main");
  return file != nullptr ? file : "";
}

// The error a person sees for a failed call: which database and what is wrong with it
// where the engine knows (held by another program, damaged, not writable).
DbError Failure(sqlite3* db, int rc, const std::string& sql, const std::string& message) {
  const std::string file = FileOf(db);
  // Masking with 0xFF drops the extended part of the code that Configure turns on, so an extended
  // code such as SQLITE_BUSY_SNAPSHOT reaches its primary case.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
      return DbError("The payroll database " + file + " is locked: another program holds it", sql);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return DbError("The payroll database " + file + " is damaged (" + message + ")", sql);
    case SQLITE_READONLY:
      return DbError("The payroll database " + file + " cannot be changed: " + ReadOnlyReason(file),
                     sql);
    default:
      return DbError(message, sql);
  }
}

// Reads the connection's current message, so it must run before any other call on db replaces that
// message.
DbError Failure(sqlite3* db, int rc, const std::string& sql = {}) {
  return Failure(db, rc, sql, sqlite3_errmsg(db));
}

// SQLITE_ROW and SQLITE_DONE pass, so step results can also go through Check.
void Check(sqlite3* db, int rc, const std::string& sql = {}) {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw Failure(db, rc, sql);
}

// Statements given back when their owners are done, kept by their SQL for the next
// Prepare of the same text: data sets that open and close per record (a key search
// of a live query, a lookup per payslip) would otherwise compile it every time.
class StatementPool {
 public:
  // Upper limit on idle statements; a statement given back to a full pool is finalized instead of
  // kept.
  static constexpr std::size_t kCapacity = 128;

  // Finalizes every statement still idle when the last owner of the pool lets go.
  ~StatementPool() {
    for (auto& [sql, statement] : idle_) sqlite3_finalize(statement);
  }
  // A statement of `sql` made before, or nullptr.
  sqlite3_stmt* Take(const std::string& sql) {
    // A multimap, so several statements of the same text can wait at once. Take removes the one it
    // returns, so two live owners never share a statement.
    auto found = idle_.find(sql);
    if (found == idle_.end()) return nullptr;
    sqlite3_stmt* statement = found->second;
    idle_.erase(found);
    return statement;
  }
  // Keeps `statement` (reset, without bindings) unless the pool is full.
  void Give(const std::string& sql, sqlite3_stmt* statement) {
    // Reset and cleared before it is kept, so the next Take gets a statement with no pending row
    // and no old values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (idle_.size() >= kCapacity) {
      sqlite3_finalize(statement);
      return;
    }
    idle_.emplace(sql, statement);
  }

 private:
  std::unordered_multimap<std::string, sqlite3_stmt*> idle_;
};

// One compiled statement. It holds the pool weakly, so a statement that outlives its backend is
// finalized by its own handle instead of being given back.
class SqliteStatement : public Statement {
 public:
  SqliteStatement(sqlite3* db, std::string sql, const std::shared_ptr<StatementPool>& pool)
      : db_(db), sql_(std::move(sql)), pool_(pool) {
    // Reuses an idle statement of the same text, or else compiles the text. Only the first
    // statement in the text is compiled and the rest is ignored. Text with no statement in it
    // (blanks or comments only) leaves raw null, and the check below throws for it.
    sqlite3_stmt* raw = pool->Take(sql_);
    if (raw == nullptr) {
      Check(db_,
            sqlite3_prepare_v2(db_, sql_.c_str(), static_cast<int>(sql_.size()), &raw, nullptr),
            sql_);
    }
    statement_.reset(raw);
    if (!statement_) throw DbError("empty statement", sql_);
  }
  ~SqliteStatement() override {
    // release() passes ownership to the pool, so the handle does not finalize it as well.
    if (std::shared_ptr<StatementPool> pool = pool_.lock()) pool->Give(sql_, statement_.release());
  }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void Bind(std::string_view name, const Value& value) override {
    // The name is upper-cased and given exactly one leading colon, so "emp", ":emp" and ":EMP" all
    // find :EMP. EmitSql writes parameters in that form.
    std::string key = ":" + UpperCase(name.front() == ':' ? name.substr(1) : name);
    int index = sqlite3_bind_parameter_index(statement_.get(), key.c_str());
    if (index == 0) throw DbError("Parameter '" + std::string(name) + "' not found", sql_);
    sqlite3_stmt* s = statement_.get();
    // Binding starts a new run: a statement stepped before is readied first.
    if (stepped_) Reset();
    // Text and blob bytes are copied (SQLITE_TRANSIENT), so the caller's value may go away after
    // Bind returns.
    int rc = std::visit(
        [&](const auto& v) -> int {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            return sqlite3_bind_null(s, index);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return sqlite3_bind_int64(s, index, v);
          } else if constexpr (std::is_same_v<T, double>) {
            return sqlite3_bind_double(s, index, v);
          } else if constexpr (std::is_same_v<T, std::string>) {
            return sqlite3_bind_text(s, index, v.data(), static_cast<int>(v.size()),
                                     SQLITE_TRANSIENT);
          } else {
            return sqlite3_bind_blob(s, index, v.bytes.data(), static_cast<int>(v.bytes.size()),
                                     SQLITE_TRANSIENT);
          }
        },
        value);
    Check(db_, rc, sql_);
  }

  // On an error the statement is reset at once so it is ready for a new run. The error is built
  // first, while the connection still holds the engine's message.
  bool Step() override {
    stepped_ = true;
    int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    DbError error = Failure(db_, rc, sql_);
    sqlite3_reset(statement_.get());
    throw error;
  }

  // Bindings stay in place, so the same values can run again.
  void Reset() override {
    sqlite3_reset(statement_.get());
    stepped_ = false;
  }

  int ColumnCount() const override { return sqlite3_column_count(statement_.get()); }
  std::string ColumnName(int column) const override {
    return sqlite3_column_name(statement_.get(), column);
  }
  std::string ColumnDeclaration(int column) const override {
    const char* declaration = sqlite3_column_decltype(statement_.get(), column);
    return declaration ? declaration : "";
  }
  std::string ColumnTable(int column) const override {
    const char* table = sqlite3_column_table_name(statement_.get(), column);
    return table ? table : "";
  }

  // Each value follows the storage type of this row's cell, not the declared type of the column.
  // NULL, and any type not listed, gives an empty Value.
  Value Column(int column) const override {
    sqlite3_stmt* s = statement_.get();
    switch (sqlite3_column_type(s, column)) {
      case SQLITE_INTEGER:
        return std::int64_t{sqlite3_column_int64(s, column)};
      case SQLITE_FLOAT:
        return sqlite3_column_double(s, column);
      case SQLITE_TEXT:
        // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count matches the
        // text form.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
      case SQLITE_BLOB: {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(s, column));
        Blob blob;
        blob.bytes.assign(bytes, bytes + sqlite3_column_bytes(s, column));
        return blob;
      }
      default:
        return Value{};
    }
  }

  // Both read the connection, so they describe the last statement run on it, which may not be this
  // one.
  std::int64_t Changes() const override { return sqlite3_changes64(db_); }
  std::int64_t LastInsertId() const override { return sqlite3_last_insert_rowid(db_); }
  const std::string& Sql() const override { return sql_; }

 private:
  sqlite3* db_;
  std::string sql_;
  std::weak_ptr<StatementPool> pool_;
  StatementHandle statement_;
  bool stepped_ = false;
};

class SqliteBackend : public Backend {
 public:
  explicit SqliteBackend(DatabaseHandle db) : db_(std::move(db)) {}

  std::unique_ptr<Statement> Prepare(const std::string& sql) override {
    return std::make_unique<SqliteStatement>(db_.get(), sql, pool_);
  }

  // sqlite3_exec runs each statement of the text in turn and stops at the first failure. Its
  // message is allocated by the engine and freed here with sqlite3_free.
  void Execute(const std::string& sql) override {
    char* error = nullptr;
    int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
      std::string message = error ? error : sqlite3_errmsg(db_.get());
      sqlite3_free(error);
      throw Failure(db_.get(), rc, sql, message);
    }
  }

  // Returns nothing for a name that matches no table or view in any case. Columns come in
  // declaration order. A column whose pk value is 1 and whose declared type is INTEGER by SameName
  // becomes kAutoInc; otherwise the type and width come from TypeOfDeclaration.
  std::optional<TableSchema> DescribeTable(std::string_view table) override {
    std::optional<std::string> stored = StoredName(table);
    if (!stored) return std::nullopt;
    TableSchema schema;
    schema.name = *stored;
    auto columns =
        Prepare("SELECT name, type, pk, \"notnull\" FROM pragma_table_info(:T) ORDER BY cid");
    columns->Bind("T", *stored);
    while (columns->Step()) {
      ColumnSchema column;
      column.name = std::get<std::string>(columns->Column(0));
      std::string declaration = std::get<std::string>(columns->Column(1));
      column.type = TypeOfDeclaration(declaration, &column.width);
      if (std::get<std::int64_t>(columns->Column(2)) == 1 && SameName(declaration, "INTEGER")) {
        column.type = FieldType::kAutoInc;
      }
      column.notNull = std::get<std::int64_t>(columns->Column(3)) != 0;
      schema.columns.push_back(std::move(column));
    }
    // Only indexes made by CREATE INDEX (origin 'c') are listed, not those that come from UNIQUE
    // or PRIMARY KEY constraints. Rows arrive sorted by index name and column position, so the
    // columns of one index are joined with ";": an index on (a, b) gives fields "a;b".
    auto indexes = Prepare(
        "SELECT l.name, l.\"unique\", i.name FROM pragma_index_list(:T) l, "
        "pragma_index_info(l.name) i WHERE l.origin = 'c' ORDER BY l.name, i.seqno");
    indexes->Bind("T", *stored);
    std::string current;
    while (indexes->Step()) {
      std::string name = std::get<std::string>(indexes->Column(0));
      // A new entry starts when the index name changes. The empty() test also starts the first
      // entry if the first name matches the initial empty current.
      if (name != current || schema.indexes.empty()) {
        schema.indexes.push_back({"", std::get<std::int64_t>(indexes->Column(1)) != 0});
        current = name;
      }
      std::string& fields = schema.indexes.back().fields;
      fields += (fields.empty() ? "" : ";") + std::get<std::string>(indexes->Column(2));
    }
    // A table counts as encrypted when RequiredPassword finds it as encrypted in the register.
    schema.encrypted = RequiredPassword(*stored).has_value();
    return schema;
  }

  // User tables in name order, leaving out the engine's own sqlite_ tables and the register
  // itself; views are not listed.
  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    auto statement = Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "AND name <> :R ORDER BY name");
    statement->Bind("R", std::string(kTableRegister));
    while (statement->Step()) names.push_back(std::get<std::string>(statement->Column(0)));
    return names;
  }

  // Returns the stored password only for a register row with encrypted = 1. A table missing from
  // the register, or not marked encrypted, gives nothing. The row is looked up by TableKey of the
  // name.
  std::optional<std::string> RequiredPassword(std::string_view table) override {
    auto statement = Prepare(std::string("SELECT password FROM ") + kTableRegister +
                             " WHERE name = :T AND encrypted = 1");
    statement->Bind("T", TableKey(table));
    if (!statement->Step()) return std::nullopt;
    return std::get<std::string>(statement->Column(0));
  }

  // IMMEDIATE takes the write lock at once, so a conflict shows up here as a busy error after the
  // busy timeout, not at the first write.
  void BeginTransaction() override { Execute("BEGIN IMMEDIATE"); }
  void Commit() override { Execute("COMMIT"); }
  void Rollback() override { Execute("ROLLBACK"); }
  // A passive checkpoint copies what it can from the log into the database file without waiting
  // for other readers or writers.
  void Flush() override {
    Check(db_.get(), sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                               nullptr, nullptr));
  }

 private:
  // Finds the stored spelling of a table or view by comparing upper(name) with TableKey(table).
  // Only hits are cached, so a table created after a miss is still found later.
  std::optional<std::string> StoredName(std::string_view table) {
    std::string key = TableKey(table);
    if (auto it = storedNames_.find(key); it != storedNames_.end()) return it->second;
    auto statement = Prepare(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND upper(name) = :K");
    statement->Bind("K", key);
    if (!statement->Step()) return std::nullopt;
    std::string name = std::get<std::string>(statement->Column(0));
    storedNames_[key] = name;
    return name;
  }

  DatabaseHandle db_;
  // Released before the database is closed.
  std::shared_ptr<StatementPool> pool_ = std::make_shared<StatementPool>();
  // Keyed by TableKey; each value is the name as sqlite_master stores it.
  std::map<std::string, std::string> storedNames_;
};

// Extended result codes are turned on first, so every later error carries them. The catalogue
// views are TEMP, so they live only on this connection and leave the file unchanged. COLLATE
// NOCASE lets statements match PARENT and NAME in any case. FIELD_NUM counts from 1 where cid
// counts from 0, and the register table is left out by its name.
void Configure(sqlite3* db, bool readOnly) {
  sqlite3_extended_result_codes(db, 1);
  RegisterDialectFunctions(db);
  // A double-quoted name is always a name: a misspelt column must fail, never turn
  // into a text literal.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Character columns compare case-sensitively, LIKE included. A database opened for
  // reading keeps the journal it has.
  if (!readOnly) {
    // WAL lets readers continue while one writer works. With synchronous NORMAL, commits sync less
    // often than with FULL.
    Check(db, sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr,
                           nullptr, nullptr));
  }
  Check(db, sqlite3_exec(db, "PRAGMA case_sensitive_like = ON;", nullptr, nullptr, nullptr));
  // The data dictionary's catalogue, as statements of the module read it.
  Check(db,
        sqlite3_exec(db,
                     "CREATE TEMP VIEW system_columns AS SELECT m.name COLLATE NOCASE AS PARENT,"
                     " p.name COLLATE NOCASE AS NAME, p.type AS FIELD_TYPE,"
                     " p.cid + 1 AS FIELD_NUM FROM sqlite_master m, pragma_table_info(m.name) p"
                     " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'"
                     " AND m.name <> 'payslip_tables';"
                     "CREATE TEMP VIEW system_tables AS SELECT name COLLATE NOCASE AS NAME"
                     " FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
                     " AND name <> 'payslip_tables';",
                     nullptr, nullptr, nullptr));
}

// The handle takes ownership even when the open fails, because sqlite3_open_v2 returns a handle
// that carries the error. A null handle means memory ran out.
DatabaseHandle OpenHandle(const std::string& file, int flags, int busyTimeoutMs) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  DatabaseHandle db(raw);
  if (rc != SQLITE_OK) {
    throw DbError("Unable to open database " + file + ": " +
                  (db ? sqlite3_errmsg(db.get()) : "out of memory"));
  }
  sqlite3_busy_timeout(db.get(), busyTimeoutMs);
  return db;
}

// Reads the application id; answers the engine's result code.
int ReadApplicationId(sqlite3* db, int& applicationId) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &raw, nullptr);
  StatementHandle statement(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return rc;
  applicationId = sqlite3_column_int(statement.get(), 0);
  return SQLITE_OK;
}

// A non-empty log file means committed changes may not yet be in the main file. A missing file, or
// a size that cannot be read, counts as no log.
bool HasLogWaiting(const std::string& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file + "-wal", ec);
  return !ec && size > 0;
}

// "file:" URI of an absolute path, with the characters URIs reserve escaped.
std::string FileUri(const std::string& file) {
  // Only %, ? and # are escaped, since a URI would read them as an escape, a query or a fragment.
  // Example: /data/a#1.db becomes file:/data/a%231.db.
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

// Checks run in this order: the file exists, ExamineDatabaseFile judges its bytes, then the file
// is opened and its application id is read. Configure runs only after all of them pass, so no
// views are created on a foreign file.
std::unique_ptr<Backend> OpenSqliteBackend(const std::string& file, const OpenOptions& options) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    throw DbError("Database not found: " + file);
  }
  switch (ExamineDatabaseFile(file)) {
    case FileVerdict::kForeign:
      throw DbError(file + " is not a payroll database");
    case FileVerdict::kCutShort:
      throw DbError("The payroll database " + file +
                    " is damaged: the file is shorter than its contents (cut short or "
                    "copied incompletely)");
    case FileVerdict::kSound:
      break;
  }
  // A database nobody may change here is still read: writes then say why they fail.
  const bool readOnly = options.readOnly || !CanWriteDatabase(file);
  DatabaseHandle db = OpenHandle(
      file, (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX,
      options.busyTimeoutMs);
  int applicationId = 0;
  int rc = ReadApplicationId(db.get(), applicationId);
  // Both codes are compared by their primary part. The result is kept to choose the message below
  // if the read still fails.
  const bool noSharedMemory = (rc & 0xFF) == SQLITE_CANTOPEN || (rc & 0xFF) == SQLITE_READONLY;
  if (readOnly && noSharedMemory && !HasLogWaiting(file)) {
    // The engine cannot make its shared-memory file in a folder nobody may write to;
    // with no log waiting, the file alone holds the whole database.
    db = OpenHandle(FileUri(file) + "?immutable=1",
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                    options.busyTimeoutMs);
    // The id is read again through the immutable handle, and this result decides what happens
    // below.
    rc = ReadApplicationId(db.get(), applicationId);
  }
  if (rc != SQLITE_OK) {
    // Either a log was waiting, so no immutable reopen happened, or the reopen failed as well. In
    // both cases the message names the -wal file.
    if (readOnly && noSharedMemory) {
      throw DbError("The payroll database " + file + " cannot be opened: " + ReadOnlyReason(file) +
                    " and changes of another program wait in " + file + "-wal");
    }
    throw Failure(db.get(), rc);
  }
  // A file whose id is not the stamp is refused, including a plain SQLite file, whose id is 0.
  if (applicationId != kPayrollApplicationId) {
    throw DbError(file + " is not a payroll database");
  }
  Configure(db.get(), readOnly);
  return std::make_unique<SqliteBackend>(std::move(db));
}

std::unique_ptr<Backend> CreateSqliteBackend(const std::string& file) {
  // SQLITE_OPEN_CREATE makes the file, and the default busy timeout of OpenOptions applies. The id
  // is stamped before Configure runs, so the file carries the stamp even if Configure throws.
  DatabaseHandle db =
      OpenHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                 OpenOptions{}.busyTimeoutMs);
  Check(db.get(),
        sqlite3_exec(db.get(),
                     ("PRAGMA application_id = " + std::to_string(kPayrollApplicationId)).c_str(),
                     nullptr, nullptr, nullptr));
  Configure(db.get(), false);
  return std::make_unique<SqliteBackend>(std::move(db));
}

}  // namespace payslip::db
