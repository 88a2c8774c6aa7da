// payslip lines and the user id and period rules every module command shares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/types/utf8_text.h"
#include "support/cli_runner.h"
#include "support/payroll_database.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace payslip::cli {
namespace {

using Outcome = payslip::testing::CliOutcome;
using payslip::testing::Contains;
using payslip::testing::RunCli;

// Splits at newlines and drops them; a last line without a newline is still kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// True when `text` is well-formed UTF-8.
bool WellFormed(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte decides the sequence length: below 0x80 one byte, 0xC2-0xDF two, 0xE0-0xEF
    // three, 0xF0 and above four. Lead bytes 0x80-0xC1 give size 0 and fail.
    const std::size_t size = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    // A sequence cut off by the end of the text fails as well.
    if (size == 0 || i + size > text.size()) return false;
    for (std::size_t k = 1; k < size; ++k) {
      // Every continuation byte must have the bit pattern 10xxxxxx.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += size;
  }
  return true;
}

TEST(LinesCommand, PeriodIsCheckedAsBuildLinesChecksIt) {
  payslip::testing::PayrollDatabase database;
  // Too short, month 13, a non-digit, letters only and too long; both commands must refuse each
  // one with exit 2 and the same message.
  for (const char* period : {"2024", "202413", "20240x", "ABCDEF", "2024061"}) {
    SCOPED_TRACE(period);
    const Outcome lines =
        RunCli({"lines", "--db", database.Path(), "--user", "ADMIN", "--period", period});
    const Outcome build =
        RunCli({"build-lines", "--db", database.Path(), "--user", "ADMIN", "--period", period});
    EXPECT_EQ(lines.status, 2);
    EXPECT_EQ(build.status, 2);
    const std::string message =
        std::string("option --period needs a period YYYYMM, not '") + period + "'";
    EXPECT_TRUE(Contains(lines.err, "payslip lines: " + message + "\n")) << lines.err;
    EXPECT_TRUE(Contains(build.err, "payslip build-lines: " + message + "\n")) << build.err;
  }
}

TEST(LinesCommand, PrintsColumnsOfWholeCharacters) {
  payslip::testing::PayrollDatabase database;
  // Descriptions longer than their columns. The checks below expect the first description cut to
  // 30 characters and the second to 24, without breaking a multibyte character.
  const std::string chinese =
      "交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴交通津贴交通";
  const std::string tamil = "Aபோக்குவரத்து படி போக்குவரத்து படி";
  database.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                              {"PERIOD", "202406"},
                              {"CYCLE", "E"},
                              {"EMP_NO", "E00001"},
                              {"PRTLINE", "A00"},
                              {"DESC1", "BASIC PAY"},
                              {"AMT1", "2500"},
                              {"DESC2", "EMPLOYEE CPF"},
                              {"AMT2", "-500"}});
  database.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                              {"PERIOD", "202406"},
                              {"CYCLE", "E"},
                              {"EMP_NO", "E00001"},
                              {"PRTLINE", "J01"},
                              {"DESC1", chinese},
                              {"AMT1", "80"},
                              {"DESC2", "A" + chinese},
                              {"AMT2", "-10"}});
  database.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                              {"PERIOD", "202406"},
                              {"CYCLE", "E"},
                              {"EMP_NO", "E00001"},
                              {"PRTLINE", "J02"},
                              {"DESC1", tamil},
                              {"AMT1", "1234567.5"},
                              {"DESC2", tamil},
                              {"AMT2", "-1"}});
  // The listing must stay well-formed UTF-8 even after the long multibyte descriptions are cut.
  const Outcome outcome =
      RunCli({"lines", "--db", database.Path(), "--user", "ADMIN", "--period", "202406"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(WellFormed(outcome.out)) << outcome.out;
  // For each line containing " | ", this records the character width before the separator and the
  // line's total width. Equal values across rows show the columns line up by characters, not
  // bytes.
  std::vector<std::size_t> bars, ends;
  for (const std::string& line : Lines(outcome.out)) {
    const std::size_t bar = line.find(" | ");
    if (bar == std::string::npos) continue;
    bars.push_back(Utf8Length(line.substr(0, bar)));
    ends.push_back(Utf8Length(line));
  }
  // Only the three detail rows contain the separator.
  ASSERT_EQ(bars.size(), 3u) << outcome.out;
  EXPECT_EQ(bars[0], bars[1]);
  EXPECT_EQ(bars[0], bars[2]);
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_EQ(ends[0], ends[2]);
  EXPECT_TRUE(Contains(outcome.out, " " + std::string(Utf8Prefix(chinese, 30)) + " "));
  EXPECT_TRUE(Contains(outcome.out, "| " + std::string(Utf8Prefix("A" + chinese, 24)) + " "));
  // Amounts print with thousands separators and two decimals: 1234567.5 -> "1,234,567.50".
  EXPECT_TRUE(Contains(outcome.out, "1,234,567.50 |")) << outcome.out;
}

// Creates a demo database of 6 employees through the CLI once per suite. Build and Print run
// build-lines and lines for one user and period 202406.
class ModuleCommandUser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new payslip::testing::TempDir();
    ASSERT_EQ(RunCli({"demo-db", Path(), "--employees", "6"}).status, 0);
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::string Path() { return dir_->File("demo.add"); }

  static Outcome Build(const std::string& user) {
    return RunCli({"build-lines", "--db", Path(), "--user", user, "--period", "202406"});
  }
  static Outcome Print(const std::string& user) {
    return RunCli({"lines", "--db", Path(), "--user", user, "--period", "202406"});
  }

  // An inline static member needs no separate definition outside the class.
  static inline payslip::testing::TempDir* dir_ = nullptr;
};

