/*
 * Rewrites a statement in the embedded engine's SQL into PostgreSQL SQL. AdaptSqlForPg tokenizes
 * the statement, records the INSERT target and the first table after FROM, and builds a tree of
 * groups. It then quotes INSERT column lists and lets PgAdapter rewrite the tree, innermost groups
 * first. The adapter lowers quoted names, numbers named parameters, quotes reserved words used as
 * names, drops COLLATE clauses, turns WHERE 1/0 into TRUE/FALSE, and renames or replaces functions
 * and casts with server functions or the session's pg_temp helpers. The result carries the SQL and
 * the parameter names in $n order.
 */
#include "platform/db/pg_sql.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/db/names.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sql_tree.h"

namespace payslip::db {
namespace {

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Functions of the embedded engine that each session of the server defines for itself.
const std::set<std::string> kSessionFunctions = {"ADS_RIGHT", "ADS_LOCATE",        "SPACE",
                                                 "TRUNCATE",  "PRAGMA_TABLE_INFO", "ADS_STRFTIME"};

// Words the server reserves that the embedded engine takes as names in a select list.
const std::set<std::string> kReservedNames = {"DESC",    "ASC",     "USER", "OFFSET", "LIMIT",
                                              "ANALYSE", "ANALYZE", "DO",   "WINDOW", "FETCH"};

// Words after which a bare 1 or 0 of a WHERE is a whole condition.
bool EndsCondition(const SqlNodes& nodes, std::size_t i) {
  if (i >= nodes.size()) return true;
  const SqlNode& node = nodes[i];
  return IsWordNode(node, "AND") || IsWordNode(node, "OR") || IsWordNode(node, "ORDER") ||
         IsWordNode(node, "GROUP") || IsWordNode(node, "LIMIT") || IsSymbolNode(node, ";");
}

bool IsNowLocal(const SqlNodes& inside) {
  return inside.size() == 3 && inside[0].token.kind == SqlTokenKind::kString &&
         SameName(inside[0].token.text, "'now'") && IsSymbolNode(inside[1], ",") &&
         inside[2].token.kind == SqlTokenKind::kString &&
         SameName(inside[2].token.text, "'localtime'");
}

class PgAdapter {
 public:
  PgAdapter(const PgColumnIsText& isText, std::string table)
      : isText_(isText), table_(std::move(table)) {}

  // Children are rewritten first, so a call's argument group is already adapted when its name is
  // handled. The tokens of this level are rebuilt into out, and out then replaces nodes.
  void Adapt(SqlNodes& nodes) {
    for (SqlNode& node : nodes) {
      if (node.kind != SqlNode::Kind::kToken) Adapt(node.children);
    }
    SqlNodes out;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      SqlNode& node = nodes[i];
      if (node.kind == SqlNode::Kind::kToken) {
        if (node.token.kind == SqlTokenKind::kQuotedName) {
          node.token.text = LowerCase(node.token.text);
        } else if (node.token.kind == SqlTokenKind::kParameter) {
          // A repeated parameter name reuses its number: :A, :B, :A become $1, $2, $1.
          node = WordNode("$" + std::to_string(ParameterNumber(node.token.text)),
                          node.token.spaceBefore);
        } else if (node.token.kind == SqlTokenKind::kWord &&
                   kReservedNames.contains(UpperName(node)) && !out.empty() &&
                   (IsSymbolNode(out.back(), ",") || IsWordNode(out.back(), "SELECT") ||
                    IsSymbolNode(out.back(), "."))) {
          node.token.kind = SqlTokenKind::kQuotedName;
          node.token.text = LowerCase(node.token.text);
        } else if (IsWordNode(node, "COLLATE") && i + 1 < nodes.size()) {
          ++i;  // the engine's collation names mean nothing to the server
          continue;
        } else if (node.token.kind == SqlTokenKind::kNumber && !out.empty() &&
                   IsWordNode(out.back(), "WHERE") && EndsCondition(nodes, i + 1) &&
                   (node.token.text == "1" || node.token.text == "0")) {
          node = WordNode(node.token.text == "1" ? "TRUE" : "FALSE", node.token.spaceBefore);
        } else if (node.token.kind == SqlTokenKind::kWord && i + 1 < nodes.size() &&
                   IsGroup(nodes[i + 1]) && !(i > 0 && IsSymbolNode(nodes[i - 1], "."))) {
          // The COLLATE RTRIM that follows is still ahead of the loop, so it is checked here
          // before the COLLATE branch drops it.
          const bool textKey = i + 3 < nodes.size() && IsWordNode(nodes[i + 2], "COLLATE") &&
                               IsWordNode(nodes[i + 3], "RTRIM");
          if (Call(node, nodes[i + 1], textKey, out)) {
            // When Call has emitted the replacement, the argument group is skipped; when it
            // returns false, the possibly renamed name and its group are kept as they are.
            ++i;
            continue;
          }
        }
      }
      out.push_back(std::move(node));
    }
    nodes = std::move(out);
  }

