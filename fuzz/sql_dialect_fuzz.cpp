// Statement text of the module's dialect, as typed into stored queries and clauses,
// through the translator. A DbError is the translator's answer to bad text; anything
// else (a crash, a hang, another exception) is a fault.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/sql_dialect.h"

namespace {

using payslip::db::UpperCase;

// A few payroll tables with their text columns.
class Catalog : public payslip::db::SqlCatalog {
 public:
  bool IsTable(std::string_view table) const override { return tables_.contains(UpperCase(table)); }
  bool IsTextColumn(std::string_view table, std::string_view column) const override {
    auto it = tables_.find(UpperCase(table));
    return it != tables_.end() && it->second.contains(UpperCase(column));
  }

 private:
  std::map<std::string, std::set<std::string>> tables_ = {
      {"EMPLOYEE", {"EMP_NO", "EMP_NAME", "PAY_TYPE", "NEW_IC"}},
      {"EMPSERV", {"EMP_NO", "USERID", "DEPARTMENT"}},
      {"PAYSLIP", {"USERID", "PERIOD", "CYCLE", "EMP_NO", "DESC1"}},
      {"P_HTRX", {"PERIOD", "CYCLE", "EMPCODE"}},
  };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Catalog catalog;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    payslip::db::TranslatedSql translated = payslip::db::TranslateSql(text, catalog);
    // A translation must name every parameter its statements take.
    for (const auto& statement : translated.statements) {
      for (const std::string& name : statement.parameters) {
        bool listed = false;
        for (const std::string& all : translated.parameters) listed = listed || all == name;
        if (!listed) __builtin_trap();
      }
    }
  } catch (const payslip::db::DbError&) {
  }
  return 0;
}
