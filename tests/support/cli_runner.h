#pragma once

#include <string>
#include <vector>

namespace payslip::testing {

// What a run of the command-line host gave back.
struct CliOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built command-line host (named by the PAYSLIP_CLI environment variable,
// which ctest sets) with `args`, standard input empty, and collects its output.
CliOutcome RunCli(const std::vector<std::string>& args);

// True when `text` holds `part`.
inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace payslip::testing
