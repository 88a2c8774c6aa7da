#pragma once

#include <string>
#include <vector>

#include "platform/db/field_type.h"

namespace payslip::db {

struct ColumnSchema {
  std::string name;
  FieldType type = FieldType::kText;
  int width = 0;  // characters, for kText only
  // As stored: the column refuses null (index columns, which default to blank).
  // Table definitions leave it to the indexes.
  bool notNull = false;
};

// An index order, written as the client writes IndexFieldNames: "EMPCODE;PERIOD;CYCLE".
struct IndexSchema {
  std::string fields;
  bool unique = false;
};

// One table of a database. Columns that take part in an index are stored NOT NULL
// (blank text, zero) so that orders and key searches never meet a null.
struct TableSchema {
  std::string name;
  std::vector<ColumnSchema> columns;
  std::vector<IndexSchema> indexes;
  // On a free-table connection an encrypted table is reached only with its table password.
  bool encrypted = false;
};

}  // namespace payslip::db
