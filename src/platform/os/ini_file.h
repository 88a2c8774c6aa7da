#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace payslip::os {

// A sectioned ini file read as Windows reads one: section and key names compare
// without regard to case and to blanks around them, the first section and the
// first key of a name win, a value loses blanks around it and one pair of
// enclosing quotes. Lines starting with ';' are comments. A missing file or key
// reads as the default. The file is read once, when the object is made.
class IniFile {
 public:
  // Reads `path`; a missing or unreadable file gives an empty ini.
  explicit IniFile(std::string path);

  const std::string& FileName() const { return path_; }

  // The value of `key` in `section`, or `defaultValue` when either is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  // True when `section` holds `key` (even with an empty value).
  bool ValueExists(std::string_view section, std::string_view key) const;

 private:
  struct Entry {
    std::string section;  // upper case
    std::string key;      // upper case
    std::string value;
  };
  const Entry* Find(std::string_view section, std::string_view key) const;

  std::string path_;
  std::vector<Entry> entries_;
};

}  // namespace payslip::os
