#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sql_dialect.h"
#include "platform/db/sql_tree.h"

namespace payslip::db {

// The tables one statement names and how its qualifiers resolve, for typing columns.
class SqlNameScope {
 public:
  explicit SqlNameScope(const SqlCatalog& catalog) : catalog_(catalog) {}

  // Records a table (upper case) and the alias it goes by (upper case, may be empty).
  void AddTable(const std::string& table, const std::string& alias);
  // Tables in order of first appearance.
  const std::vector<std::string>& Tables() const { return tables_; }
  // Aliases that differ from their table name, upper case, to their table.
  const std::map<std::string, std::string>& Aliases() const { return aliases_; }

  // True when `column` holds text: of the table behind `qualifier` (an alias or a table
  // name), or, without a qualifier, of any table of the statement.
  bool IsTextColumn(std::string_view qualifier, std::string_view column) const;

 private:
  const SqlCatalog& catalog_;
  std::vector<std::string> tables_;
  std::map<std::string, std::string> aliases_;
};

// Rewrites the dialect's function calls (CAST and CONVERT to SQL_ types, EXTRACT,
// YEAR, ISNULL, LEFT, RIGHT, SUBSTRING, CONCAT, CURDATE, NOW ...) into SQLite
// expressions, throughout the nodes. Throws DbError naming `statement` for a type or
// date part it cannot translate.
void RewriteCalls(SqlNodes& nodes, const std::string& statement);

// Rewrites True/False, LIKE and "+" between text operands ("||", with parentheses
// where SQLite's precedence of "||" would regroup the expression), throughout the nodes.
void RewriteOperators(SqlNodes& nodes, const SqlNameScope& scope);

// Words that end an expression: clause keywords, AND, OR, comparison words.
bool IsClauseWord(const SqlNode& node);

}  // namespace payslip::db
