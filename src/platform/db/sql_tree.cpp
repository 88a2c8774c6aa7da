/*
 * Turns a token list into a nested tree, lets other passes rewrite it, and writes it back as text.
 * BuildSqlTree keeps a stack of open parentheses and CASE blocks. Each token goes to the innermost
 * open node, and a node moves into its parent when its closer arrives. EmitSql walks the tree with
 * Writer, which rebuilds spacing from each token's spaceBefore flag and can rename the first part
 * of a dotted name. SqlPattern parses a pattern the same way and splices argument node lists in
 * place of the words _1, _2 and so on.
 */
#include "platform/db/sql_tree.h"

#include <cctype>

#include "platform/db/db_error.h"
#include "platform/db/names.h"

namespace payslip::db {
namespace {

// Characters that may continue an unquoted name. Any byte at or above 0x80 counts, so the bytes of
// a UTF-8 letter in a name stay joined to it.
bool IsNameChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// Text of one token as it is written back. A quoted name gets its double quotes back with each
// inner quote doubled, so a"b becomes "a""b". A parameter gets its colon back in upper case, so
// :emp and :EMP print alike.
std::string TokenText(const SqlToken& token) {
  switch (token.kind) {
    case SqlTokenKind::kQuotedName: {
      std::string text = "\"";
      for (char c : token.text) {
        if (c == '"') text += '"';
        text += c;
      }
      return text + "\"";
    }
    case SqlTokenKind::kParameter:
      return ":" + UpperCase(token.text);
    default:
      return token.text;
  }
}

// Builds the output text for one EmitSql call; Take moves the text out and leaves the Writer
// empty.
class Writer {
 public:
  explicit Writer(const std::map<std::string, std::string>* qualifiers) : qualifiers_(qualifiers) {}

  void Nodes(const SqlNodes& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const SqlNode& node = nodes[i];
      switch (node.kind) {
        case SqlNode::Kind::kGroup:
          // A group writes its opening parenthesis with the spacing of its own token and its
          // closing one with closeSpace.
          Append("(", node.token.spaceBefore);
          Nodes(node.children);
          Append(")", node.closeSpace);
          break;
        // A CASE block already holds its CASE and END tokens among its children, so it writes
        // nothing of its own.
        case SqlNode::Kind::kBlock:
          Nodes(node.children);
          break;
        case SqlNode::Kind::kToken: {
          // A token is a qualifier when a "." follows it, it is a word or quoted name, and no "."
          // comes before it. In A.B.C only A is looked up, by its upper-case name.
          bool qualifier = i + 1 < nodes.size() && IsSymbolNode(nodes[i + 1], ".") &&
                           IsNamePart(node) && (i == 0 || !IsSymbolNode(nodes[i - 1], "."));
          if (qualifier && qualifiers_ != nullptr) {
            auto it = qualifiers_->find(UpperName(node));
            if (it != qualifiers_->end()) {
              // The replacement keeps the spacing of the name it replaces.
              Append(it->second, node.token.spaceBefore);
              break;
            }
          }
          Append(TokenText(node.token), node.token.spaceBefore);
          break;
        }
      }
    }
  }

  std::string Take() { return std::move(out_); }

 private:
  void Append(const std::string& text, bool space) {
    if (text.empty()) return;
    if (!out_.empty() && out_.back() != ' ') {
      char last = out_.back();
      char first = text.front();
      bool runTogether = (IsNameChar(last) && IsNameChar(first)) || (last == '-' && first == '-') ||
                         (last == '/' && first == '*');
      if (space || runTogether) out_ += ' ';
    }
    out_ += text;
  }

  const std::map<std::string, std::string>* qualifiers_;
  std::string out_;
};

// Replaces each word made of an underscore and a digit (_N) with a copy of args[N-1], and recurses
// into groups and blocks. The first inserted node takes the placeholder's spacing. A placeholder
// beyond the given args makes at() throw std::out_of_range. Example: _1 with args {{x, +, 1}}
// becomes x + 1 in place.
void Substitute(SqlNodes& nodes, const std::vector<SqlNodes>& args) {
  SqlNodes result;
  for (SqlNode& node : nodes) {
    if (node.kind == SqlNode::Kind::kToken && node.token.kind == SqlTokenKind::kWord &&
        node.token.text.size() > 1 && node.token.text[0] == '_' &&
        std::isdigit(static_cast<unsigned char>(node.token.text[1]))) {
      std::size_t index = std::stoul(node.token.text.substr(1)) - 1;
      SqlNodes arg = args.at(index);
      if (!arg.empty()) arg.front().token.spaceBefore = node.token.spaceBefore;
      for (SqlNode& part : arg) result.push_back(std::move(part));
      continue;
    }
    if (node.kind != SqlNode::Kind::kToken) Substitute(node.children, args);
    result.push_back(std::move(node));
  }
  nodes = std::move(result);
}

SqlNode TokenNode(const SqlToken& token) {
  SqlNode node;
  node.token = token;
  return node;
}

}  // namespace

