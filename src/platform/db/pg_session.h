#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace payslip::db {

// A finished result of the server, freed with its owner.
struct PgResultFree {
  void operator()(pg_result* result) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultFree>;

// One session with a PostgreSQL server (libpq), closed with its owner. Statements
// here are the server's own SQL with "$1" parameters, given as text.
class PgSession {
 public:
  // Connects with `conninfo` (a postgresql:// path as libpq reads it). Throws DbError
  // naming the server (without its password) and the reason.
  explicit PgSession(const std::string& conninfo);
  ~PgSession();
  PgSession(const PgSession&) = delete;
  PgSession& operator=(const PgSession&) = delete;

  // Runs one or more statements without parameters. Throws DbError.
  void Execute(const std::string& sql);
  // Runs one statement with text parameters (nullopt is NULL); answers its result.
  PgResult Query(const std::string& sql,
                 const std::vector<std::optional<std::string>>& params = {});
  // The first column of the first row as text, nullopt when no row or NULL.
  std::optional<std::string> Scalar(const std::string& sql,
                                    const std::vector<std::optional<std::string>>& params = {});
  // Throws DbError unless `result` finished well.
  PgResult Checked(pg_result* result, const std::string& sql) const;
  // True inside an open transaction (also a failed one).
  bool InTransaction() const;

  pg_conn* Handle() const { return conn_; }

 private:
  pg_conn* conn_ = nullptr;
};

}  // namespace payslip::db
