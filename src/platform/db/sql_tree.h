#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sql_tokenizer.h"

namespace payslip::db {

// A statement as a tree: parentheses and CASE ... END runs nest, everything else
// stays a flat run of tokens. The translator rewrites the tree and writes it back out.
struct SqlNode {
  enum class Kind {
    kToken,  // one token
    kGroup,  // "(" children ")"; token is the opening parenthesis (for its spacing)
    kBlock,  // CASE ... END; children start with CASE and end with END
  };
  Kind kind = Kind::kToken;
  SqlToken token;
  std::vector<SqlNode> children;
  bool tableRef = false;    // a table name in a FROM, JOIN, INTO or UPDATE position
  bool alias = false;       // the alias that follows a table name
  bool closeSpace = false;  // kGroup: blanks before the closing parenthesis
};

using SqlNodes = std::vector<SqlNode>;

// Builds the tree of one statement. Throws DbError (naming `statement`) for unbalanced
// parentheses or a CASE without END.
SqlNodes BuildSqlTree(const std::vector<SqlToken>& tokens, const std::string& statement);

// Writes the nodes back as text: tokens separated by one blank where the source had
// blanks (or where two names would otherwise run together), parameters as ":NAME" in
// upper case, quoted names in double quotes. `qualifiers` renames qualifiers (upper-case
// key) of dotted names.
std::string EmitSql(const SqlNodes& nodes,
                    const std::map<std::string, std::string>* qualifiers = nullptr);

// Nodes made from a pattern in which the words _1, _2 ... stand for `args`:
// SqlPattern("CAST(substr(_1, 1, 4) AS INTEGER)", {expression}).
SqlNodes SqlPattern(std::string_view pattern, const std::vector<SqlNodes>& args);

// A single word node.
SqlNode WordNode(std::string text, bool spaceBefore);

bool IsWordNode(const SqlNode& node, std::string_view word);
bool IsSymbolNode(const SqlNode& node, std::string_view symbol);
bool IsGroup(const SqlNode& node);
// True for a word or quoted name (a part of a dotted name).
bool IsNamePart(const SqlNode& node);
// The name of a word or quoted name node, upper case.
std::string UpperName(const SqlNode& node);

// Splits nodes at the given top-level symbol ("," or ";"); empty parts are kept.
std::vector<SqlNodes> SplitAtSymbol(const SqlNodes& nodes, std::string_view symbol);

}  // namespace payslip::db
