#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Every SQL text the module runs, as the module builds it, with realistic values in
// place of the dialog's and the call's choices. Each statement runs against a freshly
// created, empty database: the payroll database, or the remote pay advice database for
// the statements of the remote window.
namespace payslip::payroll::corpus {

enum class CorpusDatabase { kPayroll, kRemote };

struct CorpusStatement {
  std::string name;                                         // what it is, as the test's name
  std::vector<std::string> lines;                           // the statement's lines
  std::vector<std::pair<std::string, std::string>> params;  // parameter name, text value
  CorpusDatabase database = CorpusDatabase::kPayroll;
};

// Shows a statement by its name in test output.
void PrintTo(const CorpusStatement& statement, std::ostream* out);

// Runs one corpus statement: translated, bound and opened (SELECT) or executed.
class SqlCorpusTest : public ::testing::TestWithParam<CorpusStatement> {};

// The test name of a statement: its name with every character other than a letter or
// digit turned into "_".
std::string CorpusTestName(const ::testing::TestParamInfo<CorpusStatement>& info);

}  // namespace payslip::payroll::corpus
