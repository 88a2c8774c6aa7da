#include <optional>
#include <set>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/sql_rewrite.h"

namespace payslip::db {
namespace {

const std::set<std::string> kTextTypes = {
    "SQL_CHAR",         "SQL_VARCHAR", "SQL_LONGVARCHAR", "SQL_WCHAR", "SQL_WVARCHAR",
    "SQL_WLONGVARCHAR", "SQL_CICHAR",  "SQL_MEMO",        "CHAR",      "VARCHAR",
    "CICHAR",           "NCHAR",       "NVARCHAR",        "MEMO",      "TEXT"};
const std::set<std::string> kIntegerTypes = {
    "SQL_INTEGER", "SQL_SMALLINT", "SQL_TINYINT", "SQL_BIGINT", "SQL_BIT", "INTEGER",
    "INT",         "SMALLINT",     "SHORTINT",    "LOGICAL",    "AUTOINC"};
const std::set<std::string> kRealTypes = {
    "SQL_NUMERIC", "SQL_DECIMAL", "SQL_DOUBLE", "SQL_FLOAT", "SQL_REAL", "SQL_MONEY", "NUMERIC",
    "DECIMAL",     "DOUBLE",      "FLOAT",      "REAL",      "MONEY",    "CURDOUBLE"};

class CallRewriter {
 public:
  explicit CallRewriter(const std::string& statement) : statement_(statement) {}

  void Rewrite(SqlNodes& nodes) {
    for (SqlNode& node : nodes) {
      if (node.kind != SqlNode::Kind::kToken) Rewrite(node.children);
    }
    SqlNodes result;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      bool call = nodes[i].kind == SqlNode::Kind::kToken &&
                  nodes[i].token.kind == SqlTokenKind::kWord && i + 1 < nodes.size() &&
                  IsGroup(nodes[i + 1]) && !(i > 0 && IsSymbolNode(nodes[i - 1], "."));
      if (call) {
        if (std::optional<SqlNodes> replaced = Call(UpperName(nodes[i]), nodes[i + 1].children)) {
          if (!replaced->empty()) replaced->front().token.spaceBefore = nodes[i].token.spaceBefore;
          for (SqlNode& part : *replaced) result.push_back(std::move(part));
          ++i;
          continue;
        }
      }
      result.push_back(std::move(nodes[i]));
    }
    nodes = std::move(result);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw DbError(what, statement_); }

  static std::vector<SqlNodes> Arguments(const SqlNodes& inside) {
    if (inside.empty()) return {};
    return SplitAtSymbol(inside, ",");
  }

  // Splits the inside of a call at the first top-level word `word`.
  static std::optional<std::pair<SqlNodes, SqlNodes>> SplitAtWord(const SqlNodes& inside,
                                                                  std::string_view word) {
    for (std::size_t i = 0; i < inside.size(); ++i) {
      if (IsWordNode(inside[i], word)) {
        return std::make_pair(SqlNodes(inside.begin(), inside.begin() + i),
                              SqlNodes(inside.begin() + i + 1, inside.end()));
      }
    }
    return std::nullopt;
  }

  // Renames the function and keeps its arguments.
  static SqlNodes Renamed(const char* name, const SqlNodes& inside) {
    SqlNode group;
    group.kind = SqlNode::Kind::kGroup;
    group.token.kind = SqlTokenKind::kSymbol;
    group.token.text = "(";
    group.children = inside;
    return {WordNode(name, false), std::move(group)};
  }

