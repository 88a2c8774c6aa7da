/*
 * Reads a stored query's criteria rows into Criterion values and converts the OP column between
 * the form the grid shows and the form stored, where Like is kept as "%".
 */
#include "query/criterion.h"

#include "platform/db/data_set.h"
#include "platform/db/field.h"

namespace payslip::query {

std::vector<Criterion> ReadCriteria(db::DataSet& criteria, const std::string& code) {
  std::vector<Criterion> rows;
  criteria.Open();
  // With no row of the code the answer is empty. The loop relies on the CODE;ID order keeping a
  // code's rows together, stopping at the first row of another code.
  if (!criteria.FindKey({db::Value(code)})) return rows;
  for (; !criteria.Eof() && criteria.FieldByName("CODE").AsText() == code; criteria.Next()) {
    Criterion row;
    row.status = criteria.FieldByName("STATUS").AsText();
    row.fieldNo = static_cast<int>(criteria.FieldByName("FIELDNO").AsInteger());
    row.description = criteria.FieldByName("DESCRIPTION").AsText();
    row.op = criteria.FieldByName("OP").AsText();
    row.value = criteria.FieldByName("VALUE").AsText();
    row.status2 = criteria.FieldByName("STATUS2").AsText();
    row.relation = criteria.FieldByName("RELATION").AsText();
    row.type = criteria.FieldByName("TYPE").AsText();
    row.field = criteria.FieldByName("FIELD").AsText();
    rows.push_back(std::move(row));
  }
  return rows;
}

const std::vector<std::string>& OperatorChoices() {
  static const std::vector<std::string> kChoices = {">", ">=", "<", "<=", "<>", "=", "Like"};
  return kChoices;
}

std::string StoredOperator(const std::string& shown) {
  if (shown == "Like") return "%";
  // Every other offered choice is stored as shown. Anything else, the stored "%" included, gives
  // empty, which ParseCriterionLine takes as not offered.
  for (const std::string& choice : OperatorChoices()) {
    if (choice == shown) return shown;
  }
  return {};
}

std::string ShownOperator(const std::string& stored) { return stored == "%" ? "Like" : stored; }

}  // namespace payslip::query
