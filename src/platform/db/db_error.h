#pragma once

#include <stdexcept>
#include <string>

namespace payslip::db {

// Every failure of the database client: the database's own message, and the
// statement that failed when there was one (what() then names both).
class DbError : public std::runtime_error {
 public:
  explicit DbError(const std::string& message, std::string statement = {});

  // The message without the statement.
  const std::string& Message() const { return message_; }
  // The SQL text that failed, empty when the failure was not a statement's.
  const std::string& Statement() const { return statement_; }

 private:
  std::string message_;
  std::string statement_;
};

}  // namespace payslip::db