  std::optional<SqlNodes> Call(const std::string& name, const SqlNodes& inside) {
    std::vector<SqlNodes> args = Arguments(inside);
    if (name == "CAST") {
      for (std::size_t i = inside.size(); i-- > 0;) {
        if (IsWordNode(inside[i], "AS")) {
          return Cast(SqlNodes(inside.begin(), inside.begin() + i),
                      SqlNodes(inside.begin() + i + 1, inside.end()));
        }
      }
      return std::nullopt;
    }
    if (name == "CONVERT" && args.size() == 2) return Cast(args[0], args[1]);
    if (name == "EXTRACT") {
      if (inside.size() < 3 || !IsNamePart(inside[0]) || !IsWordNode(inside[1], "FROM")) {
        Fail("EXTRACT needs the form EXTRACT(part FROM date)");
      }
      return Extract(UpperName(inside[0]), SqlNodes(inside.begin() + 2, inside.end()));
    }
    if (args.size() == 1) {
      if (name == "YEAR" || name == "MONTH" || name == "HOUR" || name == "MINUTE" ||
          name == "SECOND") {
        return Extract(name, args[0]);
      }
      if (name == "DAYOFMONTH" || name == "DAY") return Extract("DAY", args[0]);
    }
    if (name == "ISNULL" && args.size() == 2) return Renamed("IFNULL", inside);
    if (name == "UCASE") return Renamed("upper", inside);
    if (name == "LCASE") return Renamed("lower", inside);
    if (name == "CHAR_LENGTH" || name == "CHARACTER_LENGTH" || name == "LEN") {
      return Renamed("length", inside);
    }
    if (name == "SUBSTRING") {
      if (args.size() >= 2) return Renamed("substr", inside);
      if (auto from = SplitAtWord(inside, "FROM")) {
        if (auto count = SplitAtWord(from->second, "FOR")) {
          return SqlPattern("substr(_1, _2, _3)", {from->first, count->first, count->second});
        }
        return SqlPattern("substr(_1, _2)", {from->first, from->second});
      }
      return std::nullopt;
    }
    if (name == "LEFT" && args.size() == 2) return SqlPattern("substr(_1, 1, _2)", args);
    if (name == "RIGHT" && args.size() == 2) return Renamed("ads_right", inside);
    if (name == "CONCAT" && !args.empty()) {
      std::string pattern = "(_1";
      for (std::size_t i = 2; i <= args.size(); ++i) pattern += " || _" + std::to_string(i);
      return SqlPattern(pattern + ")", args);
    }
    if (name == "POSITION") {
      if (auto parts = SplitAtWord(inside, "IN")) {
        return SqlPattern("instr(_2, _1)", {parts->first, parts->second});
      }
      return std::nullopt;
    }
    if (name == "LOCATE" && args.size() == 2) return SqlPattern("instr(_2, _1)", args);
    if (name == "LOCATE" && args.size() == 3) return Renamed("ads_locate", inside);
    if (args.empty()) {
      if (name == "CURDATE" || name == "CURRENT_DATE" || name == "TODAY") {
        return SqlPattern("date('now', 'localtime')", {});
      }
      if (name == "NOW" || name == "CURRENT_TIMESTAMP") {
        return SqlPattern("datetime('now', 'localtime')", {});
      }
      if (name == "CURTIME" || name == "CURRENT_TIME") {
        return SqlPattern("time('now', 'localtime')", {});
      }
    }
    return std::nullopt;
  }

  std::optional<SqlNodes> Cast(const SqlNodes& value, const SqlNodes& type) {
    if (type.empty() || type[0].kind != SqlNode::Kind::kToken ||
        type[0].token.kind != SqlTokenKind::kWord) {
      return std::nullopt;
    }
    std::string name = UpperName(type[0]);
    if (kTextTypes.contains(name)) {
      // A width cuts the text, as a fixed-width character value would be.
      if (type.size() > 1 && IsGroup(type[1]) && type[1].children.size() == 1 &&
          type[1].children[0].token.kind == SqlTokenKind::kNumber) {
        return SqlPattern("substr(CAST(_1 AS TEXT), 1, _2)", {value, type[1].children});
      }
      return SqlPattern("CAST(_1 AS TEXT)", {value});
    }
    if (kIntegerTypes.contains(name)) return SqlPattern("CAST(_1 AS INTEGER)", {value});
    if (kRealTypes.contains(name)) return SqlPattern("CAST(_1 AS REAL)", {value});
    if (name == "SQL_DATE" || name == "DATE") return SqlPattern("date(_1)", {value});
    if (name == "SQL_TIME" || name == "TIME") return SqlPattern("time(_1)", {value});
    if (name == "SQL_TIMESTAMP" || name == "TIMESTAMP" || name == "MODTIME") {
      return SqlPattern("datetime(_1)", {value});
    }
    if (name == "SQL_BINARY" || name == "SQL_VARBINARY" || name == "SQL_LONGVARBINARY" ||
        name == "BLOB" || name == "BINARY") {
      return SqlPattern("CAST(_1 AS BLOB)", {value});
    }
    if (name.starts_with("SQL_")) Fail("Unknown type " + type[0].token.text + " in CAST");
    return std::nullopt;
  }

  // Dates are "YYYY-MM-DD" text (timestamps "YYYY-MM-DD HH:MM:SS", times "HH:MM:SS").
  SqlNodes Extract(const std::string& part, const SqlNodes& value) {
    if (part == "YEAR") return SqlPattern("CAST(substr(_1, 1, 4) AS INTEGER)", {value});
    if (part == "MONTH") return SqlPattern("CAST(substr(_1, 6, 2) AS INTEGER)", {value});
    if (part == "DAY") return SqlPattern("CAST(substr(_1, 9, 2) AS INTEGER)", {value});
    if (part == "HOUR") return SqlPattern("CAST(strftime('%H', _1) AS INTEGER)", {value});
    if (part == "MINUTE") return SqlPattern("CAST(strftime('%M', _1) AS INTEGER)", {value});
    if (part == "SECOND") return SqlPattern("CAST(strftime('%S', _1) AS INTEGER)", {value});
    Fail("EXTRACT of " + part + " is not supported");
  }

  const std::string& statement_;
};

}  // namespace

void RewriteCalls(SqlNodes& nodes, const std::string& statement) {
  CallRewriter(statement).Rewrite(nodes);
}

}  // namespace payslip::db
