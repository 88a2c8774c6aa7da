// preview: the payslip dialog's Preview driven from the command line, its PDF and
// text dumps read back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_database.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/printer_device.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::cli {
namespace {

namespace fs = std::filesystem;
using payslip::testing::Contains;
using payslip::testing::RunCli;

// Reads the whole file into a string in binary mode, so tabs and line ends reach the Contains
// checks byte for byte.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard output of a shell command.
std::string Output(const std::string& command) {
  // The pipe is owned by a unique_ptr with pclose as its deleter, so the child's stream is closed
  // on every return path. If popen fails, the pointer is null and the loop's first test stops it,
  // so the result is an empty string. fgets reads at most 4095 characters a call, and a longer
  // line arrives in pieces that are appended in order.
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}

// Runs pdfinfo and parses the number after the six-character "Pages:" label. std::stoi skips the
// blanks that follow, so "Pages:          12" gives 12. With stderr discarded, a missing tool or
// an unreadable file leaves no label, and the result is -1.
int PdfPages(const std::string& pdf) {
  const std::string info = Output("pdfinfo '" + pdf + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Each dump line starts with its page number. std::stoi stops at the first tab, so
// "3\tppHeaderBand2\t..." records page 3. The set drops repeats, so its size is the count of
// distinct pages.
std::set<int> DumpPages(const std::string& dump) {
  std::set<int> pages;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) pages.insert(std::stoi(line));
  return pages;
}

// A demo company of 12 employees per test, in its own folder.
class PreviewCommandTest : public ::testing::Test {
 protected:
  // Each test gets a freshly generated demo.add with 12 employees in its own temporary folder, so
  // database edits made by one test never reach another.
  PreviewCommandTest() {
    demo::DemoOptions options;
    options.path = dir_.File("demo.add");
    options.employees = 12;
    demo::CreateDemoDatabase(options);
  }

  // Holds the arguments every run shares: the demo database, user ADMIN, period 202406 and two
  // control settings. The test's own arguments are appended last.
  std::vector<std::string> Args(std::vector<std::string> more) {
    std::vector<std::string> args = {
        "preview", "--db",  dir_.File("demo.add"), "--user", "ADMIN",        "--period",
        "202406",  "--set", "DBRadioGroupSort=0",  "--set",  "RadioGroup1=4"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  // Puts the giro date and the bank check box ahead of the test's arguments.
  // ValidationErrorsEndWithNothingWritten calls Args directly, and without this date the command
  // refuses to run.
  std::vector<std::string> MonthArgs(std::vector<std::string> more) {
    more.insert(more.begin(),
                {"--set", "wwDBDateTimePicker1=2024-06-28", "--set", "CheckBoxBank=T"});
    return Args(more);
  }

  // Opens a separate connection to the demo database and runs one statement with the payroll table
  // password enabled before ExecSQL.
  void Exec(const std::string& sql) {
    db::Connection connection;
    connection.connectPath = dir_.File("demo.add");
    connection.Open();
    db::Query query(connection, "exec");
    query.sql.Add(sql);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.ExecSQL();
  }

  // Entries of the test's folder besides the database.
  std::vector<std::string> Written() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 is a prefix test, so demo.add and any entry whose name starts with
      // it are left out. The names come back in directory order, unsorted.
      if (name.rfind("demo.add", 0) != 0) names.push_back(name);
    }
    return names;
  }

  payslip::testing::TempDir dir_;
};

TEST_F(PreviewCommandTest, SavesThePayslipsAsPdfWithTheirTextDump) {
  const std::string pdf = dir_.File("payslips.pdf");
  const std::string dump = dir_.File("payslips.txt");
  const std::string listing = dir_.File("listing.txt");
  const auto run =
      RunCli(MonthArgs({"--out", pdf, "--text-dump", dump, "--listing-dump", listing}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "payslips saved as " + pdf));

  const int pages = PdfPages(pdf);
  // With 12 employees the PDF is expected to have at least 10 pages.
  EXPECT_GE(pages, 10);
  // The "-" argument makes pdftotext write to standard output, where Output collects it.
  const std::string text = Output("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  EXPECT_TRUE(Contains(text, "PAYSLIP ADVICE"));
  EXPECT_TRUE(Contains(text, "TOTAL EARNINGS"));
  EXPECT_TRUE(Contains(text, "E00001"));

  const std::string dumped = Read(dump);
  // Each piece is a tab-delimited stretch of a dump line, such as a band name followed by a
  // component name, so a match cannot come from unrelated text.
  for (const char* piece : {"\tppHeaderBand2\tppDBText8\t", "\tE00001\n", "\tppDBCalc1\t",
                            "\tppDetailBand2\t", "\tppLabelNETT_CURR\t", "\tPAYSLIP ADVICE\n"}) {
    EXPECT_TRUE(Contains(dumped, piece)) << piece;
  }
  // Pages are numbered as the PDF numbers them.
  const std::set<int> dumpPages = DumpPages(dumped);
  ASSERT_FALSE(dumpPages.empty());
  // Together with the next two checks, this proves the dump covers every page from 1 to the PDF's
  // count with no gaps. For a 12-page PDF the set must be exactly {1..12}.
  EXPECT_EQ(*dumpPages.begin(), 1);
  EXPECT_EQ(*dumpPages.rbegin(), pages);
  EXPECT_EQ(static_cast<int>(dumpPages.size()), pages);
  // The lines add up: the listing did not print, and nothing else was left behind.
  EXPECT_FALSE(fs::exists(listing));
  std::vector<std::string> written = Written();
  std::sort(written.begin(), written.end());
  // Written returns names unsorted, so they are sorted before the comparison.
  EXPECT_EQ(written, (std::vector<std::string>{"payslips.pdf", "payslips.txt"}));
}

TEST_F(PreviewCommandTest, DifferencesAreListedAndKeepExitZero) {
  // Adding 1 to one employee's stored nett wage makes that record fail its checksum. The run still
  // exits 0 and reports the failure in the listing dump.
  Exec(
      "UPDATE P_HTRX SET NETT_WAGE = NETT_WAGE + 1 WHERE EMPCODE = 'E00002' AND "
      "PERIOD = '202406' AND CYCLE = 'E'");
  const std::string listing = dir_.File("listing.txt");
  const auto run =
      RunCli(MonthArgs({"--out", dir_.File("payslips.pdf"), "--listing-dump", listing}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string dumped = Read(listing);
  EXPECT_TRUE(Contains(dumped, "\tppTitleBand1\tppLabel1\t")) << dumped;
  EXPECT_TRUE(Contains(dumped, "\tEmployee# E00002 CheckSum Validation failed.")) << dumped;
  EXPECT_TRUE(Contains(run.out, "listing dump: " + listing));
  // The payslip PDF is still produced despite the listed difference.
  EXPECT_GE(PdfPages(dir_.File("payslips.pdf")), 10);
}

TEST_F(PreviewCommandTest, ValidationErrorsEndWithNothingWritten) {
  const std::string pdf = dir_.File("payslips.pdf");
  // Args leaves out the giro date, so validation fails. The missing progress line shows the
  // command stopped before processing records, and no file, not even the dump, is created.
  const auto run = RunCli(Args({"--out", pdf, "--text-dump", dir_.File("dump.txt")}));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "error: Please input the Giro date!")) << run.err;
  EXPECT_FALSE(Contains(run.err, "progress: Process Trx Record"));
  EXPECT_TRUE(Written().empty());
}

TEST_F(PreviewCommandTest, AControlOnAnotherPageIsReachedThroughItsTab) {
  // The from-date setting on the CASUAL_COID company is accepted, so the run does not exit with 2.
  // Validation then fails on the to date, with exit 1 and no PDF.
  const auto run =
      RunCli(Args({"--company-id", "CASUAL_COID", "--set", "wdbdtmpckrTermDataC1=2024-06-01",
                   "--out", dir_.File("casual.pdf")}));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "error: Please input the Casual payment To date!")) << run.err;
  EXPECT_FALSE(fs::exists(dir_.File("casual.pdf")));
}

TEST_F(PreviewCommandTest, WithoutAFileThePreviewWritesPageImages) {
  const std::string temp = dir_.File("tmp");
  fs::create_directory(temp);
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  const auto run = RunCli(MonthArgs({}));
  if (saved.empty()) {
    ::unsetenv("TMPDIR");
  } else {
    ::setenv("TMPDIR", saved.c_str(), 1);
  }
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t at = run.err.find("preview: ");
  ASSERT_NE(at, std::string::npos) << run.err;
  // The value 9 is the length of "preview: ". If no newline follows, find returns npos, the
  // computed length is huge, and substr takes the rest of the text.
  const std::string folder = run.err.substr(at + 9, run.err.find('\n', at) - at - 9);
  // The image folder must be a direct child of the redirected temporary folder, and its first page
  // image is numbered with four digits.
  EXPECT_EQ(fs::path(folder).parent_path(), fs::path(temp));
  EXPECT_TRUE(fs::exists(fs::path(folder) / "page-0001.png"));
}

TEST_F(PreviewCommandTest, PrintingWithoutAPrinterSaysSoBeforeBuilding) {
  // A developer's machine may have a printer; CI's never has one, and there the
  // test must run.
  if (!report::CupsPrinterCatalog().PrinterNames().empty()) {
    // A CI machine with a printer fails the test rather than skipping it, so the check cannot go
    // silently unexercised there.
    if (std::getenv("CI") != nullptr) FAIL() << "CI machine with a printer installed";
    GTEST_SKIP() << "this developer machine has a printer";
  }
  const auto run = RunCli(MonthArgs({"--print"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "error: No printer is installed (CUPS lists no printers)"))
      << run.err;
  // The printer error comes before any record processing starts.
  EXPECT_FALSE(Contains(run.err, "progress: Process Trx Record"));
}

TEST_F(PreviewCommandTest, WrongUsageExitsWithTwo) {
  // Combining --out with --print, or naming an unknown control, is a usage error with exit 2.
  // --help exits 0, and none of these runs leaves a file behind.
  EXPECT_EQ(RunCli(MonthArgs({"--out", dir_.File("a.pdf"), "--print"})).status, 2);
  EXPECT_EQ(RunCli(MonthArgs({"--set", "NoSuchControl=1"})).status, 2);
  const auto help = RunCli({"preview", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, "--listing-dump FILE"));
  EXPECT_TRUE(Written().empty());
}

}  // namespace
}  // namespace payslip::cli
