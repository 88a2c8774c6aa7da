/*
 * Keeps a data set pointer and field name. Current reads the field only while the data set is
 * active; ForEdit first calls Edit on the data set.
 */
#include "platform/ui/field_binding.h"

#include "platform/db/data_set.h"

namespace payslip::ui {

void FieldBinding::Bind(db::DataSet& dataSet, std::string fieldName) {
  dataSet_ = &dataSet;
  fieldName_ = std::move(fieldName);
}

void FieldBinding::Unbind() {
  dataSet_ = nullptr;
  fieldName_.clear();
}

db::Field* FieldBinding::Current() const {
  if (dataSet_ == nullptr || !dataSet_->Active()) return nullptr;
  return &dataSet_->FieldByName(fieldName_);
}

db::Field& FieldBinding::ForEdit() const {
  dataSet_->Edit();
  return dataSet_->FieldByName(fieldName_);
}

}  // namespace payslip::ui
