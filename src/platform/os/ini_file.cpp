/*
 * Parses the whole file in the constructor into a flat list of entries with upper-cased section
 * and key. Only the entries a first-match reader would see are kept. ReadString and ValueExists
 * then search that list linearly through Find.
 */
#include "platform/os/ini_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

namespace payslip::os {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string UpperName(std::string_view name) {
  std::string upper(TrimBlanks(name));
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

std::string UnquotedValue(std::string_view value) {
  value = TrimBlanks(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::string line, section;
  bool inSection = false;
  bool firstLine = true;
  // Later duplicates of a section or key are never reached by a Windows reader.
  std::set<std::pair<std::string, std::string>> seenKeys;
  std::set<std::string> closedSections;
  bool skipSection = false;
  while (std::getline(in, line)) {
    std::string_view text = line;
    // A UTF-8 byte order mark is dropped from the first line only, so it does not stick to the
    // first section name.
    if (firstLine && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    firstLine = false;
    text = TrimBlanks(text);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      // Leaving a section marks it closed. Meeting its header again, even right after ("[A]" then
      // "[A]"), skips every key under the repeat.
      if (inSection) closedSections.insert(section);
      const std::size_t close = text.find(']');
      // A header missing ']' takes the rest of the line as its name.
      section = UpperName(
          text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      inSection = true;
      skipSection = closedSections.count(section) > 0;
      continue;
    }
    // Lines before the first header, and lines without '=', give no entry.
    if (!inSection || skipSection) continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    std::string key = UpperName(text.substr(0, equals));
    // Only the first '=' splits, so "Path=a=b" gives key PATH and value a=b. An empty key, or a
    // key already seen in this section, is dropped.
    if (key.empty() || !seenKeys.emplace(section, key).second) continue;
    entries_.push_back({section, std::move(key), UnquotedValue(text.substr(equals + 1))});
  }
}

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
  const std::string wantedSection = UpperName(section);
  const std::string wantedKey = UpperName(key);
  for (const Entry& entry : entries_) {
    if (entry.section == wantedSection && entry.key == wantedKey) return &entry;
  }
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const Entry* entry = Find(section, key);
  return entry ? entry->value : std::string(defaultValue);
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return Find(section, key) != nullptr;
}

}  // namespace payslip::os
