#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "demo/cents.h"
#include "platform/db/backend.h"
#include "platform/db/field_type.h"
#include "platform/db/value.h"
#include "platform/types/date_time.h"

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// Appends rows to one table through a prepared INSERT, one typed value per
// column, so that the generator reads as data. Values are stored as the
// database client stores them: text without trailing blanks, money and reals
// as numbers, dates "YYYY-MM-DD", logicals 0/1, "T"/"F" flags as text.
//
//   bank.Text("EMP_CODE", no).Text("BANK_ID", "7171").Money("AMOUNT", 0).Insert();
class RowWriter {
 public:
  // Prepares the INSERT for `columns`. Columns the stored table lacks are a
  // db::DbError naming them all.
  RowWriter(db::Connection& connection, std::string_view table,
            std::vector<std::string_view> columns);
  ~RowWriter();
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  // Each setter names a column given to the constructor; another name is a
  // std::logic_error, and so is text longer than its column.
  RowWriter& Text(std::string_view column, std::string_view value);
  RowWriter& Money(std::string_view column, Cents value);
  RowWriter& Real(std::string_view column, double value);
  RowWriter& Quantity(std::string_view column, Hundredths value);
  RowWriter& Integer(std::string_view column, std::int64_t value);
  RowWriter& Day(std::string_view column, Date value);
  RowWriter& Logical(std::string_view column, bool value);
  // "T"/"F"; stored as 0/1 where the table declares the column logical.
  RowWriter& Flag(std::string_view column, bool value);

  // Writes the row and forgets its values. Columns left unset are null, except
  // index columns, which the tables keep non-null: blank text or zero.
  void Insert();

  const std::string& Table() const { return table_; }
  std::int64_t Rows() const { return rows_; }

 private:
  struct Slot {
    std::string parameter;  // ":NAME"
    std::string column;     // as stored
    db::FieldType type = db::FieldType::kUnknown;
    int width = 0;
    db::Value blank;  // written when unset
    db::Value value;
    bool set = false;
  };
  Slot& SlotOf(std::string_view column);
  void Store(std::string_view column, db::Value value);

  std::string table_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string_view, std::size_t> byName_;
  std::vector<std::string> names_;  // owns the keys of byName_
  std::unique_ptr<db::Statement> insert_;
  std::int64_t rows_ = 0;
};

}  // namespace payslip::demo
