/*
 * Helpers for the case-insensitive names the database layer uses: upper-casing, comparison that
 * ignores ASCII case, reducing a table name to its lookup key, splitting semicolon-separated field
 * lists, and trimming trailing blanks.
 */
#include "platform/db/names.h"

#include <cctype>

namespace payslip::db {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values,
  // which is undefined.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string TableKey(std::string_view table) {
  while (!table.empty() && (table.front() == '"' || table.front() == ' ')) table.remove_prefix(1);
  while (!table.empty() && (table.back() == '"' || table.back() == ' ')) table.remove_suffix(1);
  std::string key = UpperCase(table);
  // For example, "\"P_htrx.ADT\"" becomes "P_HTRX". A name that is exactly ".ADT" keeps its suffix
  // because of the length test.
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".ADT") == 0) key.resize(key.size() - 4);
  return key;
}

std::vector<std::string> SplitFieldNames(std::string_view fields) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // Using <= reads the name after the last ';' too. Empty pieces from ";;" or a trailing ';' are
  // skipped, so "a; b;" gives A and B.
  while (start <= fields.size()) {
    std::size_t end = fields.find(';', start);
    if (end == std::string_view::npos) end = fields.size();
    std::string_view name = fields.substr(start, end - start);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) names.push_back(UpperCase(name));
    start = end + 1;
  }
  return names;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace payslip::db
