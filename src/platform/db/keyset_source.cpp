#include "platform/db/keyset_source.h"

#include <optional>

#include "platform/db/db_error.h"
#include "platform/db/staged_source.h"
#include "platform/db/statement_text.h"
#include "platform/db/value_order.h"

namespace payslip::db {
namespace {

constexpr int kPageSize = 128;
// Stands in for a null key value: below every number and text, as nulls sort.
constexpr double kNullKey = -9.0e307;
constexpr const char* kNullKeyText = "-9.0e307";

}  // namespace

KeysetSource::KeysetSource(Backend& backend, const TableSchema& table, std::string where,
                           std::vector<std::pair<std::string, Value>> whereParams)
    : backend_(backend),
      table_(table.name),
      where_(std::move(where)),
      whereParams_(std::move(whereParams)) {
  selectList_ = "rowid";
  for (const ColumnSchema& column : table.columns) {
    const bool autoIncrement = column.type == FieldType::kAutoInc;
    columns_.push_back({column.name, column.type, column.width, autoIncrement});
    // The row id column is never null, though the table does not say so.
    nullable_.push_back(!column.notNull && !autoIncrement);
    selectList_ += ", " + Quoted(column.name);
  }
}

int KeysetSource::ColumnIndex(const std::string& name) const {
  return ColumnIndexOf(columns_, name, table_);
}

void KeysetSource::SetOrder(const std::vector<std::string>& fields) {
  std::vector<int> order;
  for (const std::string& field : fields) order.push_back(ColumnIndex(field));
  order_ = std::move(order);
  Forget();
}

void KeysetSource::SetBounds(const KeyBounds& bounds) {
  for (const std::string& field : bounds.linkFields) ColumnIndex(field);
  bounds_ = bounds;
  page_.clear();
  keySearches_.clear();
  if (!bounds_.linked) linkGroups_.clear();
}

void KeysetSource::Forget() {
  page_.clear();
  linkGroups_.clear();
  keySearches_.clear();
}

bool KeysetSource::KeyLess::operator()(const std::vector<Value>& a,
                                       const std::vector<Value>& b) const {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (int c = CompareValues(a[i], b[i])) return c < 0;
  }
  return a.size() < b.size();
}

std::string KeysetSource::OrderExpression(std::size_t i) const {
  const int column = order_[i];
  std::string name = Quoted(columns_[column].name);
  if (!nullable_[column]) return name;
  // The stand-in for null would drop the column's collation: text keeps comparing
  // without trailing blanks.
  const bool text = columns_[column].type == FieldType::kText;
  return "coalesce(" + name + ", " + kNullKeyText + ")" + (text ? " COLLATE RTRIM" : "");
}

std::vector<Value> KeysetSource::KeyOf(const Row& row) const {
  std::vector<Value> key;
  for (int column : order_) {
    const Value& value = row.values[column];
    key.push_back(IsNull(value) && nullable_[column] ? Value{kNullKey} : value);
  }
  return key;
}

std::string KeysetSource::KeyComparison(const char* op, const std::vector<Value>& key,
                                        std::size_t count, std::vector<Value>& values) const {
  std::string left, right;
  for (std::size_t i = 0; i < count; ++i) {
    left += (i ? ", " : "") + OrderExpression(i);
    right += (i ? ", " : "") + Placeholder(values, key[i]);
  }
  return "(" + left + ") " + op + " (" + right + ")";
}

