#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"

// Pieces of the statements the record sources write in the engine's own SQL.
namespace payslip::db {

// A table or column name as written in a statement.
inline std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Appends `value` to `values` and answers its placeholder (":__V<index>").
inline std::string Placeholder(std::vector<Value>& values, Value value) {
  values.push_back(std::move(value));
  return ":__V" + std::to_string(values.size() - 1);
}

}  // namespace payslip::db
