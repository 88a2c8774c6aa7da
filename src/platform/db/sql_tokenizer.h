#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace payslip::db {

enum class SqlTokenKind {
  kWord,        // name or keyword, unquoted: SELECT, P_htrx, SQL_CHAR
  kQuotedName,  // "CYCLE" or [FIELD NAME]; text holds the name without its quotes
  kString,      // 'text'; text holds the literal as written, quotes included
  kNumber,      // 12, 3.5, 1e-3
  kParameter,   // :NAME; text holds the name without the colon
  kSymbol,      // ( ) , ; . * + - / % = <> != <= >= < > || and any other single character
};

struct SqlToken {
  SqlTokenKind kind = SqlTokenKind::kSymbol;
  std::string text;
  bool spaceBefore = false;  // blanks, line breaks or a comment separate it from the token before
  std::size_t offset = 0;    // position in the statement text
};

// Splits a statement of the module's dialect into tokens. Comments ("--" to the end
// of the line, "/* */") count as blanks. A doubled colon stands for a literal colon
// (symbol ":"), as the client's parameter scan reads it. Throws DbError for an
// unterminated string, quoted name or comment.
std::vector<SqlToken> TokenizeSql(std::string_view text);

// True when the token is the unquoted word `word`, in any case.
bool IsWord(const SqlToken& token, std::string_view word);
// True when the token is the symbol `symbol`.
bool IsSymbol(const SqlToken& token, std::string_view symbol);

}  // namespace payslip::db
