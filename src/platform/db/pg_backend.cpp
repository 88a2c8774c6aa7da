/*
 * Implements the Backend interface on a PostgreSQL server through libpq. PgBackend prepares each
 * distinct SQL text once on the server, after AdaptSqlForPg rewrites it, and caches the Prepared
 * record by that text. Each PgStatement shares that record and holds its bound values as text. It
 * runs the prepared statement on its first Step, then walks the result's rows. Schema questions
 * are answered from the server catalogs, and the answers are memoized in maps on the backend.
 * OpenPgBackend checks that the register table exists and sets session options before the backend
 * is used.
 */
#include "platform/db/pg_backend.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/pg_schema.h"
#include "platform/db/pg_session.h"
#include "platform/db/pg_sql.h"
#include "platform/db/server_path.h"

namespace payslip::db {
namespace {

// Type ids of the server's built-in types that need reading.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kNumeric = 1700;

// A statement prepared once on the session, with what the server said of its results.
struct Prepared {
  // The server-side statement name, given out by PrepareOnServer as "s1", "s2" and so on.
  std::string name;
  PgSql adapted;
  PgResult description;
  // Set for an INSERT that gets " RETURNING rowid" appended. Its result carries the new row id,
  // not rows for the client.
  bool returnsRowId = false;
  // Columns shown to the client: the hidden row id is left out of "*".
  std::vector<int> shown;
};

// to_chars writes the shortest text that reads back as the same double. If it fails, end falls
// back to buffer and the result is an empty string.
std::string FormatDouble(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// Produces the server's hex input form for bytea: "\x" followed by two lower-case digits per byte,
// so {0x1F, 0xA0} gives "\x1fa0".
std::string HexBytes(const Blob& blob) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\\x";
  for (unsigned char byte : blob.bytes) {
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  return text;
}

// Results are requested in text format (the last argument of PQexecPrepared is 0), so each value
// is parsed from text according to its column's type id.
Value ReadValue(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return Value{};
  const char* text = PQgetvalue(result, row, column);
  const int length = PQgetlength(result, row, column);
  switch (PQftype(result, column)) {
    case kBool:
      // The server writes booleans as "t" or "f".
      return std::int64_t{text[0] == 't' ? 1 : 0};
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return std::int64_t{std::strtoll(text, nullptr, 10)};
    case kFloat4:
    case kFloat8:
      return std::strtod(text, nullptr);
    case kNumeric: {
      // Whole numbers (sums and counts of integers) stay integers; decimals read as reals.
      std::int64_t whole = 0;
      auto [end, ec] = std::from_chars(text, text + length, whole);
      // For example, "42" reads as integer 42. "42.50" stops at the '.', so end is not at the end
      // of the text and the value is read as the real 42.5.
      if (ec == std::errc() && end == text + length) return whole;
      return std::strtod(text, nullptr);
    }
    case kBytea: {
      Blob blob;
      std::size_t size = 0;
      // If unescaping fails, the blob is left empty.
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
      if (bytes != nullptr) {
        blob.bytes.assign(bytes, bytes + size);
        PQfreemem(bytes);
      }
      return blob;
    }
    case kBpchar: {
      // bpchar is padded with blanks to its width. It is trimmed so it compares like text bound
      // through Param::SetText.
      std::string_view value(text, static_cast<std::size_t>(length));
      return std::string(TrimRight(value));
    }
    default:
      // Every other type, dates and varchar included, is returned as its raw text.
      return std::string(text, static_cast<std::size_t>(length));
  }
}

class PgBackend;

class PgStatement : public Statement {
 public:
  PgStatement(PgBackend& backend, std::string sql, std::shared_ptr<Prepared> prepared)
      : backend_(backend), sql_(std::move(sql)), prepared_(std::move(prepared)) {
    values_.resize(prepared_->adapted.parameters.size());
  }

  void Bind(std::string_view name, const Value& value) override {
    // The leading colon is optional. The name is compared in upper case against the adapted
    // statement's parameter list.
    const std::string key = UpperCase(name.front() == ':' ? name.substr(1) : name);
    const auto& names = prepared_->adapted.parameters;
    auto found = std::find(names.begin(), names.end(), key);
    if (found == names.end())
      throw DbError("Parameter '" + std::string(name) + "' not found", sql_);
    // Binding after a Step drops the old result, so the next Step runs the statement again with
    // the new values.
    if (executed_) Reset();
    // Each value becomes text for the text protocol. A monostate becomes nullopt, which Step sends
    // as SQL NULL. The last alternative is sent as hex bytea.
    values_[static_cast<std::size_t>(found - names.begin())] = std::visit(
        [](const auto& v) -> std::optional<std::string> {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            return std::nullopt;
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return std::to_string(v);
          } else if constexpr (std::is_same_v<T, double>) {
            return FormatDouble(v);
          } else if constexpr (std::is_same_v<T, std::string>) {
            return v;
          } else {
            return HexBytes(v);
          }
        },
        value);
  }

  bool Step() override;

  void Reset() override {
    result_.reset();
    executed_ = false;
    row_ = -1;
  }

  // Only the shown columns count. Shown maps a client column number to its index in the server's
  // result.
  int ColumnCount() const override { return static_cast<int>(prepared_->shown.size()); }
  std::string ColumnName(int column) const override {
    return UpperCase(PQfname(prepared_->description.get(), Shown(column)));
  }
  std::string ColumnDeclaration(int column) const override;
  std::string ColumnTable(int column) const override;
  Value Column(int column) const override {
    // Before the first Step, after the last row, or after an insert that returned a row id, every
    // column reads as null.
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_.get())) return Value{};
    return ReadValue(result_.get(), row_, Shown(column));
  }

