#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/field_type.h"
#include "platform/db/value.h"

namespace payslip::db {

// One record: its values in column order, the row id of a stored row (0 for a
// computed one) and a position hint the source may use to step on cheaply.
struct Row {
  std::int64_t rowId = 0;
  std::int64_t position = -1;
  std::vector<Value> values;
};

struct ColumnInfo {
  std::string name;  // as the database names it
  FieldType type = FieldType::kUnknown;
  int width = 0;
  bool autoIncrement = false;
};

// The index of the column called `name` (any case) in `columns`; a DbError naming it
// (and `table`, when given) when there is none.
int ColumnIndexOf(const std::vector<ColumnInfo>& columns, const std::string& name,
                  const std::string& table = {});

// What a column that refuses null stores for a null: zero or blank text.
Value BlankOf(FieldType type);

// Restriction on the leading fields of the order: a range (inclusive bounds on as
// many fields as given) and an equality on the link fields of a detail.
struct KeyBounds {
  bool hasRange = false;
  std::vector<Value> rangeStart, rangeEnd;
  bool linked = false;  // a detail of a master
  std::vector<std::string> linkFields;
  std::vector<Value> linkValues;  // empty values with `linked`: the master has no record
  // When the detail reads ahead: answers the link values of the master records that
  // follow (asked only when rows are to be read).
  std::function<std::vector<std::vector<Value>>()> linkValuesAhead;
};

// Where a data set's records come from. Navigation is relative to a record the
// caller holds, so the source keeps no cursor of its own beyond a cache.
class RowSource {
 public:
  virtual ~RowSource() = default;

  virtual const std::vector<ColumnInfo>& Columns() const = 0;

  // First / last record in order; false when there is none.
  virtual bool First(Row& out) = 0;
  virtual bool Last(Row& out) = 0;
  // The record after / before `from` in order; false at the end.
  virtual bool Next(const Row& from, Row& out) = 0;
  virtual bool Prior(const Row& from, Row& out) = 0;
  // First record whose leading order fields equal `key` (exact) or are >= `key`.
  virtual bool Seek(const std::vector<Value>& key, bool exact, Row& out) = 0;
  virtual std::int64_t Count() = 0;
  // Up to `count` records after `from` that the source holds already; none by default.
  virtual std::vector<Row> Following(const Row& from, int count) {
    (void)from;
    (void)count;
    return {};
  }
  // Reads `row` again by its identity; false when it no longer exists.
  virtual bool Reread(Row& row) = 0;

  // Orders by these fields (upper case); empty means natural order.
  virtual void SetOrder(const std::vector<std::string>& fields) = 0;
  virtual void SetBounds(const KeyBounds& bounds) = 0;
  // Drops cached rows so the next read sees the database as it is now.
  virtual void Invalidate() = 0;
  // Lets exact key searches be answered again from the rows they read before, until
  // Invalidate; for data no one writes while it is open. Ignored by default.
  virtual void KeepKeySearches() {}

  // Writing through (live sources only).
  virtual bool Editable() const = 0;
  // Stores a new record; answers its row id.
  virtual std::int64_t Insert(const std::vector<Value>& values) = 0;
  // Writes the values that differ from `before`.
  virtual void Update(std::int64_t rowId, const std::vector<Value>& before,
                      const std::vector<Value>& after) = 0;
  virtual void Delete(std::int64_t rowId) = 0;

  // A source that holds the records written from now on in memory (StagedSource)
  // and writes them to this one's table; null when this source cannot.
  virtual std::unique_ptr<RowSource> Staging() { return nullptr; }
  // Writes the records held in memory, if this source holds any, and forgets them.
  virtual void WriteStaged() {}
};

}  // namespace payslip::db
