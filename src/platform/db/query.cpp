#include "platform/db/query.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/forward_source.h"
#include "platform/db/keyset_source.h"
#include "platform/db/materialized_source.h"
#include "platform/db/names.h"

namespace payslip::db {

void SqlLines::SetText(const std::string& text) {
  lines_.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = end + 1;
  }
}

std::string SqlLines::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

const TranslatedSql& Query::Translation() {
  std::string text = sql.Text();
  if (!translated_ || text != translatedText_) {
    translated_ = GetConnection().Translate(text);
    translatedText_ = std::move(text);
    params_.Reset(translated_->parameters);
    statement_.reset();
  }
  return *translated_;
}

Param& Query::ParamByName(std::string_view name) {
  Translation();
  return params_.ParamByName(name);
}

const Params& Query::Parameters() {
  Translation();
  return params_;
}

void Query::Prepare() {
  const TranslatedSql& translated = Translation();
  if (statement_ && statementGeneration_ == GetConnection().Generation()) return;
  statement_ = GetConnection().Db().Prepare(translated.sql);
  statementGeneration_ = GetConnection().Generation();
}

void Query::Unprepare() { statement_.reset(); }

void Query::CheckPasswords(const TranslatedSql& translated) {
  for (const std::string& table : translated.tables) {
    GetConnection().CheckTableAccess(table, PasswordsFor(table));
  }
}

Statement& Query::BoundStatement() {
  Prepare();
  statement_->Reset();
  for (const Param& param : params_.All()) statement_->Bind(param.Name(), param.RawValue());
  return *statement_;
}

// The table a live select reads, narrowed to the columns it names; nullopt when the
// result is not plain columns of that table (then it is read into memory instead).
std::optional<TableSchema> Query::LiveSchema(const TranslatedSql& translated) {
  if (!translated.live) return std::nullopt;
  std::optional<TableSchema> schema = GetConnection().DescribeTable(translated.live->table);
  if (!schema) throw DbError("Table " + translated.live->table + " not found", translated.sql);
  // Preparing checks the text (a misspelt column fails here) and names the result.
  Prepare();
  TableSchema narrowed = *schema;
  narrowed.columns.clear();
  for (int i = 0; i < statement_->ColumnCount(); ++i) {
    auto column = std::find_if(
        schema->columns.begin(), schema->columns.end(),
        [&](const ColumnSchema& c) { return SameName(c.name, statement_->ColumnName(i)); });
    if (column == schema->columns.end() || statement_->ColumnTable(i).empty()) return std::nullopt;
    narrowed.columns.push_back(*column);
  }
  return narrowed;
}

std::unique_ptr<RowSource> Query::MakeSource() {
  const TranslatedSql& translated = Translation();
  if (!translated.returnsRows) throw DbError("The statement returns no records", translated.sql);
  CheckPasswords(translated);
  if (unidirectional) return std::make_unique<ForwardSource>(BoundStatement());
  if (std::optional<TableSchema> schema = LiveSchema(translated)) {
    std::vector<std::pair<std::string, Value>> bound;
    for (const Param& param : params_.All()) bound.emplace_back(param.Name(), param.RawValue());
    auto source = std::make_unique<KeysetSource>(GetConnection().Db(), *schema,
                                                 translated.live->where, std::move(bound));
    source->SetOrder(translated.live->orderBy);
    return source;
  }
  Statement& statement = BoundStatement();
  auto source = std::make_unique<MaterializedSource>(statement);
  statement.Reset();
  return source;
}

std::int64_t Query::ExecSQL() {
  const TranslatedSql& translated = Translation();
  CheckPasswords(translated);
  if (translated.statements.size() > 1) return ExecBatch(translated);
  Statement& statement = BoundStatement();
  while (statement.Step()) {
  }
  std::int64_t changed = statement.Changes();
  statement.Reset();
  return changed;
}

// Several statements in one text run one after the other, each with its own parameters.
std::int64_t Query::ExecBatch(const TranslatedSql& translated) {
  std::int64_t changed = 0;
  for (const TranslatedStatement& part : translated.statements) {
    std::unique_ptr<Statement> statement = GetConnection().Db().Prepare(part.sql);
    for (const std::string& name : part.parameters) {
      statement->Bind(name, params_.ParamByName(name).RawValue());
    }
    while (statement->Step()) {
    }
    changed += statement->Changes();
  }
  return changed;
}

}  // namespace payslip::db