std::string KeysetSource::Restriction(std::vector<Value>& values, bool linked) const {
  // The master has no record: nothing, with the fixed condition kept for its
  // parameters, which every statement binds.
  if (bounds_.linked && linked && bounds_.linkValues.empty()) {
    return where_.empty() ? "0" : "0 AND (" + where_ + ")";
  }
  std::vector<std::string> parts;
  if (!where_.empty()) parts.push_back("(" + where_ + ")");
  if (bounds_.linked && linked) {
    for (std::size_t i = 0; i < bounds_.linkFields.size(); ++i) {
      parts.push_back(Quoted(columns_[ColumnIndex(bounds_.linkFields[i])].name) + " = " +
                      Placeholder(values, bounds_.linkValues[i]));
    }
  }
  if (bounds_.hasRange) {
    auto limited = [&](const std::vector<Value>& bound) {
      return std::min(bound.size(), order_.size());
    };
    if (std::size_t n = limited(bounds_.rangeStart)) {
      parts.push_back(KeyComparison(">=", bounds_.rangeStart, n, values));
    }
    if (std::size_t n = limited(bounds_.rangeEnd)) {
      parts.push_back(KeyComparison("<=", bounds_.rangeEnd, n, values));
    }
  }
  if (parts.empty()) return "1";
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " AND ") + part;
  return joined;
}

Statement& KeysetSource::Prepared(const std::string& sql) {
  auto& statement = statements_[sql];
  if (!statement) statement = backend_.Prepare(sql);
  statement->Reset();
  return *statement;
}

Statement& KeysetSource::Bound(const std::string& sql, const std::vector<Value>& values) {
  Statement& statement = Prepared(sql);
  for (const auto& [name, value] : whereParams_) statement.Bind(name, value);
  for (std::size_t i = 0; i < values.size(); ++i) {
    statement.Bind("__V" + std::to_string(i), values[i]);
  }
  return statement;
}

std::vector<Row> KeysetSource::Fetch(const std::string& extra, std::vector<Value> values,
                                     bool descending, int limit, bool linked) {
  std::string sql =
      "SELECT " + selectList_ + " FROM " + Quoted(table_) + " WHERE " + Restriction(values, linked);
  if (!extra.empty()) sql += " AND " + extra;
  sql += " ORDER BY ";
  const char* direction = descending ? " DESC" : "";
  for (std::size_t i = 0; i < order_.size(); ++i) sql += OrderExpression(i) + direction + ", ";
  sql += std::string("rowid") + direction + " LIMIT " + Placeholder(values, std::int64_t{limit});

  Statement& statement = Bound(sql, values);
  std::vector<Row> rows;
  while (statement.Step()) {
    Row row;
    row.rowId = std::get<std::int64_t>(statement.Column(0));
    row.values.reserve(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      row.values.push_back(statement.Column(static_cast<int>(i) + 1));
    }
    row.position = static_cast<std::int64_t>(rows.size());
    rows.push_back(std::move(row));
  }
  statement.Reset();
  return rows;
}

