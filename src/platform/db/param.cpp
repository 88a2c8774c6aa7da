/*
 * Stores parameter values and keeps one statement's parameter list. Names are found
 * case-insensitively by a linear scan in list order.
 */
#include "platform/db/param.h"

#include "platform/db/db_error.h"
#include "platform/db/names.h"

namespace payslip::db {

void Param::SetText(std::string_view text) { value_ = std::string(TrimRight(text)); }

void Param::SetDate(std::optional<Date> value) {
  if (value) {
    // A date is stored as ISO text, and an empty optional stores null.
    value_ = FormatIsoDate(*value);
  } else {
    value_ = Value{};
  }
}

void Params::Reset(const std::vector<std::string>& names) {
  std::vector<Param> next;
  next.reserve(names.size());
  for (const std::string& name : names) {
    Param* kept = FindParam(name);
    // Each kept Param is copied out of the old params_ before the list is replaced, so a name that
    // stays keeps its value. A new name starts with a null value.
    next.push_back(kept ? *kept : Param(name));
  }
  params_ = std::move(next);
}

Param& Params::ParamByName(std::string_view name) {
  if (Param* param = FindParam(name)) return *param;
  throw DbError("Parameter '" + std::string(name) + "' not found");
}

Param* Params::FindParam(std::string_view name) {
  for (Param& param : params_) {
    if (SameName(param.Name(), name)) return &param;
  }
  return nullptr;
}

}  // namespace payslip::db
