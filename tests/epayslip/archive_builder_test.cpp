/*
 * Checks ArchiveBuilder and DeleteFiles against real files in a temporary folder and reads each
 * archive back with the unzip tool. BuildArchive takes the archive path, the base folder that
 * entry names are relative to, and the list of files. The tests fix the entry order to the list
 * order, require EPayslipError on a missing file or more than kMaxEntries files, and check that a
 * failure keeps the previous archive and leaves no .part file. DeleteFiles must remove only the
 * named files.
 */
#include "epayslip/archive_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "epayslip/epayslip_error.h"
#include "support/temp_dir.h"

namespace payslip::epayslip {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `unzip -Z1` of the archive: its entry names, one a line.
std::string Entries(const std::string& archive) {
  // The archive path is quoted for the shell and stderr is merged in, so unzip's complaints become
  // the compared text. If popen fails the result is empty, and pclose closes the pipe.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(
      popen(("unzip -Z1 '" + archive + "' 2>&1").c_str(), "r"), pclose);
  std::string text;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) text += buffer;
  return text;
}

TEST(ArchiveBuilder, HoldsExactlyTheGivenFilesNamedBelowTheBase) {
  payslip::testing::TempDir dir;
  WriteText(dir.File("a.pdf"), "A");
  WriteText(dir.File("b.pdf"), "B");
  WriteText(dir.File("other.pdf"), "someone else's");
  ArchiveBuilder().BuildArchive(dir.File("run.zip"), dir.File(""),
                                {dir.File("b.pdf"), dir.File("a.pdf")});
  // Entries follow the given order (b before a), not alphabetical order. They are named relative
  // to the base, and other.pdf stays out.
  EXPECT_EQ(Entries(dir.File("run.zip")), "b.pdf\na.pdf\n");
  EXPECT_EQ(ReadText(dir.File("other.pdf")), "someone else's");
  // unzip -tq tests every entry and exits with 0 only when all of them are intact.
  EXPECT_EQ(std::system(("unzip -tq '" + dir.File("run.zip") + "' >/dev/null").c_str()), 0);
}

TEST(ArchiveBuilder, AFailureKeepsTheOldArchiveAndLeavesNoPart) {
  payslip::testing::TempDir dir;
  WriteText(dir.File("run.zip"), "old archive");
  WriteText(dir.File("a.pdf"), "A");
  EXPECT_THROW(ArchiveBuilder().BuildArchive(dir.File("run.zip"), dir.File(""),
                                             {dir.File("a.pdf"), dir.File("gone.pdf")}),
               EPayslipError);
  EXPECT_EQ(ReadText(dir.File("run.zip")), "old archive");
  // No name in the folder may contain ".part" after the failed build.
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
  }
}

TEST(ArchiveBuilder, RefusesMoreFilesThanAClassicZipHolds) {
  payslip::testing::TempDir dir;
  // kMaxEntries + 1 copies of one path. The builder must throw and must not create run.zip.
  std::vector<std::string> files(ArchiveBuilder::kMaxEntries + 1, dir.File("a.pdf"));
  EXPECT_THROW(ArchiveBuilder().BuildArchive(dir.File("run.zip"), dir.File(""), files),
               EPayslipError);
  EXPECT_FALSE(fs::exists(dir.File("run.zip")));
}

TEST(DeleteFiles, DeletesTheGivenFilesOnly) {
  payslip::testing::TempDir dir;
  WriteText(dir.File("a.pdf"), "A");
  WriteText(dir.File("b.pdf"), "B");
  // A missing file in the list still leaves the returned list empty, and b.pdf, which is not
  // listed, survives.
  EXPECT_TRUE(DeleteFiles({dir.File("a.pdf"), dir.File("missing.pdf")}).empty());
  EXPECT_FALSE(fs::exists(dir.File("a.pdf")));
  EXPECT_TRUE(fs::exists(dir.File("b.pdf")));
}

}  // namespace
}  // namespace payslip::epayslip
