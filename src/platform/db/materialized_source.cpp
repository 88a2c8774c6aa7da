/*
 * Holds a statement's whole result in memory and serves it as an ordered, bounded, read-only row
 * source. The constructor copies the column descriptions and every row. Rebuild then computes
 * view_, a list of indexes into rows_ that keeps only rows inside the link and range bounds,
 * stable-sorted by the order columns. SetOrder and SetBounds each replace their setting and
 * rebuild. A Row's position is its index in view_, so moving between rows is arithmetic on
 * position and Seek is a binary search over view_. Every write throws DbError.
 */
#include "platform/db/materialized_source.h"

#include <algorithm>

#include "platform/db/db_error.h"
#include "platform/db/value_order.h"

namespace payslip::db {

MaterializedSource::MaterializedSource(Statement& statement) {
  const int count = statement.ColumnCount();
  for (int i = 0; i < count; ++i) {
    ColumnInfo column;
    column.name = statement.ColumnName(i);
    // TypeOfDeclaration also fills column.width from the declaration.
    column.type = TypeOfDeclaration(statement.ColumnDeclaration(i), &column.width);
    columns_.push_back(std::move(column));
  }
  while (statement.Step()) {
    std::vector<Value> row;
    row.reserve(count);
    for (int i = 0; i < count; ++i) row.push_back(statement.Column(i));
    rows_.push_back(std::move(row));
  }
  // The first view uses whatever order and bounds the members start with; rows_ is never changed
  // after this loop.
  Rebuild();
}

int MaterializedSource::ColumnIndex(const std::string& name) const {
  return ColumnIndexOf(columns_, name);
}

void MaterializedSource::SetOrder(const std::vector<std::string>& fields) {
  std::vector<int> order;
  for (const std::string& field : fields) order.push_back(ColumnIndex(field));
  order_ = std::move(order);
  Rebuild();
}

void MaterializedSource::SetBounds(const KeyBounds& bounds) {
  // The lookups' results are discarded; any failure they raise happens before bounds_ is replaced.
  for (const std::string& field : bounds.linkFields) ColumnIndex(field);
  bounds_ = bounds;
  Rebuild();
}

void MaterializedSource::Rebuild() {
  // Compares only as many leading order fields as both the key and the order have. For example,
  // with order (A,B) and a range start of {5}, only A is compared, so every row with A equal to 5
  // counts as inside the range.
  auto comparePrefix = [&](const std::vector<Value>& row, const std::vector<Value>& key) {
    const std::size_t n = std::min(key.size(), order_.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (int c = CompareValues(row[order_[i]], key[i])) return c;
    }
    return 0;
  };
  view_.clear();
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const std::vector<Value>& row = rows_[r];
    if (bounds_.linked) {
      // A linked source with no link values shows no rows at all.
      if (bounds_.linkValues.empty()) continue;
      bool matches = true;
      // Every link field must equal its link value. The loop reads linkValues at each index of
      // linkFields.
      for (std::size_t i = 0; i < bounds_.linkFields.size() && matches; ++i) {
        matches =
            CompareValues(row[ColumnIndex(bounds_.linkFields[i])], bounds_.linkValues[i]) == 0;
      }
      if (!matches) continue;
    }
    if (bounds_.hasRange &&
        (comparePrefix(row, bounds_.rangeStart) < 0 || comparePrefix(row, bounds_.rangeEnd) > 0)) {
      continue;
    }
    view_.push_back(r);
  }
  // The stable sort keeps rows that are equal on every order field in the order the statement
  // returned them. With an empty order the view stays in statement order.
  std::stable_sort(view_.begin(), view_.end(), [&](std::size_t a, std::size_t b) {
    for (int column : order_) {
      if (int c = CompareValues(rows_[a][column], rows_[b][column])) return c < 0;
    }
    return false;
  });
}

bool MaterializedSource::At(std::int64_t position, Row& out) const {
  if (position < 0 || position >= static_cast<std::int64_t>(view_.size())) return false;
  // These rows have no stored row id, so rowId is always 0.
  out.position = position;
  out.rowId = 0;
  out.values = rows_[view_[position]];
  return true;
}

bool MaterializedSource::First(Row& out) { return At(0, out); }
bool MaterializedSource::Last(Row& out) {
  return At(static_cast<std::int64_t>(view_.size()) - 1, out);
}
bool MaterializedSource::Next(const Row& from, Row& out) { return At(from.position + 1, out); }
std::vector<Row> MaterializedSource::Following(const Row& from, int count) {
  std::vector<Row> rows;
  // A negative position marks a row that does not come from this view, so nothing follows it.
  if (from.position < 0) return rows;
  Row row;
  // For example, from.position 3 and count 2 read positions 4 and 5. Reading stops early at the
  // end of the view.
  for (int n = 1; n <= count && At(from.position + n, row); ++n) rows.push_back(row);
  return rows;
}

bool MaterializedSource::Prior(const Row& from, Row& out) { return At(from.position - 1, out); }

bool MaterializedSource::Seek(const std::vector<Value>& key, bool exact, Row& out) {
  // A key longer than the order would index past order_ in the comparison below.
  if (key.size() > order_.size()) {
    throw DbError("Key of " + std::to_string(key.size()) + " values for an order of " +
                  std::to_string(order_.size()) + " fields");
  }
  // Finds the first visible row whose leading fields are not less than the key. This works because
  // view_ is sorted by the same fields. For example, with order (A,B) and key {5}, it finds the
  // first row with A at least 5.
  auto it = std::lower_bound(view_.begin(), view_.end(), key,
                             [&](std::size_t row, const std::vector<Value>& probe) {
                               for (std::size_t i = 0; i < probe.size(); ++i) {
                                 int c = CompareValues(rows_[row][order_[i]], probe[i]);
                                 if (c) return c < 0;
                               }
                               return false;
                             });
  if (it == view_.end()) return false;
  // With exact, the found row must equal the key on every key field. Without exact, the nearest
  // row at or after the key is returned.
  if (exact) {
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (CompareValues(rows_[*it][order_[i]], key[i]) != 0) return false;
    }
  }
  return At(it - view_.begin(), out);
}

std::int64_t MaterializedSource::Insert(const std::vector<Value>&) {
  throw DbError("The result of this query is read-only");
}
void MaterializedSource::Update(std::int64_t, const std::vector<Value>&,
                                const std::vector<Value>&) {
  throw DbError("The result of this query is read-only");
}
void MaterializedSource::Delete(std::int64_t) {
  throw DbError("The result of this query is read-only");
}

}  // namespace payslip::db
