#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace payslip::cli {

// A usage error: the command line is wrong. The host prints it with the usage
// text and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options of one command: "--name value", "--flag", and positional words.
// Every option must be declared; an undeclared one is a UsageError naming it.
class Options {
 public:
  // `valued`: options that take a value; `flags`: options that take none.
  Options(const std::vector<std::string>& args, const std::vector<std::string>& valued,
          const std::vector<std::string>& flags);

  bool Has(const std::string& name) const;
  // The value of --name (the last one when repeated), or nullopt when absent.
  std::optional<std::string> Value(const std::string& name) const;
  // Every value of a repeatable option such as --set, in the order given.
  std::vector<std::string> Values(const std::string& name) const;
  // The value of --name as a whole number; a UsageError names the option otherwise.
  std::optional<long long> Number(const std::string& name) const;
  const std::vector<std::string>& Positional() const { return positional_; }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> flags_;
  std::vector<std::string> positional_;
};

}  // namespace payslip::cli
