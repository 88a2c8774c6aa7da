#pragma once

#include <vector>

#include "platform/db/backend.h"
#include "platform/db/row_source.h"

namespace payslip::db {

// The result of a statement read as it is stepped: only the current record and
// the one before it are held, so memory does not grow with the result. It moves
// to the first record (running the statement again when it has moved on), to the
// next one, and one record back; everything else (last, key searches, orders,
// ranges, counts, writing) is a DbError. A report reads its rows this way.
class ForwardSource : public RowSource {
 public:
  // Reads `statement` (bound, not yet stepped), which must outlive the source.
  explicit ForwardSource(Statement& statement);

  const std::vector<ColumnInfo>& Columns() const override { return columns_; }
  bool First(Row& out) override;
  bool Last(Row& out) override;
  bool Next(const Row& from, Row& out) override;
  bool Prior(const Row& from, Row& out) override;
  bool Seek(const std::vector<Value>& key, bool exact, Row& out) override;
  std::int64_t Count() override;
  bool Reread(Row&) override { return true; }
  void SetOrder(const std::vector<std::string>& fields) override;
  void SetBounds(const KeyBounds& bounds) override;
  void Invalidate() override {}
  bool Editable() const override { return false; }
  std::int64_t Insert(const std::vector<Value>&) override;
  void Update(std::int64_t, const std::vector<Value>&, const std::vector<Value>&) override;
  void Delete(std::int64_t) override;

 private:
  // Steps the statement once; false at its end.
  bool Step();
  [[noreturn]] void Refuse(const char* what) const;

  Statement& statement_;
  std::vector<ColumnInfo> columns_;
  // The last record stepped (position `position_`) and the one before it.
  Row current_;
  Row previous_;
  std::int64_t position_ = -1;
  bool atEnd_ = false;
  bool stepped_ = false;
};

}  // namespace payslip::db