  std::int64_t Changes() const override { return changes_; }
  std::int64_t LastInsertId() const override { return lastInsertId_; }
  const std::string& Sql() const override { return sql_; }

 private:
  int Shown(int column) const { return prepared_->shown.at(static_cast<std::size_t>(column)); }

  PgBackend& backend_;
  std::string sql_;
  std::shared_ptr<Prepared> prepared_;
  std::vector<std::optional<std::string>> values_;
  PgResult result_;
  bool executed_ = false;
  int row_ = -1;
  std::int64_t changes_ = 0;
  std::int64_t lastInsertId_ = 0;
};

class PgBackend : public Backend {
 public:
  PgBackend(std::unique_ptr<PgSession> session) : session_(std::move(session)) {}

  PgSession& Session() { return *session_; }

  // The same SQL text reuses one server-side statement. Each call still returns a new PgStatement
  // with its own bound values and result.
  std::unique_ptr<Statement> Prepare(const std::string& sql) override {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) found = prepared_.emplace(sql, PrepareOnServer(sql)).first;
    return std::make_unique<PgStatement>(*this, sql, found->second);
  }

  // Runs the statement once and ignores any rows it returns.
  void Execute(const std::string& sql) override {
    auto statement = Prepare(sql);
    statement->Step();
  }

  std::optional<TableSchema> DescribeTable(std::string_view table) override {
    const std::string key = TableKey(table);
    // The key is upper case; lower() and quote_ident turn it into the stored name. Columns called
    // rowid and dropped columns are skipped, and rows come in column order.
    PgResult columns = session_->Query(
        "SELECT upper(a.attname), format_type(a.atttypid, a.atttypmod), "
        "a.attidentity <> '' AND a.attname <> 'rowid', a.attnotnull FROM pg_attribute a "
        "WHERE a.attrelid = to_regclass(quote_ident(lower($1))) AND a.attnum > 0 "
        "AND NOT a.attisdropped AND a.attname <> 'rowid' ORDER BY a.attnum",
        {key});
    // No columns means no such table.
    if (PQntuples(columns.get()) == 0) return std::nullopt;
    TableSchema schema;
    schema.name = key;
    for (int row = 0; row < PQntuples(columns.get()); ++row) {
      ColumnSchema column;
      column.name = PQgetvalue(columns.get(), row, 0);
      column.type =
          TypeOfDeclaration(DeclarationOfPgType(PQgetvalue(columns.get(), row, 1)), &column.width);
      // Identity columns other than rowid are reported as auto-increment.
      if (PQgetvalue(columns.get(), row, 2)[0] == 't') column.type = FieldType::kAutoInc;
      column.notNull = PQgetvalue(columns.get(), row, 3)[0] == 't';
      schema.columns.push_back(std::move(column));
    }
    // One row per index column, ordered by index and then by position within the index. The
    // primary key and rowid are left out.
    PgResult indexes = session_->Query(
        "SELECT i.indexrelid, i.indisunique, upper(a.attname) FROM pg_index i "
        "JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, n) ON true "
        "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
        "WHERE i.indrelid = to_regclass(quote_ident(lower($1))) AND NOT i.indisprimary "
        "AND a.attname <> 'rowid' ORDER BY i.indexrelid, k.n",
        {key});
    std::string current;
    for (int row = 0; row < PQntuples(indexes.get()); ++row) {
      const std::string id = PQgetvalue(indexes.get(), row, 0);
      // A new index id starts a new entry. Its fields are joined with ';' in index order, so
      // columns A then B give "A;B", the form SplitFieldNames reads.
      if (id != current) {
        schema.indexes.push_back({"", PQgetvalue(indexes.get(), row, 1)[0] == 't'});
        current = id;
      }
      std::string& fields = schema.indexes.back().fields;
      fields += (fields.empty() ? "" : ";") + std::string(PQgetvalue(indexes.get(), row, 2));
    }
    // A table counts as encrypted when the register holds a password for it.
    schema.encrypted = RequiredPassword(key).has_value();
    return schema;
  }

  std::vector<std::string> TableNames() override {
    // The register table itself is left out of the list.
    PgResult result = session_->Query(
        "SELECT upper(relname) FROM pg_class WHERE relnamespace = "
        "CAST(current_schema() AS regnamespace) AND relkind = 'r' AND relname <> $1 "
        "ORDER BY 1",
        {std::string(kTableRegister)});
    std::vector<std::string> names;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
      names.emplace_back(PQgetvalue(result.get(), row, 0));
    }
    return names;
  }

  std::optional<std::string> RequiredPassword(std::string_view table) override {
    // Yields a value only for a register row with this table's key that is marked encrypted.
    return session_->Scalar(std::string("SELECT password FROM ") + kTableRegister +
                                " WHERE name = $1 AND encrypted = 1",
                            {TableKey(table)});
  }

  void BeginTransaction() override { session_->Execute("BEGIN"); }
  void Commit() override { session_->Execute("COMMIT"); }
  void Rollback() override { session_->Execute("ROLLBACK"); }
  // The server writes its own log to disk at commit.
  void Flush() override {}
  bool StatementsAreRoundTrips() const override { return true; }

  // The client's declaration of a column read straight from a table, else empty.
  std::string Declaration(Oid table, int column) {
    // A column not read straight from a table has no table oid or column number, so its
    // declaration is empty. Lookups are cached, and a miss is cached as "".
    if (table == InvalidOid || column <= 0) return "";
    const auto key = std::make_pair(table, column);
    auto found = declarations_.find(key);
    if (found == declarations_.end()) {
      std::optional<std::string> type = session_->Scalar(
          "SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
          "WHERE attrelid = CAST($1 AS oid) AND attnum = CAST($2 AS smallint)",
          {std::to_string(table), std::to_string(column)});
      found = declarations_.emplace(key, type ? DeclarationOfPgType(*type) : "").first;
    }
    return found->second;
  }

  std::string TableName(Oid table) {
    // Table names are cached per oid; an unknown oid is cached as "".
    if (table == InvalidOid) return "";
    auto found = tableNames_.find(table);
    if (found == tableNames_.end()) {
      std::optional<std::string> name =
          session_->Scalar("SELECT upper(relname) FROM pg_class WHERE oid = CAST($1 AS oid)",
                           {std::to_string(table)});
      found = tableNames_.emplace(table, name.value_or("")).first;
    }
    return found->second;
  }

 private:
  std::shared_ptr<Prepared> PrepareOnServer(const std::string& sql) {
    auto prepared = std::make_shared<Prepared>();
    // The adapter asks through IsText whether a table's column holds text, and gets a catalog
    // answer.
    prepared->adapted = AdaptSqlForPg(sql, [this](std::string_view table, std::string_view column) {
      return IsText(table, column);
    });
    if (prepared->adapted.sql.empty()) throw DbError("empty statement", sql);
    // Inserts into a table that has a rowid column return the new id, which Step stores for
    // LastInsertId.
    if (!prepared->adapted.insertTable.empty() && HasRowId(prepared->adapted.insertTable)) {
      prepared->adapted.sql += std::string(" RETURNING ") + kPgRowId;
      prepared->returnsRowId = true;
    }
    // prepared_ gains one entry per successful preparation, so successive names do not repeat.
    prepared->name = "s" + std::to_string(prepared_.size() + 1);
    // A statement the server refuses must not spoil the transaction it was made in.
    const bool inTransaction = session_->InTransaction();
    // Inside a transaction, a failed prepare would abort the transaction. Rolling back to this
    // savepoint undoes only the failed prepare.
    if (inTransaction) session_->Execute("SAVEPOINT payslip_prepare");
    try {
      session_->Checked(PQprepare(session_->Handle(), prepared->name.c_str(),
                                  prepared->adapted.sql.c_str(), 0, nullptr),
                        sql);
      prepared->description =
          session_->Checked(PQdescribePrepared(session_->Handle(), prepared->name.c_str()), sql);
    } catch (...) {
      if (inTransaction) session_->Execute("ROLLBACK TO SAVEPOINT payslip_prepare");
      throw;
    }
    if (inTransaction) session_->Execute("RELEASE SAVEPOINT payslip_prepare");
    // When the SQL text mentions rowid anywhere, a rowid column is shown rather than hidden.
    const bool namesRowId = sql.find("rowid") != std::string::npos;
    const PGresult* description = prepared->description.get();
    for (int column = 0; column < PQnfields(description); ++column) {
      // A column is hidden only when it is rowid coming straight from a table and the SQL does not
      // name rowid.
      const bool hidden = !namesRowId &&
                          std::string_view(PQfname(description, column)) == kPgRowId &&
                          PQftable(description, column) != InvalidOid;
      // A statement with RETURNING rowid shows no columns, because its only result is the id.
      if (!hidden && !prepared->returnsRowId) prepared->shown.push_back(column);
    }
    return prepared;
  }

  // Answers are cached per "TABLE.COLUMN". A column the catalog does not know counts as not text.
  bool IsText(std::string_view table, std::string_view column) {
    const std::string key = UpperCase(table) + "." + UpperCase(column);
    auto found = isText_.find(key);
    if (found == isText_.end()) {
      std::optional<std::string> type = session_->Scalar(
          "SELECT format_type(atttypid, atttypmod) FROM pg_attribute "
          "WHERE attrelid = to_regclass(quote_ident(lower($1))) AND attname = lower($2)",
          {std::string(table), std::string(column)});
      int width = 0;
      const bool text = type && !IsNumeric(TypeOfDeclaration(DeclarationOfPgType(*type), &width));
      found = isText_.emplace(key, text).first;
    }
    return found->second;
  }

  bool HasRowId(const std::string& table) {
    auto found = hasRowId_.find(table);
    if (found == hasRowId_.end()) {
      // The answer is cached per table name as given.
      const bool has =
          session_
              ->Scalar(
                  "SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(quote_ident($1)) "
                  "AND attname = 'rowid' AND NOT attisdropped",
                  {table})
              .has_value();
      found = hasRowId_.emplace(table, has).first;
    }
    return found->second;
  }

  std::unique_ptr<PgSession> session_;
  std::unordered_map<std::string, std::shared_ptr<Prepared>> prepared_;
  std::map<std::pair<Oid, int>, std::string> declarations_;
  std::map<Oid, std::string> tableNames_;
  std::unordered_map<std::string, bool> hasRowId_;
  std::unordered_map<std::string, bool> isText_;
};

