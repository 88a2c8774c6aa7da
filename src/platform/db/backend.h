#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/schema.h"
#include "platform/db/value.h"

namespace payslip::db {

// A prepared statement of a backend, in the backend's own SQL. Parameters are
// named ":NAME" in upper case.
class Statement {
 public:
  virtual ~Statement() = default;

  // Binds a value to ":NAME". An unknown name is a DbError naming it.
  virtual void Bind(std::string_view name, const Value& value) = 0;
  // Advances to the next result row; false when there is none (or for a
  // statement without results, once it has run).
  virtual bool Step() = 0;
  // Readies the statement to run again; bindings stay.
  virtual void Reset() = 0;

  virtual int ColumnCount() const = 0;
  virtual std::string ColumnName(int column) const = 0;
  // The declared type of a column read straight from a table, otherwise empty.
  virtual std::string ColumnDeclaration(int column) const = 0;
  // Base table of a column read straight from a table, otherwise empty.
  virtual std::string ColumnTable(int column) const = 0;
  virtual Value Column(int column) const = 0;

  // Rows changed by the last run of a writing statement.
  virtual std::int64_t Changes() const = 0;
  // Row id given to the last inserted row.
  virtual std::int64_t LastInsertId() const = 0;
  // The SQL the statement was prepared from.
  virtual const std::string& Sql() const = 0;
};

// The storage engine behind a connection. SQLite is the embedded one; the
// interface keeps the data sets free of any engine so another can follow.
class Backend {
 public:
  virtual ~Backend() = default;

  // Prepares backend SQL (already translated from the module's dialect).
  virtual std::unique_ptr<Statement> Prepare(const std::string& sql) = 0;
  // Runs one or more backend statements without results.
  virtual void Execute(const std::string& sql) = 0;

  // The table as stored (name as stored, columns with types, indexes), or nullopt.
  // Table names are matched case-insensitively, with or without ".ADT".
  virtual std::optional<TableSchema> DescribeTable(std::string_view table) = 0;
  // Name of every table of the database, as stored.
  virtual std::vector<std::string> TableNames() = 0;
  // The table password a table requires on a free-table connection; nullopt when
  // the table is not encrypted.
  virtual std::optional<std::string> RequiredPassword(std::string_view table) = 0;

  virtual void BeginTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Forces written pages of the database to disk.
  virtual void Flush() = 0;
  // Whether each statement is a round trip to a server, so that one larger read
  // pays for several small ones. The embedded engine reads in-process.
  virtual bool StatementsAreRoundTrips() const { return false; }
};

}  // namespace payslip::db
