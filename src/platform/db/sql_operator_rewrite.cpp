/*
 * Rewrites the dialect's operators in a statement's node tree for SQLite: True and False become 1
 * and 0, LIKE is upper-cased, and a '+' with a text operand becomes '||'. OperatorRewriter works
 * bottom-up, finishing every group's children before its own level, then cuts each level into
 * segments at commas, comparisons and clause words. Within a segment a precedence-climbing parser
 * builds an Expr tree over node indexes, typing operands from literals, function names, CASE
 * results and the catalog through SqlNameScope, which must already hold the statement's tables.
 * Build then moves the nodes into their new order.
 */
#include <memory>
#include <set>

#include "platform/db/names.h"
#include "platform/db/sql_rewrite.h"

namespace payslip::db {
namespace {

// Words that cut a segment in IsBoundary and that Operand refuses as names, so an operand never
// runs across a clause or a logical operator.
const std::set<std::string> kClauseWords = {
    "SELECT",    "FROM",   "WHERE",    "GROUP",   "BY",     "ORDER",  "HAVING", "AND",    "OR",
    "NOT",       "AS",     "ON",       "JOIN",    "INNER",  "OUTER",  "FULL",   "CROSS",  "NATURAL",
    "UNION",     "ALL",    "DISTINCT", "TOP",     "SET",    "VALUES", "INTO",   "INSERT", "UPDATE",
    "DELETE",    "WHEN",   "THEN",     "ELSE",    "END",    "CASE",   "LIKE",   "IS",     "IN",
    "BETWEEN",   "EXISTS", "ASC",      "DESC",    "ESCAPE", "LIMIT",  "OFFSET", "USING",  "EXCEPT",
    "INTERSECT", "LEFT",   "RIGHT",    "COLLATE", "GLOB",   "MATCH",  "REGEXP"};

// Symbols that end an operand: list separators and comparisons.
const std::set<std::string> kBoundarySymbols = {",", ";",  "=",  "==", "<",
                                                ">", "<=", ">=", "<>", "!="};

// Functions whose result is text; CAST is typed by its target.
const std::set<std::string> kTextFunctions = {
    "SUBSTR",    "TRIM",   "LTRIM",  "RTRIM", "UPPER", "LOWER",        "REPLACE",
    "CHAR",      "PRINTF", "FORMAT", "DATE",  "TIME",  "DATETIME",     "STRFTIME",
    "ADS_RIGHT", "SPACE",  "REPEAT", "QUOTE", "HEX",   "GROUP_CONCAT", "TYPEOF"};
// Functions whose result takes the type of their first typed argument.
const std::set<std::string> kFirstArgumentFunctions = {"IFNULL", "COALESCE", "NULLIF", "MIN",
                                                       "MAX"};

// kUnknown covers parameters, NULL, non-text columns and anything unparsed; only kText turns a '+'
// into a concatenation.
enum class ValueType { kUnknown, kNumber, kText };

// A leaf spans the half-open node range [begin, end); a binary node also names its operator's
// index and owns both operands. All indexes refer to the segment that was parsed, so Build must be
// given that same segment.
struct Expr {
  std::size_t begin = 0;  // node range of an operand in the segment
  std::size_t end = 0;
  std::size_t op = 0;  // operator node of a binary expression
  std::unique_ptr<Expr> lhs, rhs;
  bool concat = false;
  ValueType type = ValueType::kUnknown;
  bool Binary() const { return lhs != nullptr; }
};

// Binding strength for Parse, where 0 ends an operand chain; '||' ranks above '*', so in 'A + B *
// C' the '*' (2) groups before the '+' (1).
int Precedence(const SqlNode& node) {
  if (node.kind != SqlNode::Kind::kToken || node.token.kind != SqlTokenKind::kSymbol) return 0;
  const std::string& s = node.token.text;
  if (s == "+" || s == "-") return 1;
  if (s == "*" || s == "/" || s == "%") return 2;
  if (s == "||") return 3;
  return 0;
}

// Groups and blocks are never boundaries, so their contents stay inside one operand.
bool IsBoundary(const SqlNodes& nodes, std::size_t i) {
  const SqlNode& node = nodes[i];
  if (node.kind != SqlNode::Kind::kToken) return false;
  if (node.token.kind == SqlTokenKind::kSymbol) return kBoundarySymbols.contains(node.token.text);
  if (!IsClauseWord(node)) return false;
  // LEFT( and RIGHT( left after the call rewrite are still functions.
  bool joinSide = IsWordNode(node, "LEFT") || IsWordNode(node, "RIGHT");
  return !(joinSide && i + 1 < nodes.size() && IsGroup(nodes[i + 1]));
}

class OperatorRewriter {
 public:
  explicit OperatorRewriter(const SqlNameScope& scope) : scope_(scope) {}

