#include "payroll/column_builders.h"
#include "payroll/table_groups.h"

namespace payslip::payroll {

namespace {

using columns::AutoInc;
using columns::Integer;
using columns::Key;
using columns::Text;
using columns::UniqueKey;

constexpr bool kPlain = false;

}  // namespace

std::vector<db::TableSchema> QueryTables() {
  return {
      {.name = "QUERYHD",
       .columns = {Text("CODE", 8), Text("DESCRIPTION", 30)},
       .indexes = {UniqueKey("CODE")},
       .encrypted = kPlain},
      // Criteria rows of a query, joined in ID order into one condition.
      {.name = "QUERY",
       .columns =
           {
               Text("CODE", 8),
               AutoInc("ID"),
               Text("STATUS", 3),  // put before the condition, "(" or empty
               Integer("FIELDNO"),
               Text("DESCRIPTION", 30),
               Text("OP", 2),  // "%" stands for Like
               Text("VALUE", 40),
               Text("STATUS2", 3),   // put after the condition, ")" or empty
               Text("RELATION", 3),  // "AND", "OR" or blank
               Text("TYPE", 1),      // "D" date, "A" text
               Text("FIELD", 30),
           },
       .indexes = {UniqueKey("CODE;ID"), Key("CODE")},
       .encrypted = kPlain},
      // Field catalogue of the query editor: the employee columns a query may test.
      {.name = "RTABLE",
       .columns = {Integer("NO2"), Text("HEADING", 30), Text("FIELD", 30), Text("TYPE1", 1),
                   Text("DATABASE1", 20)},
       .indexes = {Key("NO2"), Key("HEADING")},
       .encrypted = kPlain},
      // Value lists offered for coded employee fields, by list type.
      {.name = "LIST",
       .columns = {Text("TYPE", 10), Integer("ID"), Text("DESC", 30), Text("VALUE", 30)},
       .indexes = {Key("TYPE;ID")},
       .encrypted = kPlain},
  };
}

}  // namespace payslip::payroll
