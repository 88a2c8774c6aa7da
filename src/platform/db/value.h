#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace payslip::db {

// Raw bytes of a blob column.
struct Blob {
  std::vector<unsigned char> bytes;
  bool operator==(const Blob&) const = default;
};

// One stored value as the database holds it: null, integer, real, text or blob.
// Fields and parameters give it meaning through their typed accessors.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

inline bool IsNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

}  // namespace payslip::db