  // Children go first, so the contents that TypeOf reads at this level are already rewritten.
  void Rewrite(SqlNodes& nodes) {
    for (SqlNode& node : nodes) {
      if (node.kind != SqlNode::Kind::kToken) Rewrite(node.children);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) RewriteWord(nodes, i);
    SqlNodes result;
    std::size_t start = 0;
    // The loop runs one past the end so the segment after the last boundary is flushed too; each
    // boundary node moves to the result unchanged, between its two segments.
    for (std::size_t i = 0; i <= nodes.size(); ++i) {
      if (i < nodes.size() && !IsBoundary(nodes, i)) continue;
      SqlNodes segment(std::make_move_iterator(nodes.begin() + start),
                       std::make_move_iterator(nodes.begin() + i));
      for (SqlNode& node : Concatenate(std::move(segment))) result.push_back(std::move(node));
      if (i < nodes.size()) result.push_back(std::move(nodes[i]));
      start = i + 1;
    }
    nodes = std::move(result);
  }

  // Type of a run of nodes read as one expression.
  ValueType TypeOf(const SqlNodes& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (IsBoundary(nodes, i)) return ValueType::kUnknown;
    }
    std::size_t pos = 0;
    std::unique_ptr<Expr> expr = Parse(nodes, pos, 1);
    return expr ? expr->type : ValueType::kUnknown;
  }

 private:
  // Qualified ('T.TRUE') or called ('LIKE(...)') words stay as they are; a standalone TRUE becomes
  // the number token 1, which Operand then types as a number.
  static void RewriteWord(SqlNodes& nodes, std::size_t i) {
    SqlNode& node = nodes[i];
    if (node.kind != SqlNode::Kind::kToken || node.token.kind != SqlTokenKind::kWord) return;
    bool dotted = (i > 0 && IsSymbolNode(nodes[i - 1], ".")) ||
                  (i + 1 < nodes.size() && IsSymbolNode(nodes[i + 1], "."));
    bool call = i + 1 < nodes.size() && IsGroup(nodes[i + 1]);
    if (dotted || call) return;
    if (IsWord(node.token, "TRUE")) {
      node.token.kind = SqlTokenKind::kNumber;
      node.token.text = "1";
    } else if (IsWord(node.token, "FALSE")) {
      node.token.kind = SqlTokenKind::kNumber;
      node.token.text = "0";
    } else if (IsWord(node.token, "LIKE")) {
      node.token.text = "LIKE";
    }
  }

  // Only the expression parsed from the segment's first node is rebuilt; nodes Parse did not
  // consume follow in order. For '1 + 2' no operand is text, HasConcat is false and the segment
  // comes back as it was.
  SqlNodes Concatenate(SqlNodes segment) {
    bool plus = false;
    for (const SqlNode& node : segment) plus = plus || IsSymbolNode(node, "+");
    if (!plus) return segment;
    std::size_t pos = 0;
    std::unique_ptr<Expr> expr = Parse(segment, pos, 1);
    if (!expr || !HasConcat(*expr)) return segment;
    SqlNodes result = Build(segment, *expr);
    for (std::size_t i = pos; i < segment.size(); ++i) result.push_back(std::move(segment[i]));
    return result;
  }

  static bool HasConcat(const Expr& expr) {
    return expr.concat || (expr.Binary() && (HasConcat(*expr.lhs) || HasConcat(*expr.rhs)));
  }

  // Each right operand is parsed with a minimum one above its operator, so equal ranks group to
  // the left: 'A - B + C' is '(A - B) + C'. When no right operand follows, pos returns to the
  // operator and the caller keeps it as trailing text.
  std::unique_ptr<Expr> Parse(const SqlNodes& nodes, std::size_t& pos, int minPrecedence) {
    std::unique_ptr<Expr> lhs = Operand(nodes, pos);
    if (!lhs) return nullptr;
    while (pos < nodes.size()) {
      int precedence = Precedence(nodes[pos]);
      if (precedence == 0 || precedence < minPrecedence) break;
      std::size_t op = pos++;
      std::unique_ptr<Expr> rhs = Parse(nodes, pos, precedence + 1);
      if (!rhs) {
        pos = op;
        break;
      }
      auto binary = std::make_unique<Expr>();
      binary->op = op;
      binary->begin = lhs->begin;
      binary->end = rhs->end;
      const std::string& symbol = nodes[op].token.text;
      // A side must be known text: NAME + 1 with NAME a text column concatenates, while a
      // parameter plus a number stays numeric.
      if (symbol == "+") {
        binary->concat = lhs->type == ValueType::kText || rhs->type == ValueType::kText;
        binary->type = binary->concat ? ValueType::kText : ValueType::kNumber;
      } else {
        binary->type = symbol == "||" ? ValueType::kText : ValueType::kNumber;
      }
      binary->lhs = std::move(lhs);
      binary->rhs = std::move(rhs);
      lhs = std::move(binary);
    }
    return lhs;
  }

