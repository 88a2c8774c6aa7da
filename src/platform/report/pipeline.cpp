/*
 * Adapts a database data set to the engine's record cursor. Navigation calls pass straight
 * through, and Value turns the current record's field into a FieldValue whose kind follows the
 * column's declared type.
 */
#include "platform/report/pipeline.h"

#include "platform/db/data_set.h"
#include "platform/db/field.h"
#include "platform/report/report_error.h"

namespace payslip::report {

void DataSetPipeline::First() { dataSet_.First(); }
void DataSetPipeline::Next() { dataSet_.Next(); }
void DataSetPipeline::Prior() { dataSet_.Prior(); }
bool DataSetPipeline::Eof() { return dataSet_.Eof(); }

bool DataSetPipeline::HasField(std::string_view name) {
  return dataSet_.FindField(name) != nullptr;
}

// The value always keeps the field's text. Integer, small-int, auto-increment, real and money
// columns also fill number through AsMoney, and date columns fill date.
FieldValue DataSetPipeline::Value(std::string_view name) {
  db::Field* field = dataSet_.FindField(name);
  if (field == nullptr) {
    throw ReportError("Field " + std::string(name) + " not found in pipeline " + Name());
  }
  FieldValue value;
  value.text = field->AsText();
  switch (field->DataType()) {
    case db::FieldType::kInteger:
    case db::FieldType::kSmallInt:
    case db::FieldType::kAutoInc:
    case db::FieldType::kReal:
    case db::FieldType::kMoney:
      value.kind = FieldKind::kNumber;
      value.number = field->AsMoney();
      break;
    case db::FieldType::kDate:
      value.kind = FieldKind::kDate;
      value.date = field->AsDate();
      break;
    default:
      // Expression columns of a query carry no declared type: a number is a number.
      if (field->DataType() == db::FieldType::kUnknown && !field->IsNull()) {
        try {
          value.number = Money::Parse(value.text);
          value.kind = FieldKind::kNumber;
        } catch (const std::invalid_argument&) {
          value.kind = FieldKind::kText;
        }
      }
      break;
  }
  return value;
}

}  // namespace payslip::report