TEST_F(ModuleCommandUser, TrailingBlanksOfTheUserIdDoNotCount) {
  ASSERT_EQ(Build("ADMIN").status, 0);
  const Outcome before = Print("ADMIN");
  ASSERT_EQ(before.status, 0);
  ASSERT_TRUE(Contains(before.out, "E00001")) << before.out;

  // Building again under "ADMIN  " must replace ADMIN's own lines; listing with or without a
  // trailing blank must match the earlier output exactly.
  const Outcome blank = Build("ADMIN  ");
  EXPECT_EQ(blank.status, 0) << blank.err;
  EXPECT_EQ(Print("ADMIN").out, before.out);
  EXPECT_EQ(Print("ADMIN ").out, before.out);
}

TEST_F(ModuleCommandUser, AUserIdLongerThanItsColumnIsRefusedAndNothingChanges) {
  ASSERT_EQ(Build("ADMIN").status, 0);
  const Outcome before = Print("ADMIN");
  // These ids have 13 and 9 characters, both over the 8-character limit that the message states.
  for (const char* user : {"ADMINISTRATOR", "ADMINXXXX"}) {
    SCOPED_TRACE(user);
    // The over-long ids must fail both the build and the listing with exit 1.
    const Outcome build = Build(user);
    EXPECT_EQ(build.status, 1);
    EXPECT_TRUE(Contains(build.err, std::string("error: User id \"") + user +
                                        "\" is too long: it has " +
                                        std::to_string(std::string(user).size()) +
                                        " characters and a user id may have at most 8\n"))
        << build.err;
    const Outcome print = Print(user);
    EXPECT_EQ(print.status, 1);
    EXPECT_TRUE(Contains(print.err, "error: User id \"")) << print.err;
  }
  // Nothing was written under the cut id either.
  EXPECT_TRUE(Contains(Print("ADMINIST").out, "0 payslip lines of user ADMINIST"));
  // ADMIN's lines are unchanged after the refused runs.
  EXPECT_EQ(Print("ADMIN").out, before.out);
}

TEST_F(ModuleCommandUser, ADatabaseInAReadOnlyFolderIsPrintedAndShown) {
  payslip::testing::TempDir dir;
  const std::string folder = dir.File("ro");
  ASSERT_EQ(RunCli({"demo-db", folder, "--employees", "3"}).status, 0);
  ASSERT_EQ(RunCli({"build-lines", "--db", folder, "--user", "ADMIN", "--period", "202406"}).status,
            0);
  // The build may lie in a folder that "nobody" cannot enter: run a copy.
  const std::string cli =
      payslip::testing::CopyRunnableByAnyone(std::getenv("PAYSLIP_CLI"), dir.File("bin"));
  // The block runs in a separate death-test process, so setenv changes only that process. The
  // three statuses and stderr texts are written out to help diagnose a failure, and the process
  // exits 0 only if all three outcomes hold.
  EXPECT_EXIT(
      {
        setenv("PAYSLIP_CLI", cli.c_str(), 1);
        payslip::testing::LoseWriteAccess(folder);
        const Outcome lines =
            RunCli({"lines", "--db", folder, "--user", "ADMIN", "--period", "202406"});
        const Outcome info =
            RunCli({"info", "--db", folder, "--user", "ADMIN", "--period", "202406"});
        const Outcome build =
            RunCli({"build-lines", "--db", folder, "--user", "ADMIN", "--period", "202406"});
        std::fprintf(stderr, "lines %d info %d build %d\n%s%s%s", lines.status, info.status,
                     build.status, lines.err.c_str(), info.err.c_str(), build.err.c_str());
        const bool printed = lines.status == 0 && Contains(lines.out, "E00001");
        const bool shown = info.status == 0 && Contains(info.out, "Userid : ADMIN");
        const bool refused = build.status == 1 && Contains(build.err, "is read-only");
        std::exit(printed && shown && refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Gives the owner full rights on the folder again, so the test leaves no folder it cannot write
  // behind.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

TEST(LinesCommand, ADamagedDatabaseIsSaidToBeDamaged) {
  payslip::testing::TempDir dir;
  const std::string path = dir.File("demo.add");
  ASSERT_EQ(RunCli({"demo-db", path, "--employees", "3"}).status, 0);
  // Halving the file leaves its contents cut short. The listing must then fail with exit 1 and
  // this exact damaged-database message.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  const Outcome outcome = RunCli({"lines", "--db", path, "--user", "ADMIN", "--period", "202406"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "error: The payroll database " + path +
                             " is damaged: the file is shorter than its contents (cut short or "
                             "copied incompletely)\n");
}

}  // namespace
}  // namespace payslip::cli
