#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace payslip::db {

// What the translator needs to know of the database.
class SqlCatalog {
 public:
  virtual ~SqlCatalog() = default;
  // True when `table` (stored name, any case, without ".ADT") exists.
  virtual bool IsTable(std::string_view table) const = 0;
  // True when `column` of `table` holds text (fixed-width text or memo).
  virtual bool IsTextColumn(std::string_view table, std::string_view column) const = 0;
};

// A statement that reads straight from one table with plain columns and can
// therefore be edited and appended through (a live result).
struct LiveSelect {
  std::string table;                 // stored table name, upper case, no ".ADT"
  std::string where;                 // backend condition text, empty when none
  std::vector<std::string> orderBy;  // plain ascending columns of ORDER BY, upper case
};

// One backend statement of a text, with the parameters it takes.
struct TranslatedStatement {
  std::string sql;
  std::vector<std::string> parameters;  // upper-case names, in order of first appearance
};

// A statement of the module's SQL dialect turned into the backend's SQL.
struct TranslatedSql {
  std::string sql;                      // backend SQL; parameters as ":NAME" in upper case
  std::vector<std::string> parameters;  // upper-case names, in order of first appearance
  std::vector<std::string> tables;      // upper-case names of the tables it reads or writes
  bool returnsRows = false;             // SELECT (for a batch: its last statement is one)
  std::optional<LiveSelect> live;       // set for single-table plain selects
  // The text's statements one by one. A text may hold several separated by ";" (a batch
  // that ExecSQL runs in order); then `sql` joins them and each takes only its own
  // parameters. Holds one entry for an ordinary statement.
  std::vector<TranslatedStatement> statements;
};

// Translates one statement of the module's dialect (quoted or unquoted table
// names with or without ".ADT", CAST(x AS SQL_CHAR), '+' between text operands,
// True/False, system.columns, extract(year|month|day from x), LIKE, ":NAME"
// parameters in any case, blanks and tabs anywhere) into SQLite SQL. The tables
// system.columns and system.tables become the views system_columns and system_tables,
// which `tables` does not list.
// Throws DbError naming the fault for text it cannot read.
TranslatedSql TranslateSql(std::string_view text, const SqlCatalog& catalog);

}  // namespace payslip::db