  std::vector<std::string> parameters;

 private:
  // Numbers are 1-based, in order of first appearance, and names are compared upper-cased.
  int ParameterNumber(const std::string& name) {
    const std::string upper = UpperCase(name);
    auto found = std::find(parameters.begin(), parameters.end(), upper);
    if (found == parameters.end()) {
      parameters.push_back(upper);
      return static_cast<int>(parameters.size());
    }
    return static_cast<int>(found - parameters.begin()) + 1;
  }

  static void Emit(SqlNodes replaced, const SqlNode& name, SqlNodes& out) {
    // The replacement takes the spacing of the name it replaces.
    if (!replaced.empty()) replaced.front().token.spaceBefore = name.token.spaceBefore;
    for (SqlNode& part : replaced) out.push_back(std::move(part));
  }

  // Rewrites one call `name(group)` into `out`; false to keep it as it is.
  bool Call(SqlNode& name, SqlNode& group, bool textKey, SqlNodes& out) {
    const std::string upper = UpperName(name);
    const SqlNodes& inside = group.children;
    if (upper == "IFNULL") {
      name.token.text = "coalesce";
      return false;
    }
    // Recognises coalesce("col", -9.0e307) by its four tokens: quoted name, comma, minus and
    // number. It then asks isText_ whether that column of the first table read is text.
    if (upper == "COALESCE" && !textKey && !table_.empty() && inside.size() == 4 &&
        inside[0].token.kind == SqlTokenKind::kQuotedName && IsSymbolNode(inside[2], "-") &&
        inside[3].token.text == "9.0e307") {
      textKey = isText_(table_, inside[0].token.text);
    }
    if (upper == "COALESCE" && textKey) {
      // The stand-in for a null key of a text column must be text on the server.
      std::vector<SqlNodes> args = SplitAtSymbol(inside, ",");
      if (args.size() == 2) {
        SqlNode text;
        text.token.kind = SqlTokenKind::kString;
        text.token.text = "'-9e+307'";
        text.token.spaceBefore = true;
        // coalesce("col", -9.0e307) on a text column becomes coalesce("col", '-9e+307'), keeping
        // both arguments text.
        Emit(SqlPattern("coalesce(_1, _2)", {args[0], {text}}), name, out);
        return true;
      }
      return false;
    }
    if (upper == "INSTR") {
      name.token.text = "strpos";
      return false;
    }
    if (kSessionFunctions.contains(upper)) {
      name.token.text = "pg_temp." + LowerCase(name.token.text);
      return false;
    }
    if (upper == "STRFTIME") {
      name.token.text = "pg_temp.ads_strftime";
      return false;
    }
    // date('now', 'localtime') becomes to_char(LOCALTIMESTAMP, 'YYYY-MM-DD'), and datetime or time
    // take their own formats.
    if ((upper == "DATE" || upper == "DATETIME" || upper == "TIME") && IsNowLocal(inside)) {
      const char* format = upper == "DATE"       ? "'YYYY-MM-DD'"
                           : upper == "DATETIME" ? "'YYYY-MM-DD HH24:MI:SS'"
                                                 : "'HH24:MI:SS'";
      Emit(SqlPattern(std::string("to_char(LOCALTIMESTAMP, ") + format + ")", {}), name, out);
      return true;
    }
    // Only a one-argument date, datetime or time is replaced, for example date(x) becomes
    // pg_temp.ads_date(x); calls with modifiers stay as written.
    if ((upper == "DATE" || upper == "DATETIME" || upper == "TIME") && !inside.empty() &&
        SplitAtSymbol(inside, ",").size() == 1) {
      Emit(SqlPattern("pg_temp.ads_" + LowerCase(upper) + "(_1)", {inside}), name, out);
      return true;
    }
    if (upper == "CAST") return Cast(name, inside, out);
    return false;
  }

