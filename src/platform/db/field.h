#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/field_type.h"
#include "platform/db/value.h"
#include "platform/types/date_time.h"
#include "platform/types/money.h"

namespace payslip::db {

class DataSet;

// One column of a data set's current record. Getters read the current record;
// a null reads as empty text, zero, false or no date. Setters need the data set
// in edit or insert state; text is cut to the column's width in characters (never
// inside one) and trailing blanks are dropped, as the fixed-width columns store it.
class Field {
 public:
  Field(DataSet& owner, int index, std::string name, FieldType type, int width);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& FieldName() const { return name_; }
  FieldType DataType() const { return type_; }
  // Width of a text column, 0 for other kinds.
  int Size() const { return width_; }
  int Index() const { return index_; }

  bool IsNull() const;
  // Any kind as text: numbers in plain decimal, dates "YYYY-MM-DD", logical "T"/"F".
  std::string AsText() const;
  // Numbers; numeric text is read as a number, other text is a DbError naming the field.
  std::int64_t AsInteger() const;
  double AsDouble() const;
  Money AsMoney() const;
  bool AsBoolean() const;
  std::optional<Date> AsDate() const;
  std::optional<TimeOfDay> AsTime() const;
  Blob AsBlob() const;
  const Value& RawValue() const;

  void SetText(std::string_view text);
  void SetInteger(std::int64_t value);
  void SetDouble(double value);
  void SetMoney(Money value);
  void SetBoolean(bool value);
  void SetDate(std::optional<Date> value);
  void SetTime(std::optional<TimeOfDay> value);
  void SetBlob(Blob value);
  void Clear();

 private:
  void Store(Value value);
  double NumberOf(const Value& value) const;

  DataSet& owner_;
  int index_;
  std::string name_;
  FieldType type_;
  int width_;
};

}  // namespace payslip::db
