/*
 * Wraps one libpq connection. Execute, Query and Scalar send statements and pass each result
 * through Checked, which returns results that finished well and otherwise throws DbError. Before
 * throwing, Checked trims the server's message and upper-cases the names it quotes, so errors read
 * with the names the client knows.
 */
#include "platform/db/pg_session.h"

#include <libpq-fe.h>

#include <cctype>
#include <string_view>

#include "platform/db/db_error.h"
#include "platform/db/server_path.h"

namespace payslip::db {

void PgResultFree::operator()(pg_result* result) const { PQclear(result); }

PgSession::PgSession(const std::string& conninfo) {
  // A null handle means libpq could not even allocate a connection.
  conn_ = PQconnectdb(conninfo.c_str());
  if (conn_ == nullptr) throw DbError("Unable to open database " + ShownServerPath(conninfo));
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string reason = PQerrorMessage(conn_);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    PQfinish(conn_);
    conn_ = nullptr;
    throw DbError("Unable to open database " + ShownServerPath(conninfo) + ": " + reason);
  }
  // Messages of the server stay out of standard error; errors come back as results.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
}

PgSession::~PgSession() {
  if (conn_ != nullptr) PQfinish(conn_);
}

// Ownership is taken first, so the raw result is freed even when this throws. A null result counts
// as a fatal error and takes the connection's message. For example, ERROR:  relation "staff" does
// not exist becomes relation "STAFF" does not exist.
PgResult PgSession::Checked(pg_result* raw, const std::string& sql) const {
  PgResult result(raw);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
    return result;
  }
  std::string message = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn_);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  if (message.rfind("ERROR:  ", 0) == 0) message.erase(0, 8);
  // Names are stored in lower case; the client knows them in upper case.
  for (std::string_view what : {"column \"", "relation \"", "table \""}) {
    for (std::size_t at = message.find(what); at != std::string::npos;
         at = message.find(what, at + 1)) {
      for (std::size_t i = at + what.size(); i < message.size() && message[i] != '"'; ++i) {
        message[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[i])));
      }
    }
  }
  // A broken connection is named in the message, because every later statement on it will fail
  // too.
  if (PQstatus(conn_) != CONNECTION_OK)
    message = "The connection to the server was lost: " + message;
  throw DbError(message, sql);
}

void PgSession::Execute(const std::string& sql) { Checked(PQexec(conn_, sql.c_str()), sql); }

PgResult PgSession::Query(const std::string& sql,
                          const std::vector<std::optional<std::string>>& params) {
  std::vector<const char*> values;
  // A nullopt parameter becomes a null pointer, which libpq sends as SQL NULL. With no types
  // given, the server infers each parameter's type, and every value goes as text.
  for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
  return Checked(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0),
                 sql);
}

std::optional<std::string> PgSession::Scalar(
    const std::string& sql, const std::vector<std::optional<std::string>>& params) {
  PgResult result = Query(sql, params);
  if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0)) return std::nullopt;
  return std::string(PQgetvalue(result.get(), 0, 0));
}

bool PgSession::InTransaction() const {
  const PGTransactionStatusType status = PQtransactionStatus(conn_);
  // A failed transaction still counts as open: it must be rolled back before the session can run
  // anything else.
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

}  // namespace payslip::db
