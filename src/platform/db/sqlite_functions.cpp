/*
 * Adds SQL functions of the module's dialect to a SQLite connection. RegisterDialectFunctions
 * registers them from the kFunctions table. Each function returns NULL when any of its arguments
 * is NULL. The text functions count characters as UTF-8 code points, and CharacterStarts maps
 * character positions to byte offsets.
 */
#include "platform/db/sqlite_functions.h"

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db_error.h"

namespace payslip::db {
namespace {

// sqlite3_value_text turns a number into text, and sqlite3_value_bytes is read after it, so the
// length matches that text.
std::string_view TextArgument(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return text == nullptr
             ? std::string_view{}
             : std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  }
  return false;
}

void ResultText(sqlite3_context* context, const std::string& text) {
  sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Byte offsets of the characters of UTF-8 text, plus the end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  // Every byte not of the form 10xxxxxx starts a character. Example: "aé" (bytes 61 C3 A9) gives
  // starts 0 and 1, then the end, 3.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

// RIGHT(text, n): the last n characters.
void Right(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // The character count is the number of starts minus the end entry. A count at or above it
  // returns the whole text. Example: RIGHT('abcde', 2) has length 5, so it starts at character
  // index 3 and gives "de".
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  std::string_view text = TextArgument(argv[0]);
  sqlite3_int64 count = sqlite3_value_int64(argv[1]);
  std::vector<std::size_t> starts = CharacterStarts(text);
  auto length = static_cast<sqlite3_int64>(starts.size() - 1);
  if (count <= 0) return ResultText(context, "");
  if (count >= length) return ResultText(context, std::string(text));
  ResultText(context, std::string(text.substr(starts[static_cast<std::size_t>(length - count)])));
}

// LOCATE(needle, text, start): 1-based character position of needle at or after start, 0 when
// absent.
void Locate(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // Compares bytes at each character start from start - 1 onward. A start below 1 counts as 1, and
  // a start past the end returns 0. Example: LOCATE('b', 'abcb', 3) checks characters 3 and 4 and
  // returns 4. An empty needle matches at start whenever start lies inside the text.
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  std::string_view needle = TextArgument(argv[0]);
  std::string_view text = TextArgument(argv[1]);
  sqlite3_int64 start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
  std::vector<std::size_t> starts = CharacterStarts(text);
  if (start < 1) start = 1;
  for (auto i = static_cast<std::size_t>(start - 1); i + 1 < starts.size(); ++i) {
    if (text.substr(starts[i]).starts_with(needle)) {
      return sqlite3_result_int64(context, static_cast<sqlite3_int64>(i + 1));
    }
  }
  sqlite3_result_int64(context, 0);
}

// SPACE(n): n blanks.
void Space(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  sqlite3_int64 count = sqlite3_value_int64(argv[0]);
  // A count of zero or less gives an empty text.
  ResultText(context, std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' '));
}

// REPEAT(text, n): text n times.
void Repeat(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  std::string_view text = TextArgument(argv[0]);
  sqlite3_int64 count = sqlite3_value_int64(argv[1]);
  std::string result;
  // A count of zero or less leaves the result empty.
  for (sqlite3_int64 i = 0; i < count; ++i) result += text;
  ResultText(context, result);
}

// TRUNCATE(x, decimals): x cut towards zero to the decimals.
void Truncate(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  double value = sqlite3_value_double(argv[0]);
  // The scale is 10 to the power of the decimals, so negative decimals cut to tens or more.
  // Example: TRUNCATE(1234.56, -2) gives 1200, and TRUNCATE(-2.75, 1) gives -2.7.
  double scale = std::pow(10.0, static_cast<double>(argc > 1 ? sqlite3_value_int64(argv[1]) : 0));
  sqlite3_result_double(context, std::trunc(value * scale) / scale);
}

struct Function {
  const char* name;
  int arguments;
  void (*call)(sqlite3_context*, int, sqlite3_value**);
};

// truncate appears twice, once for two arguments and once for one. SQLite picks the entry by
// argument count, and the one-argument form cuts to a whole number.
constexpr Function kFunctions[] = {
    {"ads_right", 2, Right}, {"ads_locate", 3, Locate}, {"space", 1, Space},
    {"repeat", 2, Repeat},   {"truncate", 2, Truncate}, {"truncate", 1, Truncate},
};

}  // namespace

// Each function is marked deterministic, so SQLite may use it in index expressions. A failed
// registration throws with the engine's message, and the functions registered before it stay
// registered.
void RegisterDialectFunctions(sqlite3* db) {
  for (const Function& function : kFunctions) {
    int rc = sqlite3_create_function_v2(db, function.name, function.arguments,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function.call,
                                        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(db));
  }
}

}  // namespace payslip::db
