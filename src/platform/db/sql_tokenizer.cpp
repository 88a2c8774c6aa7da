/*
 * Splits SQL text into word, quoted-name, string, number, parameter and symbol tokens in one
 * left-to-right pass, recording each token's start offset and whether blanks or comments came
 * before it. Whitespace and comments yield no tokens. An unterminated string, quoted name or block
 * comment throws DbError with a 1-based position and the full text.
 */
#include "platform/db/sql_tokenizer.h"

#include <cctype>

#include "platform/db/db_error.h"
#include "platform/db/names.h"

namespace payslip::db {
namespace {

// Bytes of 0x80 and above count as name characters, so each byte of a UTF-8 letter stays inside
// the word.
bool IsNameStart(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) || c == '_' || u >= 0x80;
}

bool IsNameChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::vector<SqlToken> Run() {
    std::vector<SqlToken> tokens;
    // Set by blanks and by both comment forms, stored on the next token, then cleared; a comment
    // between two tokens thus counts as a space.
    bool space = false;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        space = true;
        ++pos_;
      } else if (StartsWith("--")) {
        space = true;
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (StartsWith("/*")) {
        space = true;
        std::size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) Fail("Unterminated comment", pos_);
        pos_ = end + 2;
      } else {
        SqlToken token = Next();
        token.spaceBefore = space;
        space = false;
        tokens.push_back(std::move(token));
      }
    }
    return tokens;
  }

 private:
  bool StartsWith(std::string_view prefix) const {
    return text_.substr(pos_, prefix.size()) == prefix;
  }

  // Positions are reported 1-based: a fault at index 0 reads "position 1".
  [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
    throw DbError(what + " in SQL text at position " + std::to_string(at + 1), std::string(text_));
  }

  SqlToken Make(SqlTokenKind kind, std::size_t start, std::string text) const {
    SqlToken token;
    token.kind = kind;
    token.text = std::move(text);
    token.offset = start;
    return token;
  }

  SqlToken Next() {
    std::size_t start = pos_;
    char c = text_[pos_];
    if (c == '\'') return String(start);
    if (c == '"') return Quoted(start, '"', "Unterminated quoted name");
    if (c == '[') return Quoted(start, ']', "Unterminated bracketed name");
    if (IsNameStart(c)) {
      while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
      return Make(SqlTokenKind::kWord, start, std::string(text_.substr(start, pos_ - start)));
    }
    // A '.' starts a number only before a digit, so '.5' is a number while 'T.COL' keeps '.' as a
    // symbol.
    if (IsDigit(c) || (c == '.' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
      return Number(start);
    }
    if (c == ':') return Colon(start);
    // Pairs are tried before single symbols so '<>' is one token, not '<' then '>'.
    static constexpr std::string_view kPairs[] = {"<>", "<=", ">=", "!=", "==", "||"};
    for (std::string_view pair : kPairs) {
      if (StartsWith(pair)) {
        pos_ += 2;
        return Make(SqlTokenKind::kSymbol, start, std::string(pair));
      }
    }
    ++pos_;
    return Make(SqlTokenKind::kSymbol, start, std::string(1, c));
  }

  // The token text is copied verbatim, quotes included; a doubled quote inside does not end the
  // string.
  SqlToken String(std::size_t start) {
    ++pos_;
    while (true) {
      if (pos_ >= text_.size()) Fail("Unterminated string", start);
      if (text_[pos_] == '\'') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      ++pos_;
    }
    return Make(SqlTokenKind::kString, start, std::string(text_.substr(start, pos_ - start)));
  }

  // Delimiters are dropped and a doubled closer becomes one: "A""B" gives A"B and [X]]Y] gives
  // X]Y.
  SqlToken Quoted(std::size_t start, char close, const char* fault) {
    ++pos_;
    std::string name;
    while (true) {
      if (pos_ >= text_.size()) Fail(fault, start);
      char c = text_[pos_];
      if (c == close) {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == close) {
          name += close;
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      name += c;
      ++pos_;
    }
    return Make(SqlTokenKind::kQuotedName, start, std::move(name));
  }

  SqlToken Number(std::size_t start) {
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    }
    // An exponent is taken only when digits follow: '1e5' is one number, while in '1e' the number
    // ends at '1' and 'e' starts a word.
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      std::size_t mark = pos_ + 1;
      if (mark < text_.size() && (text_[mark] == '+' || text_[mark] == '-')) ++mark;
      if (mark < text_.size() && IsDigit(text_[mark])) {
        pos_ = mark;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
      }
    }
    return Make(SqlTokenKind::kNumber, start, std::string(text_.substr(start, pos_ - start)));
  }

  // ':NAME' yields a parameter whose text is the name without the colon; '::' and a lone ':' both
  // yield a ':' symbol, '::' consuming both characters.
  SqlToken Colon(std::size_t start) {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ':') {
      ++pos_;
      return Make(SqlTokenKind::kSymbol, start, ":");
    }
    std::size_t nameStart = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    if (pos_ == nameStart) return Make(SqlTokenKind::kSymbol, start, ":");
    return Make(SqlTokenKind::kParameter, start,
                std::string(text_.substr(nameStart, pos_ - nameStart)));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<SqlToken> TokenizeSql(std::string_view text) { return Tokenizer(text).Run(); }

bool IsWord(const SqlToken& token, std::string_view word) {
  return token.kind == SqlTokenKind::kWord && SameName(token.text, word);
}

bool IsSymbol(const SqlToken& token, std::string_view symbol) {
  return token.kind == SqlTokenKind::kSymbol && token.text == symbol;
}

}  // namespace payslip::db
