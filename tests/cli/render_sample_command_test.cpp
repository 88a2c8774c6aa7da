// The render-sample command: wrong numbers, an empty password and an unwritable place
// are refused with a reason, and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace payslip::cli {
namespace {

using Outcome = payslip::testing::CliOutcome;
using payslip::testing::Contains;
using payslip::testing::RunCli;

class RenderSampleCommand : public ::testing::Test {
 protected:
  // Puts the render-sample command in front of the test's arguments and runs it.
  Outcome Render(std::vector<std::string> more) {
    std::vector<std::string> args = {"render-sample"};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  }

  payslip::testing::TempDir dir_;
};

TEST_F(RenderSampleCommand, WritesTheAskedPages) {
  std::string out = dir_.File("sample.pdf");
  Outcome outcome = Render({"--out", out, "--pages", "2"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // The command's output must report the two pages that were asked for.
  EXPECT_TRUE(Contains(outcome.out, ": 2 pages")) << outcome.out;
  EXPECT_TRUE(std::filesystem::exists(out));
}

// Pairs a --pages value with the text its error message must contain.
struct BadPages {
  const char* value;
  const char* message;
};

TEST_F(RenderSampleCommand, PageCountsOutsideOneToTheIntegerRangeAreUsageErrors) {
  // 2147483648 is one past the largest 32-bit int. 4294967297 is 2^32+1, which would wrap to 1 if
  // cut to 32 bits, yet it must still be reported as too large. The 20-digit value exceeds even
  // the unsigned 64-bit range and is reported as not a whole number.
  const BadPages cases[] = {
      {"0", "--pages must be at least 1"},
      {"-3", "--pages must be at least 1"},
      {"2147483648", "--pages must be at most 2147483647"},
      {"4294967297", "--pages must be at most 2147483647"},
      {"99999999999999999999", "needs a whole number"},
  };
  for (const BadPages& bad : cases) {
    // Every case uses the same output path, so the existence check after each run shows that
    // particular value wrote nothing.
    std::string out = dir_.File("pages.pdf");
    Outcome outcome = Render({"--out", out, "--pages", bad.value});
    EXPECT_EQ(outcome.status, 2) << bad.value << ": " << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, bad.message)) << bad.value << ": " << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << bad.value;
  }
}

TEST_F(RenderSampleCommand, AnEmptyUserPasswordIsRefusedRatherThanGivingAnOpenPdf) {
  std::string out = dir_.File("open.pdf");
  // An empty --user-password is a usage error (exit 2), and no PDF is written.
  Outcome outcome = Render({"--out", out, "--user-password", ""});
  EXPECT_EQ(outcome.status, 2) << outcome.err;
  EXPECT_TRUE(Contains(outcome.err, "--user-password must not be empty")) << outcome.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(RenderSampleCommand, AMissingFolderIsNamedAsTheReason) {
  // The missing-folder message must be the same whether or not a password is given. An empty
  // string here means the option is left out.
  for (const char* password : {"", "S7654321A"}) {
    std::string out = dir_.File("no/such/folder/sample.pdf");
    std::vector<std::string> args = {"--out", out};
    if (*password != '\0') args.insert(args.end(), {"--user-password", password});
    Outcome outcome = Render(args);
    // A missing folder is a runtime failure (exit 1), not a usage error, and the message names the
    // deepest missing folder.
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "error: Cannot write the PDF file " + out + ": the folder " +
                                          dir_.File("no/such/folder") + " does not exist"))
        << outcome.err;
  }
}

TEST_F(RenderSampleCommand, AFileInPlaceOfTheFolderIsNamedAsTheReason) {
  // Creates a plain file named plain, so the output's parent path is a file rather than a folder.
  std::ofstream(dir_.File("plain")) << "x";
  std::string out = dir_.File("plain/sample.pdf");
  Outcome outcome = Render({"--out", out});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_TRUE(Contains(outcome.err, ": " + dir_.File("plain") + " is not a folder")) << outcome.err;
}

}  // namespace
}  // namespace payslip::cli
