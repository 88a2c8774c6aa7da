/*
 * Holds a data set's new records for one table in memory and serves them as a row source until
 * WriteStaged sends them to the backend. records_ keeps insertion order. View() caches the indexes
 * of the records within the bounds, sorted by the order fields, and every change clears viewValid_
 * so the next read rebuilds it. Each row handed out carries its view position, and PositionOf
 * checks that position again by row id.
 */
#include "platform/db/staged_source.h"

#include <algorithm>

#include "platform/db/db_error.h"
#include "platform/db/statement_text.h"
#include "platform/db/value_order.h"

namespace payslip::db {
namespace {

// Batches are capped here: 130 held records, for example, are written as statements of 64, 64 and
// 2.
constexpr std::size_t kRecordsPerStatement = 64;

}  // namespace

StagedSource::StagedSource(Backend& backend, std::string table, std::vector<ColumnInfo> columns,
                           std::vector<bool> nullable)
    : backend_(backend),
      table_(std::move(table)),
      columns_(std::move(columns)),
      nullable_(std::move(nullable)) {}

void StagedSource::SetOrder(const std::vector<std::string>& fields) {
  std::vector<int> order;
  for (const std::string& field : fields) order.push_back(ColumnIndexOf(columns_, field, table_));
  order_ = std::move(order);
  viewValid_ = false;
}

void StagedSource::SetBounds(const KeyBounds& bounds) {
  // Linked bounds are refused before bounds_ changes, so the previous bounds stay in force.
  if (bounds.linked)
    throw DbError("The staged records of table " + table_ + " cannot follow a master");
  bounds_ = bounds;
  viewValid_ = false;
}

int StagedSource::CompareKey(std::size_t record, const std::vector<Value>& key) const {
  const std::vector<Value>& values = records_[record].values;
  // Only the fields that both the key and the order have are compared. With order (dept, name),
  // key {10} compares dept alone and answers 0 for every record of dept 10.
  for (std::size_t i = 0; i < key.size() && i < order_.size(); ++i) {
    if (int c = CompareValues(values[order_[i]], key[i])) return c;
  }
  return 0;
}

bool StagedSource::WithinBounds(std::size_t record) const {
  if (!bounds_.hasRange) return true;
  return CompareKey(record, bounds_.rangeStart) >= 0 && CompareKey(record, bounds_.rangeEnd) <= 0;
}

const std::vector<std::size_t>& StagedSource::View() {
  if (viewValid_) return view_;
  view_.clear();
  for (std::size_t record = 0; record < records_.size(); ++record) {
    if (WithinBounds(record)) view_.push_back(record);
  }
  // stable_sort keeps equal keys in stored order, because view_ was just filled in record order.
  std::stable_sort(view_.begin(), view_.end(), [&](std::size_t a, std::size_t b) {
    for (int column : order_) {
      if (int c = CompareValues(records_[a].values[column], records_[b].values[column]))
        return c < 0;
    }
    return false;
  });
  viewValid_ = true;
  return view_;
}

bool StagedSource::At(std::int64_t position, Row& out) {
  const std::vector<std::size_t>& view = View();
  if (position < 0 || position >= static_cast<std::int64_t>(view.size())) return false;
  out = records_[view[position]];
  out.position = position;
  return true;
}

bool StagedSource::First(Row& out) { return At(0, out); }
// On an empty view this asks for position -1, which At rejects.
bool StagedSource::Last(Row& out) { return At(static_cast<std::int64_t>(View().size()) - 1, out); }

// A write may have moved the record: its position is then found again by row id.
std::int64_t StagedSource::PositionOf(const Row& row) {
  const std::vector<std::size_t>& view = View();
  const std::int64_t size = static_cast<std::int64_t>(view.size());
  // Fast path: the cached position still holds the same row id, so the linear search in Reread is
  // skipped.
  if (row.position >= 0 && row.position < size && records_[view[row.position]].rowId == row.rowId) {
    return row.position;
  }
  Row current = row;
  return Reread(current) ? current.position : -1;
}

bool StagedSource::Next(const Row& from, Row& out) {
  const std::int64_t position = PositionOf(from);
  return position >= 0 && At(position + 1, out);
}

bool StagedSource::Prior(const Row& from, Row& out) {
  const std::int64_t position = PositionOf(from);
  return position >= 0 && At(position - 1, out);
}

bool StagedSource::Seek(const std::vector<Value>& key, bool exact, Row& out) {
  if (key.size() > order_.size()) {
    throw DbError("Key of " + std::to_string(key.size()) + " values for an order of " +
                  std::to_string(order_.size()) + " fields on table " + table_);
  }
  const std::vector<std::size_t>& view = View();
  // The view is sorted by the order fields, so partition_point finds the first record not below
  // the key. With A and C held, key B lands on C: a non-exact seek answers C, and an exact one
  // fails.
  auto found = std::partition_point(
      view.begin(), view.end(), [&](std::size_t record) { return CompareKey(record, key) < 0; });
  if (found == view.end() || (exact && CompareKey(*found, key) != 0)) return false;
  return At(found - view.begin(), out);
}

std::int64_t StagedSource::Count() { return static_cast<std::int64_t>(View().size()); }

std::vector<Row> StagedSource::Following(const Row& from, int count) {
  std::vector<Row> rows;
  const std::int64_t position = PositionOf(from);
  Row row;
  for (int n = 1; position >= 0 && n <= count && At(position + n, row); ++n) rows.push_back(row);
  return rows;
}

bool StagedSource::Reread(Row& row) {
  const std::vector<std::size_t>& view = View();
  for (std::size_t position = 0; position < view.size(); ++position) {
    if (records_[view[position]].rowId == row.rowId) {
      row.values = records_[view[position]].values;
      row.position = static_cast<std::int64_t>(position);
      return true;
    }
  }
  return false;
}

Value StagedSource::Stored(std::size_t column, Value value) const {
  // A null in a column that may not hold null becomes the blank of its type, so the held record
  // already reads as it will once written.
  return IsNull(value) && !nullable_[column] ? BlankOf(columns_[column].type) : value;
}

std::int64_t StagedSource::Insert(const std::vector<Value>& values) {
  Row record;
  // Provisional ids count down (-1, -2, ...), while an auto-increment column gets the matching
  // positive count (1, 2, ...). WriteStaged does not reset stored_.
  record.rowId = -(++stored_);
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    record.values.push_back(columns_[column].autoIncrement ? Value{stored_}
                                                           : Stored(column, values[column]));
  }
  records_.push_back(std::move(record));
  viewValid_ = false;
  return records_.back().rowId;
}