// The root is a kGroup that is never written out; only its children are returned. The operators
// vector runs in step with stack and holds one counter per open level.
SqlNodes BuildSqlTree(const std::vector<SqlToken>& tokens, const std::string& statement) {
  // The passes after this one walk nesting and operator chains recursively: text without
  // bounds would exhaust the stack. SQLite refuses expressions deeper than this anyway.
  constexpr std::size_t kMaxDepth = 1000;
  SqlNode root;
  root.kind = SqlNode::Kind::kGroup;
  std::vector<SqlNode> stack;
  stack.push_back(std::move(root));
  std::vector<std::size_t> operators{0};  // arithmetic operators at each open level
  for (const SqlToken& token : tokens) {
    // CASE opens a block that keeps its CASE token as its first child. "(" opens a group whose
    // token is the parenthesis itself.
    if (IsSymbol(token, "(") || IsWord(token, "CASE")) {
      SqlNode open;
      open.token = token;
      open.kind = IsWord(token, "CASE") ? SqlNode::Kind::kBlock : SqlNode::Kind::kGroup;
      if (open.kind == SqlNode::Kind::kBlock) open.children.push_back(TokenNode(token));
      // stack.size() includes the root and is checked before the push, so opening a level while
      // 1000 are already open throws.
      if (stack.size() > kMaxDepth) {
        throw DbError("SQL text nested more than 1000 levels deep", statement);
      }
      stack.push_back(std::move(open));
      operators.push_back(0);
      continue;
    }
    // The counter grows only at the current level, so more than 1000 of these operators at one
    // level throws, while the same number spread over separate groups does not.
    if (token.kind == SqlTokenKind::kSymbol &&
        (token.text == "+" || token.text == "-" || token.text == "*" || token.text == "/" ||
         token.text == "%" || token.text == "||") &&
        ++operators.back() > kMaxDepth) {
      throw DbError("SQL expression with more than 1000 operators", statement);
    }
    if (IsSymbol(token, ")")) {
      // A size below 2 means only the root is open, so this ")" has no "(". A ")" while a CASE is
      // innermost means that CASE never reached its END.
      if (stack.size() < 2) throw DbError("Unbalanced parentheses in SQL text", statement);
      if (stack.back().kind == SqlNode::Kind::kBlock) {
        throw DbError("CASE without END in SQL text", statement);
      }
      SqlNode done = std::move(stack.back());
      done.closeSpace = token.spaceBefore;
      stack.pop_back();
      operators.pop_back();
      stack.back().children.push_back(std::move(done));
      continue;
    }
    // END closes something only when a CASE block is innermost; anywhere else it stays an ordinary
    // word.
    if (IsWord(token, "END") && stack.back().kind == SqlNode::Kind::kBlock && stack.size() > 1) {
      SqlNode done = std::move(stack.back());
      stack.pop_back();
      operators.pop_back();
      done.children.push_back(TokenNode(token));
      stack.back().children.push_back(std::move(done));
      continue;
    }
    stack.back().children.push_back(TokenNode(token));
  }
  // Anything still open at the end is reported by the kind of the innermost open node.
  if (stack.size() > 1) {
    throw DbError(stack.back().kind == SqlNode::Kind::kBlock ? "CASE without END in SQL text"
                                                             : "Unbalanced parentheses in SQL text",
                  statement);
  }
  return std::move(stack.front().children);
}

std::string EmitSql(const SqlNodes& nodes, const std::map<std::string, std::string>* qualifiers) {
  Writer writer(qualifiers);
  writer.Nodes(nodes);
  return writer.Take();
}

// The pattern is parsed like a statement, so its parentheses and CASE blocks must balance. The
// pattern text is also the statement named in any error.
SqlNodes SqlPattern(std::string_view pattern, const std::vector<SqlNodes>& args) {
  std::string text(pattern);
  SqlNodes nodes = BuildSqlTree(TokenizeSql(text), text);
  Substitute(nodes, args);
  return nodes;
}

SqlNode WordNode(std::string text, bool spaceBefore) {
  SqlNode node;
  node.token.kind = SqlTokenKind::kWord;
  node.token.text = std::move(text);
  node.token.spaceBefore = spaceBefore;
  return node;
}

bool IsWordNode(const SqlNode& node, std::string_view word) {
  return node.kind == SqlNode::Kind::kToken && IsWord(node.token, word);
}

bool IsSymbolNode(const SqlNode& node, std::string_view symbol) {
  return node.kind == SqlNode::Kind::kToken && IsSymbol(node.token, symbol);
}

bool IsGroup(const SqlNode& node) { return node.kind == SqlNode::Kind::kGroup; }

bool IsNamePart(const SqlNode& node) {
  return node.kind == SqlNode::Kind::kToken &&
         (node.token.kind == SqlTokenKind::kWord || node.token.kind == SqlTokenKind::kQuotedName);
}

std::string UpperName(const SqlNode& node) { return UpperCase(node.token.text); }

// Starts with one empty part, so an empty input gives one empty part and each symbol adds one
// more. Example: "a,,b" gives three parts, the middle one empty. Only top-level nodes are checked,
// so symbols inside groups stay in their part.
std::vector<SqlNodes> SplitAtSymbol(const SqlNodes& nodes, std::string_view symbol) {
  std::vector<SqlNodes> parts(1);
  for (const SqlNode& node : nodes) {
    if (IsSymbolNode(node, symbol)) {
      parts.emplace_back();
    } else {
      parts.back().push_back(node);
    }
  }
  return parts;
}

}  // namespace payslip::db