// The first Step, or the first after Reset, executes the statement with the bound values. Each
// later Step advances one row.
bool PgStatement::Step() {
  if (!executed_) {
    std::vector<const char*> values;
    // A nullopt value is passed as a null pointer, which the server reads as NULL.
    for (const auto& value : values_) values.push_back(value ? value->c_str() : nullptr);
    PgSession& session = backend_.Session();
    result_ = session.Checked(
        PQexecPrepared(session.Handle(), prepared_->name.c_str(), static_cast<int>(values.size()),
                       values.data(), nullptr, nullptr, 0),
        sql_);
    executed_ = true;
    row_ = -1;
    const char* tuples = PQcmdTuples(result_.get());
    // PQcmdTuples gives an empty string for commands that report no row count, and that is read as
    // 0 changes.
    changes_ = tuples[0] != '\0' ? std::strtoll(tuples, nullptr, 10) : 0;
    // The id from the last returned row is kept. The result is then dropped, because a write
    // yields no rows to the client.
    if (prepared_->returnsRowId) {
      const int rows = PQntuples(result_.get());
      if (rows > 0)
        lastInsertId_ = std::strtoll(PQgetvalue(result_.get(), rows - 1, 0), nullptr, 10);
      result_.reset();
      return false;
    }
  }
  if (!result_) return false;
  // row_ starts at -1, so the first Step moves to row 0 and returns false when the result has no
  // rows.
  ++row_;
  return row_ < PQntuples(result_.get());
}

