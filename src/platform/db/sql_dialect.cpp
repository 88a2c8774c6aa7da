#include "platform/db/sql_dialect.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/sql_rewrite.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sql_tree.h"

namespace payslip::db {
namespace {

// The data dictionary's catalogues and the views that stand in for them.
const std::map<std::string, std::string> kSystemViews = {{"COLUMNS", "system_columns"},
                                                         {"TABLES", "system_tables"}};

struct TableName {
  std::string name;        // upper case, without ".ADT"; the view name for a catalogue
  std::size_t length = 0;  // nodes the name takes
  bool systemView = false;
};

// Words after which no table name follows until the next FROM, JOIN, INTO or UPDATE.
const std::set<std::string> kFromListEnds = {"WHERE",  "GROUP",     "ORDER", "HAVING", "UNION",
                                             "EXCEPT", "INTERSECT", "LIMIT", "SET",    "VALUES"};

bool EndsFromList(const SqlNode& node) {
  return node.kind == SqlNode::Kind::kToken && node.token.kind == SqlTokenKind::kWord &&
         kFromListEnds.contains(UpperName(node));
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Finds and rewrites the table names of one statement: after FROM (a comma-separated
// list with joins), JOIN, INTO and UPDATE; and ".ADT" and system catalogues used as
// qualifiers elsewhere.
class TableMarker {
 public:
  TableMarker(SqlNameScope& scope, const std::string& statement)
      : scope_(scope), statement_(statement) {}

  void Mark(SqlNodes& nodes) {
    bool statementSeen = false;
    bool fromList = false;
    bool expectTable = false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      SqlNode& node = nodes[i];
      if (node.kind != SqlNode::Kind::kToken) {
        Mark(node.children);
        expectTable = false;
        continue;
      }
      if (expectTable && IsNamePart(node)) {
        MarkTable(nodes, i);
        expectTable = false;
        continue;
      }
      if (IsWordNode(node, "SELECT") || IsWordNode(node, "DELETE")) {
        statementSeen = true;
        fromList = false;
      } else if (IsWordNode(node, "FROM")) {
        fromList = statementSeen;
        expectTable = statementSeen;
      } else if (IsWordNode(node, "UPDATE") || IsWordNode(node, "INTO")) {
        expectTable = true;
      } else if (IsWordNode(node, "JOIN") || (fromList && IsSymbolNode(node, ","))) {
        expectTable = fromList;
      } else if (EndsFromList(node)) {
        fromList = false;
        expectTable = false;
      } else {
        RewriteQualifier(nodes, i);
      }
    }
  }

 private:
  TableName ReadTableName(const SqlNodes& nodes, std::size_t i) const {
    const SqlNode& first = nodes[i];
    bool dotted = first.token.kind == SqlTokenKind::kWord && i + 2 < nodes.size() &&
                  IsSymbolNode(nodes[i + 1], ".") && IsNamePart(nodes[i + 2]);
    if (dotted && SameName(first.token.text, "system")) {
      auto view = kSystemViews.find(UpperName(nodes[i + 2]));
      if (view == kSystemViews.end()) {
        throw DbError("The catalogue system." + nodes[i + 2].token.text + " is not available",
                      statement_);
      }
      return {view->second, 3, true};
    }
    if (dotted && IsWordNode(nodes[i + 2], "ADT")) return {UpperName(first), 3, false};
    return {TableKey(first.token.text), 1, false};
  }

  void MarkTable(SqlNodes& nodes, std::size_t i) {
    TableName table = ReadTableName(nodes, i);
    SqlNode name = WordNode(table.name, nodes[i].token.spaceBefore);
    if (!IsPlainName(table.name)) {
      name.token.kind = SqlTokenKind::kQuotedName;
    }
    name.tableRef = !table.systemView;
    nodes.erase(nodes.begin() + i + 1, nodes.begin() + i + table.length);
    nodes[i] = std::move(name);
    std::string alias;
    std::size_t next = i + 1;
    if (next < nodes.size() && IsWordNode(nodes[next], "AS")) ++next;
    if (next < nodes.size() && IsNamePart(nodes[next]) && !IsClauseWord(nodes[next])) {
      nodes[next].alias = true;
      alias = UpperName(nodes[next]);
    }
    if (!table.systemView) scope_.AddTable(table.name, alias);
  }

  // "P_HTRX.ADT".PERIOD, P_HTRX.ADT.PERIOD and system.columns.NAME outside a table position.
  void RewriteQualifier(SqlNodes& nodes, std::size_t i) {
    SqlNode& node = nodes[i];
    bool qualifies = i + 1 < nodes.size() && IsSymbolNode(nodes[i + 1], ".") &&
                     !(i > 0 && IsSymbolNode(nodes[i - 1], "."));
    if (!qualifies) return;
    if (node.token.kind == SqlTokenKind::kQuotedName) {
      node.token.text = TableKey(node.token.text);
      return;
    }
    if (node.token.kind != SqlTokenKind::kWord || i + 4 >= nodes.size() ||
        !IsSymbolNode(nodes[i + 3], ".")) {
      return;
    }
    if (IsWordNode(nodes[i + 2], "ADT")) {
      nodes.erase(nodes.begin() + i + 1, nodes.begin() + i + 3);
    } else if (SameName(node.token.text, "system")) {
      TableName view = ReadTableName(nodes, i);
      node.token.text = view.name;
      nodes.erase(nodes.begin() + i + 1, nodes.begin() + i + 3);
    }
  }

  SqlNameScope& scope_;
  const std::string& statement_;
};

// SELECT [DISTINCT] TOP n ... becomes ... LIMIT n.
void RewriteTop(SqlNodes& nodes) {
  if (nodes.empty() || !IsWordNode(nodes[0], "SELECT")) return;
  std::size_t top = 1;
  if (top < nodes.size() && (IsWordNode(nodes[top], "DISTINCT") || IsWordNode(nodes[top], "ALL"))) {
    ++top;
  }
  if (top + 1 >= nodes.size() || !IsWordNode(nodes[top], "TOP") ||
      nodes[top + 1].token.kind != SqlTokenKind::kNumber) {
    return;
  }
  SqlNode count = nodes[top + 1];
  nodes.erase(nodes.begin() + top, nodes.begin() + top + 2);
  nodes.push_back(WordNode("LIMIT", true));
  count.token.spaceBefore = true;
  nodes.push_back(std::move(count));
}

// A name of the select list or ORDER BY: name parts joined by dots (a last "*" allowed).
bool ReadColumn(const SqlNodes& nodes, std::size_t& i, std::vector<std::string>& parts) {
  parts.clear();
  if (i < nodes.size() && IsSymbolNode(nodes[i], "*")) {
    parts.push_back("*");
    ++i;
    return true;
  }
  if (i >= nodes.size() || !IsNamePart(nodes[i]) || IsClauseWord(nodes[i])) return false;
  parts.push_back(UpperName(nodes[i++]));
  while (i + 1 < nodes.size() && IsSymbolNode(nodes[i], ".") &&
         (IsNamePart(nodes[i + 1]) || IsSymbolNode(nodes[i + 1], "*"))) {
    parts.push_back(IsSymbolNode(nodes[i + 1], "*") ? "*" : UpperName(nodes[i + 1]));
    i += 2;
  }
  return true;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::optional<LiveSelect> DetectLive(const SqlNodes& nodes) {
  std::size_t i = 0;
  if (nodes.empty() || !IsWordNode(nodes[i++], "SELECT")) return std::nullopt;
  std::size_t from = i;
  while (from < nodes.size() && !IsWordNode(nodes[from], "FROM")) ++from;
  if (from + 1 >= nodes.size() || !nodes[from + 1].tableRef) return std::nullopt;
  LiveSelect live;
  live.table = UpperName(nodes[from + 1]);
  std::size_t next = from + 2;
  std::string alias;
  if (next < nodes.size() && IsWordNode(nodes[next], "AS")) ++next;
  if (next < nodes.size() && nodes[next].alias) alias = UpperName(nodes[next++]);

  std::vector<std::string> parts;
  while (i < from) {
    if (!ReadColumn(nodes, i, parts) || parts.size() > 2) return std::nullopt;
    if (parts.size() == 2 && parts[0] != live.table && parts[0] != alias) return std::nullopt;
    if (i < from && !IsSymbolNode(nodes[i++], ",")) return std::nullopt;
  }

  std::size_t order = nodes.size();
  if (next < nodes.size() && IsWordNode(nodes[next], "WHERE")) {
    std::size_t end = next + 1;
    while (end < nodes.size() && !IsWordNode(nodes[end], "ORDER")) {
      const SqlNode& node = nodes[end];
      if (IsWordNode(node, "GROUP") || IsWordNode(node, "HAVING") || IsWordNode(node, "UNION") ||
          IsWordNode(node, "EXCEPT") || IsWordNode(node, "INTERSECT") ||
          IsWordNode(node, "LIMIT")) {
        return std::nullopt;
      }
      ++end;
    }
    std::map<std::string, std::string> qualifiers;
    if (!alias.empty() && alias != live.table) qualifiers[alias] = live.table;
    live.where =
        Trimmed(EmitSql(SqlNodes(nodes.begin() + next + 1, nodes.begin() + end), &qualifiers));
    order = end;
  } else if (next < nodes.size()) {
    order = next;
  }
  if (order < nodes.size()) {
    if (order + 1 >= nodes.size() || !IsWordNode(nodes[order], "ORDER") ||
        !IsWordNode(nodes[order + 1], "BY")) {
      return std::nullopt;
    }
    std::size_t j = order + 2;
    while (j < nodes.size()) {
      if (!ReadColumn(nodes, j, parts) || parts.back() == "*" || parts.size() > 2) {
        return std::nullopt;
      }
      if (parts.size() == 2 && parts[0] != live.table && parts[0] != alias) return std::nullopt;
      live.orderBy.push_back(parts.back());
      if (j < nodes.size() && IsWordNode(nodes[j], "ASC")) ++j;
      if (j < nodes.size() && !IsSymbolNode(nodes[j++], ",")) return std::nullopt;
    }
    if (live.orderBy.empty()) return std::nullopt;
  }
  return live;
}

void AddUnique(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

struct OneStatement {
  TranslatedStatement statement;
  std::vector<std::string> tables;
  bool returnsRows = false;
  std::optional<LiveSelect> live;
};

OneStatement TranslateOne(const std::vector<SqlToken>& tokens, const SqlCatalog& catalog,
                          const std::string& text) {
  OneStatement one;
  for (const SqlToken& token : tokens) {
    if (token.kind == SqlTokenKind::kParameter) {
      AddUnique(one.statement.parameters, UpperCase(token.text));
    }
  }
  SqlNodes nodes = BuildSqlTree(tokens, text);
  RewriteTop(nodes);
  SqlNameScope scope(catalog);
  TableMarker(scope, text).Mark(nodes);
  RewriteCalls(nodes, text);
  RewriteOperators(nodes, scope);
  one.statement.sql = Trimmed(EmitSql(nodes));
  one.tables = scope.Tables();
  one.returnsRows = IsWordNode(nodes.front(), "SELECT") || IsWordNode(nodes.front(), "WITH");
  one.live = DetectLive(nodes);
  return one;
}

}  // namespace

TranslatedSql TranslateSql(std::string_view text, const SqlCatalog& catalog) {
  std::string statement(text);
  std::vector<SqlToken> tokens = TokenizeSql(text);
  std::vector<std::vector<SqlToken>> parts(1);
  int depth = 0;
  for (SqlToken& token : tokens) {
    if (IsSymbol(token, "(")) ++depth;
    if (IsSymbol(token, ")")) --depth;
    if (depth == 0 && IsSymbol(token, ";")) {
      parts.emplace_back();
    } else {
      parts.back().push_back(std::move(token));
    }
  }
  TranslatedSql result;
  for (const std::vector<SqlToken>& part : parts) {
    if (part.empty()) continue;
    OneStatement one = TranslateOne(part, catalog, statement);
    for (const std::string& name : one.statement.parameters) AddUnique(result.parameters, name);
    for (const std::string& table : one.tables) AddUnique(result.tables, table);
    result.returnsRows = one.returnsRows;
    result.live = std::move(one.live);
    if (!result.sql.empty()) result.sql += ";\n";
    result.sql += one.statement.sql;
    result.statements.push_back(std::move(one.statement));
  }
  if (result.statements.empty()) throw DbError("The SQL text holds no statement", statement);
  if (result.statements.size() > 1) result.live.reset();
  return result;
}

}  // namespace payslip::db
