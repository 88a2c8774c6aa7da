/*
 * Parses one command's arguments in a single pass in the constructor, sorting each word into
 * valued options, flags or positional words and rejecting any undeclared option. The accessors
 * then search those lists linearly.
 */
#include "options.h"

#include <algorithm>
#include <charconv>

namespace payslip::cli {

Options::Options(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                 const std::vector<std::string>& flags) {
  auto contains = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Any word not starting with "--", including a single-dash word and a bare "--", is
    // positional; options after a bare "--" are still parsed.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      positional_.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2), value;
    bool inlineValue = false;
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    if (contains(valued, name)) {
      if (!inlineValue) {
        // The next word is taken as the value even when it starts with "--".
        if (i + 1 >= args.size()) throw UsageError("option --" + name + " needs a value");
        value = args[++i];
      }
      values_.emplace_back(name, value);
    } else if (contains(flags, name) && !inlineValue) {
      flags_.push_back(name);
    } else {
      throw UsageError("unknown option --" + name);
    }
  }
}

bool Options::Has(const std::string& name) const {
  return Value(name).has_value() || std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

std::optional<std::string> Options::Value(const std::string& name) const {
  std::vector<std::string> all = Values(name);
  if (all.empty()) return std::nullopt;
  return all.back();
}

std::vector<std::string> Options::Values(const std::string& name) const {
  std::vector<std::string> all;
  for (const auto& [key, value] : values_) {
    if (key == name) all.push_back(value);
  }
  return all;
}

std::optional<long long> Options::Number(const std::string& name) const {
  auto text = Value(name);
  if (!text) return std::nullopt;
  long long number = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), number);
  // Trailing characters, a leading '+' and out-of-range numbers all fail these checks; "12x" is
  // rejected.
  if (ec != std::errc() || end != text->data() + text->size()) {
    throw UsageError("option --" + name + " needs a whole number, not '" + *text + "'");
  }
  return number;
}

}  // namespace payslip::cli