  bool Cast(const SqlNode& name, const SqlNodes& inside, SqlNodes& out) {
    // Searches from the last AS of this level, so everything before it is the value. Casts to any
    // type other than the four handled here stay as written.
    for (std::size_t i = inside.size(); i-- > 0;) {
      if (!IsWordNode(inside[i], "AS") || i + 1 >= inside.size()) continue;
      SqlNodes value(inside.begin(), inside.begin() + i);
      const std::string type = UpperName(inside[i + 1]);
      if (type == "INTEGER") {
        Emit(SqlPattern("pg_temp.ads_int(_1)", {value}), name, out);
      } else if (type == "REAL") {
        Emit(SqlPattern("CAST(_1 AS double precision)", {value}), name, out);
      } else if (type == "TEXT") {
        // Numbers read as text as the embedded engine writes them ("3000.0", "12").
        Emit(SqlPattern("pg_temp.ads_text(_1)", {value}), name, out);
      } else if (type == "BLOB") {
        Emit(SqlPattern("CAST(_1 AS bytea)", {value}), name, out);
      } else {
        return false;
      }
      return true;
    }
    return false;
  }

  const PgColumnIsText& isText_;
  std::string table_;  // the first table the statement reads, as written
};

// Quotes the plain names of an INSERT's column list.
void QuoteInsertColumns(SqlNodes& nodes) {
  // nodes[3] is the group that follows INSERT INTO name; only plain words inside it are changed,
  // so a statement with a qualified table name is left as it is.
  if (nodes.size() < 4 || !IsWordNode(nodes[0], "INSERT") || !IsGroup(nodes[3])) return;
  for (SqlNode& node : nodes[3].children) {
    if (node.kind == SqlNode::Kind::kToken && node.token.kind == SqlTokenKind::kWord) {
      node.token.kind = SqlTokenKind::kQuotedName;
      node.token.text = LowerCase(node.token.text);
    }
  }
}

}  // namespace

PgSql AdaptSqlForPg(const std::string& sql, const PgColumnIsText& isText) {
  std::vector<SqlToken> tokens = TokenizeSql(sql);
  PgSql result;
  // insertTable records the lower-cased target of a plain INSERT, and is cleared when the
  // statement already has a RETURNING clause.
  if (tokens.size() > 2 && IsWord(tokens[0], "INSERT") && IsWord(tokens[1], "INTO") &&
      (tokens[2].kind == SqlTokenKind::kWord || tokens[2].kind == SqlTokenKind::kQuotedName)) {
    result.insertTable = LowerCase(tokens[2].text);
    for (const SqlToken& token : tokens) {
      if (IsWord(token, "RETURNING")) result.insertTable.clear();
    }
  }
  std::string table;
  // Only a FROM followed directly by a name counts, so FROM ( ...) of a subquery is passed over.
  // The name is kept as written for the isText_ lookups.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (IsWord(tokens[i], "FROM") && (tokens[i + 1].kind == SqlTokenKind::kWord ||
                                      tokens[i + 1].kind == SqlTokenKind::kQuotedName)) {
      table = tokens[i + 1].text;
      break;
    }
  }
  SqlNodes nodes = BuildSqlTree(tokens, sql);
  PgAdapter adapter(isText, table);
  QuoteInsertColumns(nodes);
  adapter.Adapt(nodes);
  result.sql = EmitSql(nodes);
  while (!result.sql.empty() && result.sql.front() == ' ') result.sql.erase(result.sql.begin());
  // parameters[n-1] is the upper-cased name bound to $n.
  result.parameters = std::move(adapter.parameters);
  return result;
}

}  // namespace payslip::db
