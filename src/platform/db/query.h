#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/data_set.h"
#include "platform/db/param.h"
#include "platform/db/sql_dialect.h"

namespace payslip::db {

// The statement text of a query, held as lines as the module builds it.
class SqlLines {
 public:
  void Clear() { lines_.clear(); }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  // Replaces the text by one statement (lines split at line breaks).
  void SetText(const std::string& text);
  // The lines joined by line breaks.
  std::string Text() const;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Empty() const { return lines_.empty(); }

 private:
  std::vector<std::string> lines_;
};

// An SQL statement of the module's dialect with named parameters. A SELECT that
// reads plain columns of one table gives a live result: it can be edited and
// appended, and it takes an index order for key searches. Other results are
// read-only. Statements without results run with ExecSQL.
class Query : public DataSet {
 public:
  using DataSet::DataSet;

  SqlLines sql;
  // Read the result forward only, as it is stepped, instead of holding it whole:
  // for a long result read once in order (a report's rows). Only the next record
  // and one step back are then possible.
  bool unidirectional = false;

  // The parameter `name` (any case) of the current text; a DbError names a missing one.
  Param& ParamByName(std::string_view name);
  const Params& Parameters();

  // Translates and checks the text once; Open and ExecSQL prepare on their own.
  void Prepare();
  void Unprepare();
  bool Prepared() const { return statement_ != nullptr; }

  // Runs a statement without results; answers the number of rows changed.
  std::int64_t ExecSQL();

 protected:
  std::unique_ptr<RowSource> MakeSource() override;

 private:
  // The translation of the current text; parameters follow a changed text.
  const TranslatedSql& Translation();
  void CheckPasswords(const TranslatedSql& translated);
  // The prepared statement with the parameters bound.
  Statement& BoundStatement();
  std::int64_t ExecBatch(const TranslatedSql& translated);
  std::optional<TableSchema> LiveSchema(const TranslatedSql& translated);

  Params params_;
  std::shared_ptr<const TranslatedSql> translated_;
  std::string translatedText_;
  std::unique_ptr<Statement> statement_;
  std::uint64_t statementGeneration_ = 0;
};

}  // namespace payslip::db
