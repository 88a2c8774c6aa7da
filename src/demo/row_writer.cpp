/*
 * Inserts rows into one database table through a single prepared INSERT whose named parameters
 * match columns checked against the live schema. The constructor resolves each requested column
 * case-insensitively, rejects unknown ones, and adds any index column the caller left out, so
 * index columns always get a value. Typed setters convert values and store them in per-column
 * slots; callers chain them and finish with Insert, which binds every slot, sends the row and
 * clears the slots for the next one. A column that is not set before Insert takes its blank, which
 * for index columns is 0 or an empty string.
 */
#include "demo/row_writer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"

namespace payslip::demo {

namespace {

// Collects the field names of every index on the table; a field in several indexes appears more
// than once, which the membership test below tolerates.
std::vector<std::string> IndexColumns(const db::TableSchema& schema) {
  std::vector<std::string> columns;
  for (const db::IndexSchema& index : schema.indexes) {
    for (std::string& field : db::SplitFieldNames(index.fields))
      columns.push_back(std::move(field));
  }
  return columns;
}

}  // namespace

RowWriter::RowWriter(db::Connection& connection, std::string_view table,
                     std::vector<std::string_view> columns)
    : table_(table) {
  std::optional<db::TableSchema> schema = connection.DescribeTable(table);
  if (!schema) throw db::DbError("demo database: table " + table_ + " does not exist");
  const std::vector<std::string> indexed = IndexColumns(*schema);
  // Matches names case-insensitively against the schema and returns the stored column, or nullptr.
  auto stored = [&](std::string_view name) -> const db::ColumnSchema* {
    const std::string key = db::UpperCase(name);
    for (const db::ColumnSchema& column : schema->columns) {
      if (db::UpperCase(column.name) == key) return &column;
    }
    return nullptr;
  };
  // Width is kept only for text columns; other types get 0, which turns off the length check in
  // Text.
  auto slotOf = [&](const db::ColumnSchema& column) {
    Slot slot;
    slot.parameter = ":" + db::UpperCase(column.name);
    slot.column = column.name;
    slot.type = column.type;
    slot.width = column.type == db::FieldType::kText ? column.width : 0;
    // Index columns are kept non-null.
    if (std::find(indexed.begin(), indexed.end(), db::UpperCase(column.name)) != indexed.end()) {
      slot.blank =
          db::IsNumeric(column.type) ? db::Value{std::int64_t{0}} : db::Value{std::string()};
    }
    return slot;
  };

  // Gathers every unknown name before throwing, so one error lists them all, e.g. "A, B".
  std::string missing;
  for (std::string_view name : columns) {
    const db::ColumnSchema* column = stored(name);
    if (!column) {
      missing += (missing.empty() ? "" : ", ") + std::string(name);
      continue;
    }
    names_.emplace_back(name);
    slots_.push_back(slotOf(*column));
  }
  if (!missing.empty()) {
    throw db::DbError("demo database: table " + table_ + " has no column " + missing);
  }
  // Index columns the generator leaves unset still need their blank value.
  for (const db::ColumnSchema& column : schema->columns) {
    const bool declared = std::any_of(slots_.begin(), slots_.end(),
                                      [&](const Slot& slot) { return slot.column == column.name; });
    Slot slot = slotOf(column);
    if (declared || db::IsNull(slot.blank) || column.type == db::FieldType::kAutoInc) continue;
    names_.push_back(column.name);
    slots_.push_back(std::move(slot));
  }
  // Lookup uses the name exactly as given by the caller, or the schema spelling for columns added
  // automatically.
  for (std::size_t i = 0; i < names_.size(); ++i) byName_.emplace(names_[i], i);

  std::string names, values;
  for (const Slot& slot : slots_) {
    names += (names.empty() ? "\"" : ", \"") + slot.column + "\"";
    values += (values.empty() ? "" : ", ") + slot.parameter;
  }
  // With no columns at all the statement falls back to DEFAULT VALUES.
  const std::string sql = names.empty() ? "INSERT INTO \"" + schema->name + "\" DEFAULT VALUES"
                                        : "INSERT INTO \"" + schema->name + "\" (" + names +
                                              ") VALUES (" + values + ")";
  insert_ = connection.Db().Prepare(sql);
}

RowWriter::~RowWriter() = default;

// Throws std::logic_error for a name not declared at construction, so a misspelled setter fails at
// once.
RowWriter::Slot& RowWriter::SlotOf(std::string_view column) {
  auto it = byName_.find(column);
  if (it == byName_.end()) {
    throw std::logic_error("demo database: column " + std::string(column) +
                           " was not declared for " + table_);
  }
  return slots_[it->second];
}

void RowWriter::Store(std::string_view column, db::Value value) {
  Slot& slot = SlotOf(column);
  slot.value = std::move(value);
  slot.set = true;
}

// Trailing spaces are trimmed before the width test, and an all-space value becomes empty: "ABC
// " is stored as "ABC", while trimmed text longer than the column width throws.
RowWriter& RowWriter::Text(std::string_view column, std::string_view value) {
  const std::size_t end = value.find_last_not_of(' ');
  const std::string_view trimmed =
      end == std::string_view::npos ? std::string_view{} : value.substr(0, end + 1);
  const Slot& slot = SlotOf(column);
  if (slot.width > 0 && static_cast<int>(trimmed.size()) > slot.width) {
    throw std::logic_error("demo database: '" + std::string(trimmed) + "' is longer than " +
                           table_ + "." + slot.column + " (" + std::to_string(slot.width) + ")");
  }
  Store(column, std::string(trimmed));
  return *this;
}

RowWriter& RowWriter::Money(std::string_view column, Cents value) {
  Store(column, AsDouble(value));
  return *this;
}

RowWriter& RowWriter::Real(std::string_view column, double value) {
  Store(column, value);
  return *this;
}

RowWriter& RowWriter::Quantity(std::string_view column, Hundredths value) {
  Store(column, AsDouble(value));
  return *this;
}

RowWriter& RowWriter::Integer(std::string_view column, std::int64_t value) {
  Store(column, value);
  return *this;
}

RowWriter& RowWriter::Day(std::string_view column, Date value) {
  Store(column, FormatIsoDate(value));
  return *this;
}

RowWriter& RowWriter::Logical(std::string_view column, bool value) {
  Store(column, std::int64_t{value ? 1 : 0});
  return *this;
}

// A logical column stores 1 or 0; any other type gets the text "T" or "F", which still passes
// through Text's width check.
RowWriter& RowWriter::Flag(std::string_view column, bool value) {
  Slot& slot = SlotOf(column);
  if (slot.type == db::FieldType::kLogical) return Logical(column, value);
  return Text(column, value ? "T" : "F");
}

// Each slot is bound with its set value or its blank and then cleared. Step sends the row, and
// Reset readies the statement for the next row.
void RowWriter::Insert() {
  for (Slot& slot : slots_) {
    insert_->Bind(slot.parameter, slot.set ? slot.value : slot.blank);
    slot.set = false;
  }
  insert_->Step();
  insert_->Reset();
  ++rows_;
}

}  // namespace payslip::demo
