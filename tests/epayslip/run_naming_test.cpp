/*
 * Checks the run naming helpers. RunCycleCode picks a cycle code from the claim and week-5 ticks
 * before it looks at the pay period text. The tests also cover the fixed file names of each
 * profile, SafeFileName's removal of separators and line breaks, RunFolder's layout below the PDF
 * base or the temporary folder, and RunFileNames rejecting empty or repeated names.
 */
#include "epayslip/run_naming.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "epayslip/epayslip_error.h"
#include "report/payslip_print_options.h"
#include "support/temp_dir.h"

namespace payslip::epayslip {
namespace {

// One row of the cycle table: the pay period text, the three ticks and the expected code.
struct CycleCase {
  const char* choice;
  bool claim1, claim2, week5;
  const char* code;
};

TEST(RunCycleCode, FollowsTicksThenThePayPeriodChoice) {
  // Claim1 wins over Claim2 and week 5 when all three are ticked. With no ticks the text decides:
  // 'Bonus Period ' keeps its trailing space and still gives B, and 'Mid && End Month' gives E.
  const CycleCase cases[] = {
      {"End Month", true, true, true, "C"},           {"End Month", false, true, true, "D"},
      {"Mid Month", false, false, true, "5"},         {"Mid Month", false, false, false, "M"},
      {"End Month", false, false, false, "E"},        {"Special Period", false, false, false, "S"},
      {"Bonus Period ", false, false, false, "B"},    {"Claim1", false, false, false, "C"},
      {"Claim2", false, false, false, "D"},           {"Week3", false, false, false, "3"},
      {"Mid && End Month", false, false, false, "E"},
  };
  for (const CycleCase& test : cases) {
    slip::PayslipPrintOptions options;
    options.payPeriodText = test.choice;
    options.claim1Cycle = test.claim1;
    options.claim2Cycle = test.claim2;
    // Index 4 is the fifth week.
    options.weekCycles[4] = test.week5;
    EXPECT_EQ(RunCycleCode(options), test.code) << test.choice;
  }
}

TEST(RunNaming, FixedNamesOfTheProfiles) {
  EXPECT_EQ(CorvettaListName("E1", "202402"), "E1~QQRB_INT_PAYSLIPS~01FEB2024~29FEB2024.pdf");
  EXPECT_EQ(CorvettaStoredName("202406", "E", "E1"), "202406_E_E1_PS.pdf");
  EXPECT_EQ(CorporateCorvettaName("123", "202406"), "kyvlSG00000123067703261view_dat.pdf");
  // SafeFileName first strips the slash and backslash from 'A/1\2', which gives A12.
  EXPECT_EQ(FixedPayslipName("202406", "M", SafeFileName("A/1\\2")), "202406_M_A12_PYS.PDF");
}

TEST(RunNaming, SafeNamesCannotLeaveTheirFolder) {
  // Slashes are removed but dots stay, so the result is one name with no path parts.
  EXPECT_EQ(SafeFileName("../../etc/passwd"), "....etcpasswd");
  // Backslashes, carriage returns and line feeds are all dropped.
  EXPECT_EQ(SafeFileName("a\\b\r\n"), "ab");
}

TEST(RunNaming, FoldersBelowThePdfBaseOrTheTemporaryFolder) {
  payslip::testing::TempDir dir;
  const std::string base = dir.File("out") + "/";
  EXPECT_EQ(RunFolder(base, "202406", FolderVariant::kPayslip), base + "PAYSLIP/202406/");
  // kYymm keeps the last four digits of the period, and RunFolder also creates the folder, as the
  // next check shows.
  EXPECT_EQ(RunFolder(base, "202406", FolderVariant::kYymm), base + "PAYSLIP/2406/");
  EXPECT_TRUE(std::filesystem::is_directory(base + "PAYSLIP/2406"));
  const char* saved = std::getenv("TMPDIR");
  // With an empty base, RunFolder uses the temporary folder, taken from TMPDIR here; the earlier
  // value is restored afterwards.
  setenv("TMPDIR", dir.File("").c_str(), 1);
  EXPECT_EQ(std::filesystem::path(RunFolder("", "202406", FolderVariant::kYymm)),
            std::filesystem::path(dir.File("")));
  if (saved != nullptr)
    setenv("TMPDIR", saved, 1);
  else
    unsetenv("TMPDIR");
}

TEST(RunFileNames, EmptyOrRepeatedNamesEndTheRun) {
  RunFileNames names;
  // Claim takes the full path, the bare name, the template it came from and the employee number.
  names.Claim("/f/a.pdf", "a.pdf", "<#CHAR1>.pdf", "E1");
  try {
    names.Claim("/f/a.pdf", "a.pdf", "<#CHAR1>.pdf", "E2");
    FAIL();
  } catch (const EPayslipError& error) {
    // The error names both the template and the employee whose name repeated.
    EXPECT_NE(std::string(error.what()).find("<#CHAR1>.pdf"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("E2"), std::string::npos);
  }
  // An empty name also ends the run.
  EXPECT_THROW(names.Claim("/f/", "", "<#CHAR2>", "E3"), EPayslipError);
}

}  // namespace
}  // namespace payslip::epayslip
