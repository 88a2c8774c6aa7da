#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/types/date_time.h"
#include "platform/types/money.h"

namespace payslip::db {

// A named statement parameter (":NAME"); names match in any case.
class Param {
 public:
  explicit Param(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const Value& RawValue() const { return value_; }

  // Text is bound without trailing blanks, as fixed-width columns compare.
  void SetText(std::string_view text);
  void SetInteger(std::int64_t value) { value_ = value; }
  void SetDouble(double value) { value_ = value; }
  void SetMoney(Money value) { value_ = value.ToDouble(); }
  void SetBoolean(bool value) { value_ = std::int64_t{value ? 1 : 0}; }
  void SetDate(std::optional<Date> value);
  void Clear() { value_ = Value{}; }

 private:
  std::string name_;
  Value value_;
};

// The parameters of one statement, in order of first appearance.
class Params {
 public:
  // Rebuilds the list for new statement text; values of names that stay are kept.
  void Reset(const std::vector<std::string>& names);
  // The parameter called `name` (any case); a DbError naming it when there is none.
  Param& ParamByName(std::string_view name);
  Param* FindParam(std::string_view name);
  const std::vector<Param>& All() const { return params_; }

 private:
  std::vector<Param> params_;
};

}  // namespace payslip::db
