#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/row_source.h"

namespace payslip::db {

// The records a data set writes into a scope of a table that holds none and that no
// one else writes (a user's lines under the user lock), held in memory until they
// are written together: on a database server every statement is a round trip. Only
// the held records are shown. Row ids and auto-increment values are provisional
// (the table gives its own when the records are written).
class StagedSource : public RowSource {
 public:
  // `nullable`: per column, whether it may hold null (a null in another column is
  // written blank, as the table's default would make it).
  StagedSource(Backend& backend, std::string table, std::vector<ColumnInfo> columns,
               std::vector<bool> nullable);

  const std::vector<ColumnInfo>& Columns() const override { return columns_; }
  bool First(Row& out) override;
  bool Last(Row& out) override;
  bool Next(const Row& from, Row& out) override;
  bool Prior(const Row& from, Row& out) override;
  bool Seek(const std::vector<Value>& key, bool exact, Row& out) override;
  std::int64_t Count() override;
  std::vector<Row> Following(const Row& from, int count) override;
  bool Reread(Row& row) override;
  void SetOrder(const std::vector<std::string>& fields) override;
  void SetBounds(const KeyBounds& bounds) override;
  void Invalidate() override {}
  bool Editable() const override { return true; }
  std::int64_t Insert(const std::vector<Value>& values) override;
  void Update(std::int64_t rowId, const std::vector<Value>& before,
              const std::vector<Value>& after) override;
  void Delete(std::int64_t rowId) override;
  // Writes the held records in the order they were first stored, many per
  // statement, and forgets them.
  void WriteStaged() override;

 private:
  // The held records within the bounds, in order (equal keys in the order stored).
  const std::vector<std::size_t>& View();
  bool At(std::int64_t position, Row& out);
  // The position of `row` in View(); -1 when it is no longer held.
  std::int64_t PositionOf(const Row& row);
  // Compares the leading order fields of a held record with `key`.
  int CompareKey(std::size_t record, const std::vector<Value>& key) const;
  bool WithinBounds(std::size_t record) const;
  // The value as the table stores it: null only where the column allows it.
  Value Stored(std::size_t column, Value value) const;
  Statement& InsertStatement(std::size_t records);

  Backend& backend_;
  std::string table_;
  std::vector<ColumnInfo> columns_;
  std::vector<bool> nullable_;
  std::vector<int> order_;
  KeyBounds bounds_;
  std::vector<Row> records_;  // in the order stored
  std::int64_t stored_ = 0;   // records stored so far, for provisional ids
  std::vector<std::size_t> view_;
  bool viewValid_ = false;
  std::map<std::size_t, std::unique_ptr<Statement>> inserts_;  // by record count
};

}  // namespace payslip::db
