/*
 * Builds a payroll database on a PostgreSQL server without touching the target schema until the
 * very end. The constructor connects and checks the target schema. In one transaction it then
 * creates the column types in the target schema, and a separate building schema that holds the new
 * tables and the register. The caller fills those tables through BuildingPath and then calls
 * Finish, which in a second transaction drops the payroll tables being replaced, moves the built
 * tables into the target and removes the building schema. If Finish never completes, the
 * destructor drops the building schema.
 */
#include "platform/db/pg_database_build.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <random>
#include <set>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/pg_schema.h"
#include "platform/db/pg_session.h"
#include "platform/db/server_path.h"
#include "platform/db/sqlite_backend.h"

namespace payslip::db {
namespace {

// Reads the first column of every row as text; libpq gives an empty string for a NULL cell.
std::vector<std::string> Column(const PgResult& result) {
  std::vector<std::string> values;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    values.emplace_back(PQgetvalue(result.get(), row, 0));
  }
  return values;
}

// Tables of `schema` (stored names) among `names` (lower case).
std::vector<std::string> ExistingTables(PgSession& session, const std::string& schema,
                                        const std::vector<std::string>& names) {
  // Builds a text-array literal for the ANY comparison: names {a, b} become {"a","b"}.
  std::string list = "{";
  for (const std::string& name : names) {
    list += (list.size() > 1 ? ",\"" : "\"") + name + "\"";
  }
  list += "}";
  return Column(session.Query(
      "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = $1 AND c.relkind IN ('r', 'v') AND c.relname = ANY (CAST($2 AS text[]))",
      {schema, list}));
}

// The server stores names in lower case (see PgName), so the catalogue is searched with lowered
// names.
std::string Lower(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

ServerBuild::ServerBuild(const std::string& connectPath, const std::vector<TableSchema>& tables,
                         const std::string& tablePassword, bool overwrite)
    : connectPath_(connectPath), overwrite_(overwrite) {
  const ServerPath server = ParseServerPath(connectPath);
  session_ = std::make_unique<PgSession>(server.conninfo);
  // current_schema() is the first existing schema on the session's search path, or NULL when the
  // path names none.
  std::optional<std::string> target = session_->Scalar("SELECT current_schema()");
  if (!target) {
    throw DbError("A payroll database cannot be made at " + ShownServerPath(connectPath) +
                  ": the server gives no schema to create tables in");
  }
  target_ = *target;
  // The register is checked along with the tables, so a schema that holds only the register still
  // counts as occupied.
  std::vector<std::string> names = {kTableRegister};
  for (const TableSchema& table : tables) names.push_back(Lower(table.name));
  const std::vector<std::string> existing = ExistingTables(*session_, target_, names);
  if (!existing.empty()) {
    // A schema counts as a payroll database only when it holds the register table.
    const bool payroll = ExistingTables(*session_, target_, {kTableRegister}).size() == 1;
    if (!overwrite) {
      throw DbError(payroll
                        ? "A payroll database already exists at " + ShownServerPath(connectPath)
                        : ShownServerPath(connectPath) + " holds tables named as payroll tables (" +
                              existing.front() + ") but is not a payroll database");
    }
    // Even with overwrite, a schema whose same-named tables lack a register is refused.
    if (!payroll) {
      throw DbError(ShownServerPath(connectPath) +
                    " is not a payroll database: its tables are left as they are");
    }
  }
  // Process id and a random part: builds on two machines never share a schema.
  building_ = "payslip_building_" + std::to_string(::getpid()) + "_" +
              std::to_string(std::random_device{}() % 1'000'000);
  // Sessions opened with this path use the building schema, so their tables land there and not in
  // the target.
  buildingPath_ = WithSearchPath(connectPath, building_);
  session_->Execute("BEGIN");
  try {
    // The domains go into the target schema rather than the building schema, because moving a
    // table to another schema leaves the types of its columns where they are. CreatePgTypes skips
    // domains that already exist.
    CreatePgTypes(*session_, target_);
    session_->Execute("CREATE SCHEMA " + PgName(building_));
    CreatePgTables(*session_, building_, target_, tables, tablePassword);
    session_->Execute("COMMIT");
  } catch (...) {
    // The rollback undoes the types, the schema and the tables together; no building schema is
    // left behind.
    session_->Execute("ROLLBACK");
    throw;
  }
}

ServerBuild::~ServerBuild() {
  // After a successful Finish the building schema no longer exists, so there is nothing to drop.
  if (finished_ || !session_) return;
  try {
    session_->Execute("DROP SCHEMA IF EXISTS " + PgName(building_) + " CASCADE");
  } catch (const DbError&) {
    // The unfinished schema stays behind (named payslip_building_...), harmless.
  }
}

// A second call does nothing. The target is checked again inside this transaction, because it may
// have gained tables since the constructor checked it.
void ServerBuild::Finish() {
  if (finished_) return;
  session_->Execute("BEGIN");
  try {
    const std::vector<std::string> built = Column(session_->Query(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = $1 AND c.relkind = 'r' ORDER BY 1",
        {building_}));
    const std::vector<std::string> old = ExistingTables(*session_, target_, built);
    if (!old.empty()) {
      if (!overwrite_)
        throw DbError("A payroll database already exists at " + ShownServerPath(connectPath_));
      // Old payroll tables the new database does not have go too.
      std::vector<std::string> registered = Column(
          session_->Query("SELECT lower(name) FROM " + PgName(target_) + "." + kTableRegister));
      // The set removes duplicates between the two lists and keeps the names sorted.
      std::set<std::string> drop(old.begin(), old.end());
      for (const std::string& name : ExistingTables(*session_, target_, registered))
        drop.insert(name);
      std::string list;
      for (const std::string& name : drop)
        list += (list.empty() ? "" : ", ") + PgName(target_) + "." + PgName(name);
      session_->Execute("DROP TABLE IF EXISTS " + list + " CASCADE");
    }
    // The built tables include the register; moving a table also moves its indexes and the
    // identity sequences owned by its columns.
    for (const std::string& name : built) {
      session_->Execute("ALTER TABLE " + PgName(building_) + "." + PgName(name) + " SET SCHEMA " +
                        PgName(target_));
    }
    // Without CASCADE this fails if anything is left in the schema, and the whole move is rolled
    // back.
    session_->Execute("DROP SCHEMA " + PgName(building_));
    session_->Execute("COMMIT");
  } catch (...) {
    session_->Execute("ROLLBACK");
    throw;
  }
  // This is set only after the commit, so a failed Finish still lets the destructor drop the
  // building schema.
  finished_ = true;
}

}  // namespace payslip::db
