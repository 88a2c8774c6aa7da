/*
 * Maps the client's field kinds to server column types and creates payroll tables and their
 * register in a given schema. Date, time, timestamp and logical columns use domains named after
 * their kind, so format_type reports those names and DeclarationOfPgType (or ads_decl on the
 * server) can turn a column type back into the client's declaration. The setup script defines, as
 * temporary objects of one session, the functions that rewritten statements call and the catalogue
 * views the client queries. Every name passes through PgName, so all callers must look names up in
 * lower case.
 */
#include "platform/db/pg_schema.h"

#include <algorithm>
#include <cctype>

#include "platform/db/names.h"
#include "platform/db/pg_session.h"
#include "platform/db/sqlite_backend.h"

namespace payslip::db {
namespace {

// Each text kind of the client keeps its own type name on the server, so that a table's
// columns read back as the kinds they were made as.
struct DomainType {
  FieldType type;
  const char* domain;
  const char* base;
};
// Date, time and timestamp are text with byte ("C") ordering, so values compare character by
// character; logical is a smallint holding 0 or 1.
constexpr DomainType kDomains[] = {
    {FieldType::kDate, "payslip_date", "text COLLATE \"C\""},
    {FieldType::kTime, "payslip_time", "text COLLATE \"C\""},
    {FieldType::kTimestamp, "payslip_timestamp", "text COLLATE \"C\""},
    {FieldType::kLogical, "payslip_logical", "smallint"},
};

// Checks the domains first and otherwise maps by kind. For example, kText of width 12 gives
// character(12) COLLATE "C", and width 0 or less gives character(1). Kinds without a case fall
// back to C-collated text.
std::string ColumnType(FieldType type, int width, const std::string& typeSchema) {
  for (const DomainType& name : kDomains) {
    if (name.type == type) return PgName(typeSchema) + "." + name.domain;
  }
  switch (type) {
    case FieldType::kText:
      // Fixed-width text: trailing blanks never count; bytes order as on the embedded engine.
      return "character(" + std::to_string(width > 0 ? width : 1) + ") COLLATE \"C\"";
    case FieldType::kMemo:
      return "text COLLATE \"C\"";
    case FieldType::kInteger:
    case FieldType::kAutoInc:
      return "bigint";
    case FieldType::kSmallInt:
      return "smallint";
    case FieldType::kReal:
      return "double precision";
    case FieldType::kMoney:
      // numeric(19,4) holds up to 15 digits before the decimal point and 4 after it.
      return "numeric(19,4)";
    case FieldType::kBlob:
      return "bytea";
    default:
      return "text COLLATE \"C\"";
  }
}

const char* kSetup = R"SQL(
CREATE FUNCTION pg_temp.ads_right(t text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN n <= 0 THEN '' ELSE right(t, CAST(LEAST(n, 1000000000) AS integer)) END $$;
CREATE FUNCTION pg_temp.ads_locate(needle text, t text, start bigint) RETURNS bigint LANGUAGE sql
  IMMUTABLE AS $$ SELECT CASE WHEN strpos(substr(t, CAST(GREATEST(start, 1) AS integer)), needle) = 0
  THEN 0 ELSE strpos(substr(t, CAST(GREATEST(start, 1) AS integer)), needle) + GREATEST(start, 1) - 1
  END $$;
CREATE FUNCTION pg_temp.space(n bigint) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT repeat(' ', CAST(GREATEST(n, 0) AS integer)) $$;
CREATE FUNCTION pg_temp.truncate(x double precision, d bigint DEFAULT 0) RETURNS double precision
  LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(x * 10 ^ d) / 10 ^ d $$;
CREATE FUNCTION pg_temp.ads_int(x text) RETURNS bigint LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN x IS NULL THEN NULL ELSE
  coalesce(CAST(substring(ltrim(x) from '^[+-]?[0-9]{1,18}') AS bigint), 0) END $$;
CREATE FUNCTION pg_temp.ads_int(x double precision) RETURNS bigint LANGUAGE sql IMMUTABLE
  AS $$ SELECT CAST(trunc(x) AS bigint) $$;
CREATE FUNCTION pg_temp.ads_int(x numeric) RETURNS bigint LANGUAGE sql IMMUTABLE
  AS $$ SELECT CAST(trunc(x) AS bigint) $$;
CREATE FUNCTION pg_temp.ads_text(x text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT x $$;
CREATE FUNCTION pg_temp.ads_text(x bigint) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CAST(x AS text) $$;
CREATE FUNCTION pg_temp.ads_text(x integer) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CAST(x AS text) $$;
CREATE FUNCTION pg_temp.ads_text(x smallint) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CAST(x AS text) $$;
CREATE FUNCTION pg_temp.ads_text(x double precision) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN s ~ '^-?[0-9]+$' THEN s || '.0' ELSE s END
  FROM (SELECT CAST(x AS text) AS s) AS t $$;
CREATE FUNCTION pg_temp.ads_text(x numeric) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT pg_temp.ads_text(CAST(x AS double precision)) $$;
CREATE FUNCTION pg_temp.ads_text(x bytea) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT convert_from(x, 'UTF8') $$;
CREATE FUNCTION pg_temp.ads_date(x text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN x ~ '^\d{4}-\d{2}-\d{2}' THEN substr(x, 1, 10) END $$;
CREATE FUNCTION pg_temp.ads_datetime(x text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN x ~ '^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?'
  THEN substr(rpad(x, 19, ' 00:00:00'), 1, 19) END $$;
CREATE FUNCTION pg_temp.ads_time(x text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN x ~ '^\d{2}:\d{2}:\d{2}' THEN substr(x, 1, 8)
  WHEN x ~ '^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}' THEN substr(x, 12, 8)
  WHEN x ~ '^\d{4}-\d{2}-\d{2}$' THEN '00:00:00' END $$;
CREATE FUNCTION pg_temp.ads_strftime(f text, x text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN d IS NULL THEN NULL ELSE replace(replace(replace(replace(replace(replace(
  f, '%Y', substr(d, 1, 4)), '%m', substr(d, 6, 2)), '%d', substr(d, 9, 2)), '%H', substr(d, 12, 2)),
  '%M', substr(d, 15, 2)), '%S', substr(d, 18, 2)) END
  FROM (SELECT CASE WHEN x ~ '^\d{2}:\d{2}:\d{2}' THEN '2000-01-01 ' || x
  ELSE pg_temp.ads_datetime(x) END AS d) AS parts $$;
CREATE FUNCTION pg_temp.ads_decl(t text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN t LIKE 'character(%' THEN 'CHAR' || substr(t, 10)
  WHEN t = 'text' THEN 'TEXT' WHEN t IN ('bigint', 'integer') THEN 'INTEGER'
  WHEN t = 'smallint' THEN 'SMALLINT' WHEN t = 'double precision' THEN 'DOUBLE'
  WHEN t LIKE 'numeric%' THEN 'MONEY_REAL' WHEN t LIKE '%payslip_date' THEN 'DATE'
  WHEN t LIKE '%payslip_timestamp' THEN 'TIMESTAMP' WHEN t LIKE '%payslip_time' THEN 'TIME'
  WHEN t LIKE '%payslip_logical' THEN 'LOGICAL' WHEN t = 'bytea' THEN 'BLOB' ELSE upper(t) END $$;
CREATE FUNCTION pg_temp.pragma_table_info(t text)
  RETURNS TABLE(cid integer, name text, type text, "notnull" integer, pk integer)
  LANGUAGE sql STABLE AS $$ SELECT CAST(a.attnum AS integer) - 1, upper(a.attname),
  pg_temp.ads_decl(format_type(a.atttypid, a.atttypmod)),
  CASE WHEN a.attnotnull THEN 1 ELSE 0 END, 0 FROM pg_attribute a
  WHERE a.attrelid = to_regclass(quote_ident(lower(t))) AND a.attnum > 0 AND NOT a.attisdropped
  AND a.attname <> 'rowid' ORDER BY a.attnum $$;
CREATE TEMP VIEW system_columns AS SELECT upper(c.relname) AS parent, upper(a.attname) AS name,
  pg_temp.ads_decl(format_type(a.atttypid, a.atttypmod)) AS field_type,
  CAST(a.attnum AS integer) AS field_num
  FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
  WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind = 'r'
  AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'rowid'
  AND c.relname <> 'payslip_tables';
CREATE TEMP VIEW system_tables AS SELECT upper(c.relname) AS name FROM pg_class c
  WHERE c.relnamespace = CAST(current_schema() AS regnamespace) AND c.relkind = 'r'
  AND c.relname <> 'payslip_tables';
)SQL";

}  // namespace

// Lower-cases each character and doubles embedded quotes, so Pay"Rate becomes "pay""rate". Because
// every name is lowered, names that differ only in case refer to the same object.
std::string PgName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    quoted += lower;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

const std::string& PgSessionSetupSql() {
  // Built once on the first call; later calls return the same string.
  static const std::string sql = kSetup;
  return sql;
}

// Must agree with ads_decl in the setup script, which maps the same way on the server. For
// example, character(12) keeps its "(12)" as CHAR(12), and numeric(19,4) becomes MONEY_REAL. The
// domain names are matched by suffix because format_type may qualify them with their schema. Any
// other type comes back upper-cased.
std::string DeclarationOfPgType(std::string_view t) {
  if (t.starts_with("character(")) return "CHAR" + std::string(t.substr(9));
  if (t == "text") return "TEXT";
  if (t == "bigint" || t == "integer") return "INTEGER";
  if (t == "smallint") return "SMALLINT";
  if (t == "double precision") return "DOUBLE";
  if (t.starts_with("numeric")) return "MONEY_REAL";
  if (t.ends_with("payslip_date")) return "DATE";
  if (t.ends_with("payslip_timestamp")) return "TIMESTAMP";
  if (t.ends_with("payslip_time")) return "TIME";
  if (t.ends_with("payslip_logical")) return "LOGICAL";
  if (t == "bytea") return "BLOB";
  return UpperCase(t);
}

void CreatePgTypes(PgSession& session, const std::string& schema) {
  for (const DomainType& name : kDomains) {
    // Looks the domain up by schema and name in pg_type; an existing type of that name is kept as
    // it is, whatever its base.
    const bool exists =
        session
            .Scalar(
                "SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
                "WHERE n.nspname = $1 AND t.typname = $2",
                {schema, std::string(name.domain)})
            .has_value();
    if (!exists) {
      session.Execute("CREATE DOMAIN " + PgName(schema) + "." + name.domain + " AS " + name.base);
    }
  }
}

// The register table is created first so that each table's row can be inserted right after the
// table itself.
void CreatePgTables(PgSession& session, const std::string& schema, const std::string& typeSchema,
                    const std::vector<TableSchema>& tables, const std::string& tablePassword) {
  const std::string prefix = PgName(schema) + ".";
  session.Execute("CREATE TABLE " + prefix + kTableRegister +
                  " (name text PRIMARY KEY, encrypted integer NOT NULL, password text)");
  for (const TableSchema& table : tables) {
    std::vector<std::string> indexed;
    for (const IndexSchema& index : table.indexes) {
      // Collects every field named in any index of the table, to decide which columns become NOT
      // NULL.
      for (const std::string& field : SplitFieldNames(index.fields)) indexed.push_back(field);
    }
    std::string sql = "CREATE TABLE " + prefix + PgName(table.name) + " (";
    for (const ColumnSchema& column : table.columns) {
      sql += PgName(column.name) + " ";
      // An autoincrement column becomes an identity primary key and takes no other type or
      // default.
      if (column.type == FieldType::kAutoInc) {
        sql += "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, ";
        continue;
      }
      sql += ColumnType(column.type, column.width, typeSchema);
      // Columns are compared upper-cased against the split index field names.
      const bool isIndexed =
          std::find(indexed.begin(), indexed.end(), UpperCase(column.name)) != indexed.end();
      // An indexed column cannot hold NULL: numeric kinds default to 0 and others to the empty
      // string.
      if (isIndexed) sql += IsNumeric(column.type) ? " NOT NULL DEFAULT 0" : " NOT NULL DEFAULT ''";
      sql += ", ";
    }
    // Each table gets the hidden rowid column last, as its own unique identity.
    sql += std::string(kPgRowId) + " bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE)";
    session.Execute(sql);
    int number = 0;
    for (const IndexSchema& index : table.indexes) {
      std::string columns;
      for (const std::string& field : SplitFieldNames(index.fields)) {
        // Index names are the table name plus a running number (for example a table's second index
        // is named table_2). Each index is created in the table's schema.
        columns += (columns.empty() ? "" : ", ") + PgName(field);
      }
      session.Execute(std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      PgName(table.name + "_" + std::to_string(++number)) + " ON " + prefix +
                      PgName(table.name) + " (" + columns + ")");
    }
    // Query is used rather than Execute because the values go in as parameters; an unencrypted
    // table stores NULL as its password.
    session.Query("INSERT INTO " + prefix + kTableRegister + " VALUES ($1, $2, $3)",
                  {TableKey(table.name), std::string(table.encrypted ? "1" : "0"),
                   table.encrypted ? std::optional<std::string>(tablePassword) : std::nullopt});
  }
}

}  // namespace payslip::db