void StagedSource::Update(std::int64_t rowId, const std::vector<Value>&,
                          const std::vector<Value>& after) {
  // `before` is ignored. An unknown row id changes nothing, and auto-increment columns keep their
  // provisional value.
  for (Row& record : records_) {
    if (record.rowId != rowId) continue;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
      if (!columns_[column].autoIncrement) record.values[column] = Stored(column, after[column]);
    }
    viewValid_ = false;
    return;
  }
}

void StagedSource::Delete(std::int64_t rowId) {
  std::erase_if(records_, [rowId](const Row& record) { return record.rowId == rowId; });
  viewValid_ = false;
}

Statement& StagedSource::InsertStatement(std::size_t records) {
  // Statements are cached by record count: 130 records prepare one statement for 64 and one for 2,
  // and both are reused on later writes.
  std::unique_ptr<Statement>& statement = inserts_[records];
  if (!statement) {
    std::string names, rows;
    std::size_t placeholder = 0;
    for (std::size_t record = 0; record < records; ++record) {
      std::string row;
      for (const ColumnInfo& column : columns_) {
        if (column.autoIncrement) continue;
        if (record == 0) names += (names.empty() ? "" : ", ") + Quoted(column.name);
        // Placeholders are numbered across records. Two non-auto-increment columns and three
        // records give (:__V0, :__V1), (:__V2, :__V3), (:__V4, :__V5). Auto-increment columns are
        // left out so the table assigns them.
        row += (row.empty() ? ":__V" : ", :__V") + std::to_string(placeholder++);
      }
      rows += (record ? ", (" : "(") + row + ")";
    }
    statement =
        backend_.Prepare("INSERT INTO " + Quoted(table_) + " (" + names + ") VALUES " + rows);
  }
  statement->Reset();
  return *statement;
}

void StagedSource::WriteStaged() {
  for (std::size_t done = 0; done < records_.size();) {
    const std::size_t count = std::min(kRecordsPerStatement, records_.size() - done);
    Statement& statement = InsertStatement(count);
    std::size_t placeholder = 0;
    for (std::size_t record = done; record < done + count; ++record) {
      for (std::size_t column = 0; column < columns_.size(); ++column) {
        if (columns_[column].autoIncrement) continue;
        // Values are bound in the same record and column order in which InsertStatement numbered
        // its placeholders.
        statement.Bind("__V" + std::to_string(placeholder++), records_[record].values[column]);
      }
    }
    while (statement.Step()) {
    }
    statement.Reset();
    done += count;
  }
  records_.clear();
  viewValid_ = false;
}

}  // namespace payslip::db