  // Returns null with pos unchanged when no operand starts here. A leading '-' forces a number, a
  // leading '+' keeps the inner type, and either sign is included in the range.
  std::unique_ptr<Expr> Operand(const SqlNodes& nodes, std::size_t& pos) {
    if (pos >= nodes.size()) return nullptr;
    std::size_t begin = pos;
    if (IsSymbolNode(nodes[pos], "-") || IsSymbolNode(nodes[pos], "+")) {
      bool minus = IsSymbolNode(nodes[pos], "-");
      ++pos;
      std::unique_ptr<Expr> inner = Operand(nodes, pos);
      if (!inner) {
        pos = begin;
        return nullptr;
      }
      inner->begin = begin;
      if (minus) inner->type = ValueType::kNumber;
      return inner;
    }
    auto expr = std::make_unique<Expr>();
    expr->begin = begin;
    const SqlNode& node = nodes[pos];
    // A group holding a boundary, such as a subquery or a value list, reads as unknown.
    if (node.kind == SqlNode::Kind::kGroup) {
      expr->type = TypeOf(node.children);
      ++pos;
    } else if (node.kind == SqlNode::Kind::kBlock) {
      expr->type = CaseType(node.children);
      ++pos;
    } else if (node.token.kind == SqlTokenKind::kString) {
      expr->type = ValueType::kText;
      ++pos;
    } else if (node.token.kind == SqlTokenKind::kNumber) {
      expr->type = ValueType::kNumber;
      ++pos;
    } else if (node.token.kind == SqlTokenKind::kParameter) {
      ++pos;
    } else if (IsNamePart(node) && !IsClauseWord(node)) {
      // Only a word followed directly by a group is a call; a quoted name before a group is typed
      // as a plain name.
      if (pos + 1 < nodes.size() && IsGroup(nodes[pos + 1]) &&
          node.token.kind == SqlTokenKind::kWord) {
        expr->type = CallType(UpperName(node), nodes[pos + 1].children);
        pos += 2;
      } else {
        expr->type = NameType(nodes, pos);
      }
    } else {
      return nullptr;
    }
    expr->end = pos;
    return expr;
  }

  // A dotted name: qualifier parts, then the column (or "*").
  ValueType NameType(const SqlNodes& nodes, std::size_t& pos) {
    // The second-to-last part is the qualifier, so 'S.T.COL' checks table T.
    std::vector<std::string> parts{UpperName(nodes[pos++])};
    while (pos + 1 < nodes.size() && IsSymbolNode(nodes[pos], ".") &&
           (IsNamePart(nodes[pos + 1]) || IsSymbolNode(nodes[pos + 1], "*"))) {
      parts.push_back(IsNamePart(nodes[pos + 1]) ? UpperName(nodes[pos + 1]) : "*");
      pos += 2;
    }
    if (parts.size() == 1 && parts[0] == "NULL") return ValueType::kUnknown;
    std::string qualifier = parts.size() > 1 ? parts[parts.size() - 2] : "";
    return scope_.IsTextColumn(qualifier, parts.back()) ? ValueType::kText : ValueType::kUnknown;
  }

  // CAST is text only when the word after AS is TEXT. For the first-argument functions the first
  // argument of known type decides; IIF takes its true result, then its false result. Any other
  // function counts as numeric.
  ValueType CallType(const std::string& name, const SqlNodes& inside) {
    if (name == "CAST") {
      for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
        if (IsWordNode(inside[i], "AS")) {
          return IsWordNode(inside[i + 1], "TEXT") ? ValueType::kText : ValueType::kNumber;
        }
      }
      return ValueType::kUnknown;
    }
    if (kTextFunctions.contains(name)) return ValueType::kText;
    std::vector<SqlNodes> args = SplitAtSymbol(inside, ",");
    if (kFirstArgumentFunctions.contains(name)) {
      for (const SqlNodes& arg : args) {
        ValueType type = TypeOf(arg);
        if (type != ValueType::kUnknown) return type;
      }
      return ValueType::kUnknown;
    }
    if (name == "IIF" && args.size() == 3) {
      ValueType type = TypeOf(args[1]);
      return type != ValueType::kUnknown ? type : TypeOf(args[2]);
    }
    return ValueType::kNumber;
  }