// Reads arm by arm, from the longest equal prefix of the key to none: each arm is an
// equality on a prefix of the order and one bound on the next field (the row id
// last), which is one index range. A row-value comparison would say the same in one
// statement, but where the query's own condition fixes a leading field SQLite then
// walks the index from that field's first entry, so every step costs a scan.
// An arm whose bound field still equals the data's last row (first, going back)
// can hold no row, nor can the shorter arms after it: reading them would walk
// every row the query's own condition fixes, since text columns compare without
// trailing blanks and SQLite then cannot see that such an arm is empty.
std::vector<Row> KeysetSource::FetchBeyond(const Row& from, bool forward, int limit) {
  std::vector<Value> key = KeyOf(from);
  key.emplace_back(std::in_place_type<std::int64_t>, from.rowId);
  std::optional<std::vector<Value>> edge;
  auto reachesEdge = [&](std::size_t field) {
    if (!edge) {
      std::vector<Row> end = Fetch({}, {}, forward, 1);
      if (end.empty()) return true;
      edge = KeyOf(end.front());
    }
    for (std::size_t i = 0; i <= field; ++i) {
      if (CompareValues(key[i], (*edge)[i]) != 0) return false;
    }
    return true;
  };
  std::vector<Row> rows;
  for (std::size_t fixed = order_.size() + 1; fixed-- > 0;) {
    const int wanted = limit - static_cast<int>(rows.size());
    if (wanted <= 0) break;
    if (fixed < order_.size() && reachesEdge(fixed)) break;
    std::vector<Value> values;
    std::string condition;
    for (std::size_t i = 0; i < fixed; ++i) {
      condition += OrderExpression(i) + " = " + Placeholder(values, key[i]) + " AND ";
    }
    const std::string field = fixed < order_.size() ? OrderExpression(fixed) : "rowid";
    condition += field + (forward ? " > " : " < ") + Placeholder(values, key[fixed]);
    for (Row& row : Fetch(condition, std::move(values), !forward, wanted)) {
      row.position = static_cast<std::int64_t>(rows.size());
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

bool KeysetSource::First(Row& out) {
  if (!ServeGroup()) {
    page_ = Fetch({}, {}, false, kPageSize);
    pageHoldsEnd_ = page_.size() < static_cast<std::size_t>(kPageSize);
  }
  if (page_.empty()) return false;
  out = page_.front();
  return true;
}

bool KeysetSource::Last(Row& out) {
  if (ServeGroup()) {
    if (page_.empty()) return false;
    out = page_.back();
    return true;
  }
  std::vector<Row> rows = Fetch({}, {}, true, 1);
  if (rows.empty()) return false;
  out = std::move(rows.front());
  out.position = -1;
  return true;
}

bool KeysetSource::Next(const Row& from, Row& out) {
  const std::int64_t next = from.position + 1;
  const std::int64_t size = static_cast<std::int64_t>(page_.size());
  if (from.position >= 0 && from.position < size && page_[from.position].rowId == from.rowId) {
    if (next < size) {
      out = page_[next];
      return true;
    }
    // A short page was read to the end of the data: asking again would only prove it.
    // Rows that other statements wrote since show after the next positioning, as do
    // their changes to the rows within a page.
    if (pageHoldsEnd_) return false;
  }
  page_ = FetchBeyond(from, true, kPageSize);
  pageHoldsEnd_ = page_.size() < static_cast<std::size_t>(kPageSize);
  if (page_.empty()) return false;
  out = page_.front();
  return true;
}

bool KeysetSource::Prior(const Row& from, Row& out) {
  if (from.position > 0 && from.position < static_cast<std::int64_t>(page_.size()) &&
      page_[from.position].rowId == from.rowId) {
    out = page_[from.position - 1];
    return true;
  }
  std::vector<Row> rows = FetchBeyond(from, false, 1);
  if (rows.empty()) return false;
  out = std::move(rows.front());
  out.position = -1;
  return true;
}

bool KeysetSource::Seek(const std::vector<Value>& key, bool exact, Row& out) {
  if (key.size() > order_.size()) {
    throw DbError("Key of " + std::to_string(key.size()) + " values for an order of " +
                  std::to_string(order_.size()) + " fields on table " + table_);
  }
  std::vector<Value> values, probe;
  for (std::size_t i = 0; i < key.size(); ++i) {
    probe.push_back(IsNull(key[i]) && nullable_[order_[i]] ? Value{kNullKey} : key[i]);
  }
  // Within a link group read ahead, the search is answered from its rows, in order.
  if (const LinkGroup* group = Group()) {
    page_ = group->rows;
    pageHoldsEnd_ = true;
    for (const Row& row : page_) {
      const std::vector<Value> rowKey = KeyOf(row);
      int comparison = 0;
      for (std::size_t i = 0; i < probe.size() && comparison == 0; ++i) {
        comparison = CompareValues(rowKey[i], probe[i]);
      }
      if (comparison < 0) continue;
      if (exact && comparison > 0) return false;
      out = row;
      return true;
    }
    return false;
  }
  const bool kept = exact && keepKeySearches_ && backend_.StatementsAreRoundTrips();
  if (kept) {
    if (auto found = keySearches_.find(probe); found != keySearches_.end()) {
      page_ = found->second;
      pageHoldsEnd_ = false;
      if (page_.empty()) return false;
      out = page_.front();
      return true;
    }
  }
  std::string condition;
  if (key.empty()) {
    condition = "";
  } else if (exact) {
    for (std::size_t i = 0; i < key.size(); ++i) {
      condition += (i ? " AND " : "") + OrderExpression(i) + " = " + Placeholder(values, probe[i]);
    }
  } else {
    condition = KeyComparison(">=", probe, key.size(), values);
  }
  page_ = Fetch(condition, std::move(values), false, kPageSize);
  // An exact search reads only the rows of its key; the data go on after them.
  pageHoldsEnd_ = !exact && page_.size() < static_cast<std::size_t>(kPageSize);
  if (kept) keySearches_[probe] = page_;
  if (page_.empty()) return false;
  out = page_.front();
  return true;
}

std::int64_t KeysetSource::Count() {
  if (const LinkGroup* group = Group()) return static_cast<std::int64_t>(group->rows.size());
  std::vector<Value> values;
  std::string sql = "SELECT count(*) FROM " + Quoted(table_) + " WHERE " + Restriction(values);
  Statement& statement = Bound(sql, values);
  statement.Step();
  std::int64_t count = std::get<std::int64_t>(statement.Column(0));
  statement.Reset();
  return count;
}

std::vector<Row> KeysetSource::Following(const Row& from, int count) {
  std::vector<Row> rows;
  const std::int64_t size = static_cast<std::int64_t>(page_.size());
  if (from.position < 0 || from.position >= size || page_[from.position].rowId != from.rowId) {
    return rows;
  }
  for (std::int64_t at = from.position + 1; at < size && count-- > 0; ++at)
    rows.push_back(page_[at]);
  return rows;
}

bool KeysetSource::Reread(Row& row) {
  Statement& statement =
      Prepared("SELECT " + selectList_ + " FROM " + Quoted(table_) + " WHERE rowid = :__ID");
  statement.Bind("__ID", row.rowId);
  if (!statement.Step()) return false;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    row.values[i] = statement.Column(static_cast<int>(i) + 1);
  }
  statement.Reset();
  return true;
}

std::int64_t KeysetSource::Insert(const std::vector<Value>& values) {
  // Null columns are left out so that the table's defaults (blank keys) apply.
  std::string names, placeholders;
  std::vector<Value> bound;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (IsNull(values[i])) continue;
    names += (names.empty() ? "" : ", ") + Quoted(columns_[i].name);
    placeholders += (placeholders.empty() ? "" : ", ") + Placeholder(bound, values[i]);
  }
  std::string sql = names.empty() ? "INSERT INTO " + Quoted(table_) + " DEFAULT VALUES"
                                  : "INSERT INTO " + Quoted(table_) + " (" + names + ") VALUES (" +
                                        placeholders + ")";
  Statement& statement = Prepared(sql);
  for (std::size_t i = 0; i < bound.size(); ++i) {
    statement.Bind("__V" + std::to_string(i), bound[i]);
  }
  statement.Step();
  statement.Reset();
  Forget();
  return statement.LastInsertId();
}

void KeysetSource::Update(std::int64_t rowId, const std::vector<Value>& before,
                          const std::vector<Value>& after) {
  std::string assignments;
  std::vector<Value> bound;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (before[i] == after[i]) continue;
    Value value = after[i];
    // Index columns never hold null: a cleared key field is stored blank.
    if (IsNull(value) && !nullable_[i]) value = BlankOf(columns_[i].type);
    assignments += (assignments.empty() ? "" : ", ") + Quoted(columns_[i].name) + " = " +
                   Placeholder(bound, std::move(value));
  }
  if (assignments.empty()) return;
  Statement& statement =
      Prepared("UPDATE " + Quoted(table_) + " SET " + assignments + " WHERE rowid = :__ID");
  for (std::size_t i = 0; i < bound.size(); ++i) {
    statement.Bind("__V" + std::to_string(i), bound[i]);
  }
  statement.Bind("__ID", rowId);
  statement.Step();
  statement.Reset();
  Forget();
}

std::unique_ptr<RowSource> KeysetSource::Staging() {
  return std::make_unique<StagedSource>(backend_, table_, columns_, nullable_);
}

void KeysetSource::Delete(std::int64_t rowId) {
  Statement& statement = Prepared("DELETE FROM " + Quoted(table_) + " WHERE rowid = :__ID");
  statement.Bind("__ID", rowId);
  statement.Step();
  statement.Reset();
  Forget();
}

}  // namespace payslip::db
