#pragma once

#include <string>

namespace payslip::db {
class DataSet;
class Field;
}  // namespace payslip::db

namespace payslip::ui {

// The column a data-aware control shows and edits: a field of a data set's current
// record, by name. While bound, the field is the control's state: reading follows
// the record, a change puts the data set into edit state and writes the field (the
// data set's Post stores it).
class FieldBinding {
 public:
  void Bind(db::DataSet& dataSet, std::string fieldName);
  void Unbind();
  bool Bound() const { return dataSet_ != nullptr; }
  db::DataSet* DataSet() const { return dataSet_; }
  const std::string& FieldName() const { return fieldName_; }

  // The field of the current record; nullptr when unbound or the data set is closed.
  // A DbError names a field the data set does not have.
  db::Field* Current() const;
  // The field, with the data set put into edit state when it was browsing.
  // REQUIRES: Bound(). A closed data set is a DbError.
  db::Field& ForEdit() const;

 private:
  db::DataSet* dataSet_ = nullptr;
  std::string fieldName_;
};

}  // namespace payslip::ui