  // CASE is text when one of its results is.
  ValueType CaseType(const SqlNodes& children) {
    // Each THEN or ELSE result runs to the next WHEN, ELSE or END; with no text result, any
    // numeric one makes the CASE numeric.
    ValueType type = ValueType::kUnknown;
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (!IsWordNode(children[i], "THEN") && !IsWordNode(children[i], "ELSE")) continue;
      std::size_t end = i + 1;
      while (end < children.size() && !IsWordNode(children[end], "WHEN") &&
             !IsWordNode(children[end], "ELSE") && !IsWordNode(children[end], "END")) {
        ++end;
      }
      ValueType result = TypeOf(SqlNodes(children.begin() + i + 1, children.begin() + end));
      if (result == ValueType::kText) return result;
      if (result == ValueType::kNumber) type = result;
    }
    return type;
  }

  // SQLite's "||" binds tighter than "*" and "+": an operand that mixes the two kinds of
  // operator gets its own parentheses.
  static SqlNodes Build(SqlNodes& segment, const Expr& expr) {
    // A concatenating '+' is rewritten as '||' and given a space before it and before its right
    // operand.
    if (!expr.Binary()) {
      return SqlNodes(std::make_move_iterator(segment.begin() + expr.begin),
                      std::make_move_iterator(segment.begin() + expr.end));
    }
    SqlNodes result = Operand(segment, expr, *expr.lhs);
    SqlNode op = std::move(segment[expr.op]);
    if (expr.concat) {
      op.token.text = "||";
      op.token.spaceBefore = true;
    }
    result.push_back(std::move(op));
    SqlNodes right = Operand(segment, expr, *expr.rhs);
    if (expr.concat && !right.empty()) right.front().token.spaceBefore = true;
    for (SqlNode& node : right) result.push_back(std::move(node));
    return result;
  }

  // A binary child is wrapped in a new group when exactly one of child and parent concatenates.
  // For "'a' + B * 2" the parent concatenates and 'B * 2' does not, giving "'a' || (B * 2)";
  // SQLite would otherwise read "('a' || B) * 2".
  static SqlNodes Operand(SqlNodes& segment, const Expr& parent, const Expr& child) {
    SqlNodes nodes = Build(segment, child);
    bool mixed = child.Binary() && (child.concat || IsConcatOperator(segment, child)) !=
                                       (parent.concat || IsConcatOperator(segment, parent));
    if (!mixed || nodes.empty()) return nodes;
    SqlNode group;
    group.kind = SqlNode::Kind::kGroup;
    group.token.kind = SqlTokenKind::kSymbol;
    group.token.text = "(";
    group.token.spaceBefore = nodes.front().token.spaceBefore;
    nodes.front().token.spaceBefore = false;
    group.children = std::move(nodes);
    return {std::move(group)};
  }

  static bool IsConcatOperator(const SqlNodes& segment, const Expr& expr) {
    return expr.Binary() && segment[expr.op].kind == SqlNode::Kind::kToken &&
           segment[expr.op].token.text == "||";
  }

  const SqlNameScope& scope_;
};

}  // namespace

// Tables are kept once each in order of first appearance; an alias equal to its table is not
// stored, and a repeated alias points at the table given last.
void SqlNameScope::AddTable(const std::string& table, const std::string& alias) {
  bool known = false;
  for (const std::string& t : tables_) known = known || t == table;
  if (!known) tables_.push_back(table);
  if (!alias.empty() && alias != table) aliases_[alias] = table;
}

// Without a qualifier a column is text if any table of the statement says so. A qualifier is
// upper-cased and looked up as an alias first, otherwise taken as the table name itself.
bool SqlNameScope::IsTextColumn(std::string_view qualifier, std::string_view column) const {
  if (qualifier.empty()) {
    for (const std::string& table : tables_) {
      if (catalog_.IsTextColumn(table, column)) return true;
    }
    return false;
  }
  std::string key = UpperCase(qualifier);
  auto it = aliases_.find(key);
  std::string table = it != aliases_.end() ? it->second : key;
  return catalog_.IsTextColumn(table, column);
}

bool IsClauseWord(const SqlNode& node) {
  return node.kind == SqlNode::Kind::kToken && node.token.kind == SqlTokenKind::kWord &&
         kClauseWords.contains(UpperName(node));
}

void RewriteOperators(SqlNodes& nodes, const SqlNameScope& scope) {
  OperatorRewriter(scope).Rewrite(nodes);
}

}  // namespace payslip::db
