#pragma once

#include <vector>

#include "platform/db/backend.h"
#include "platform/db/row_source.h"

namespace payslip::db {

// The whole result of a statement held in memory (joins, sums, sorted selects):
// read-only, ordered and searched in memory with a sorted view.
class MaterializedSource : public RowSource {
 public:
  // Runs `statement` to its end and keeps every row.
  explicit MaterializedSource(Statement& statement);

  const std::vector<ColumnInfo>& Columns() const override { return columns_; }
  bool First(Row& out) override;
  bool Last(Row& out) override;
  bool Next(const Row& from, Row& out) override;
  bool Prior(const Row& from, Row& out) override;
  bool Seek(const std::vector<Value>& key, bool exact, Row& out) override;
  std::int64_t Count() override { return static_cast<std::int64_t>(view_.size()); }
  std::vector<Row> Following(const Row& from, int count) override;
  bool Reread(Row&) override { return true; }
  void SetOrder(const std::vector<std::string>& fields) override;
  void SetBounds(const KeyBounds& bounds) override;
  void Invalidate() override {}
  bool Editable() const override { return false; }
  std::int64_t Insert(const std::vector<Value>&) override;
  void Update(std::int64_t, const std::vector<Value>&, const std::vector<Value>&) override;
  void Delete(std::int64_t) override;

 private:
  bool At(std::int64_t position, Row& out) const;
  int ColumnIndex(const std::string& name) const;
  void Rebuild();

  std::vector<ColumnInfo> columns_;
  std::vector<std::vector<Value>> rows_;
  std::vector<int> order_;
  KeyBounds bounds_;
  std::vector<std::size_t> view_;  // visible rows, in order
};

}  // namespace payslip::db