std::string PgStatement::ColumnDeclaration(int column) const {
  const PGresult* description = prepared_->description.get();
  return backend_.Declaration(PQftable(description, Shown(column)),
                              PQftablecol(description, Shown(column)));
}

std::string PgStatement::ColumnTable(int column) const {
  return backend_.TableName(PQftable(prepared_->description.get(), Shown(column)));
}

}  // namespace

// Opens a session with conninfo and refuses any database whose current schema lacks the register
// table. It then applies the lock timeout, the common session setup and, when requested, read-only
// transactions.
std::unique_ptr<Backend> OpenPgBackend(const std::string& conninfo, const OpenOptions& options) {
  auto session = std::make_unique<PgSession>(conninfo);
  // The server path as shown to the user, for use in error messages.
  const std::string shown = ShownServerPath(conninfo);
  if (!session->Scalar("SELECT 1 FROM pg_class WHERE relnamespace = "
                       "CAST(current_schema() AS regnamespace) AND relname = $1",
                       {std::string(kTableRegister)})) {
    throw DbError(shown + " is not a payroll database: it holds no payroll tables");
  }
  // busyTimeoutMs becomes the server's lock_timeout in milliseconds, so a statement fails after
  // waiting that long for a lock.
  session->Execute("SET lock_timeout = " + std::to_string(options.busyTimeoutMs));
  session->Execute(PgSessionSetupSql());
  if (options.readOnly) session->Execute("SET default_transaction_read_only = on");
  return std::make_unique<PgBackend>(std::move(session));
}

}  // namespace payslip::db
