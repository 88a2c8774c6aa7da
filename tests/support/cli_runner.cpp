/*
 * Runs the command-line host named by PAYSLIP_CLI through the shell and captures its exit status,
 * standard output and standard error.
 */
#include "support/cli_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace payslip::testing {
namespace {

// Wraps a word in single quotes for the shell. Each quote inside becomes '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CliOutcome RunCli(const std::vector<std::string>& args) {
  const char* cli = std::getenv("PAYSLIP_CLI");
  // With no host named, the test fails and the default outcome, status -1, is returned.
  if (cli == nullptr || *cli == '\0') {
    ADD_FAILURE() << "PAYSLIP_CLI names no command-line host";
    return {};
  }
  TempDir dir;
  std::string command = Quoted(cli);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  // Output goes to files in a temporary folder that is removed when RunCli returns, after both
  // files have been read.
  command += " >" + Quoted(dir.File("out")) + " 2>" + Quoted(dir.File("err")) + " </dev/null";
  const int raw = std::system(command.c_str());
  // The status is the exit code, or -1 when the process did not exit normally.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir.File("out")),
          ReadFile(dir.File("err"))};
}

}  // namespace payslip::testing
