/*
 * Tests the folder helpers: the executable's folder and the temporary folder, both ending in '/',
 * the mapping of Windows paths to native ones, adding a trailing separator, and finding a file
 * whose name differs only in case.
 */
#include "platform/os/host_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace payslip::os {
namespace {

namespace fs = std::filesystem;

TEST(HostFolder, IsTheFolderOfTheRunningExecutableWithASeparator) {
  const std::string folder = HostFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // Reads the executable's path through /proc, so this check works only on Linux.
  EXPECT_EQ(fs::path(folder).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST(TempFolder, EndsInASeparator) {
  const std::string folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(NativePath, MapsTheSystemsWindowsFolders) {
  struct Case {
    const char* windows;
    std::string native;
  };
  // c:\TEMP in any case, with or without a trailing backslash, maps to the temporary folder, and
  // paths under c:\BRAMBLE map to the executable's folder with the rest in upper case, as template
  // becomes TEMPLATE. Relative paths only change separators, and native or empty paths stay as
  // they are.
  const Case cases[] = {
      {"c:\\TEMP\\", TempFolder()},
      {"c:\\temp\\", TempFolder()},
      {"C:\\Temp\\PAYSLIP\\202406\\", TempFolder() + "PAYSLIP/202406/"},
      {"c:\\TEMP", TempFolder()},
      {"C:\\BRAMBLE\\TEMPLATE\\PAYSLIP.RTM", HostFolder() + "TEMPLATE/PAYSLIP.RTM"},
      {"c:\\bramble\\template\\", HostFolder() + "TEMPLATE/"},
      {"IMAGE\\MCO.JPG", "IMAGE/MCO.JPG"},
      {"\\", "/"},
      {"/srv/payslips/", "/srv/payslips/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NativePath(c.windows), c.native) << c.windows;
}

TEST(WithTrailingSeparator, AddsOneOnlyWhenMissing) {
  EXPECT_EQ(WithTrailingSeparator("/srv/pdf"), "/srv/pdf/");
  EXPECT_EQ(WithTrailingSeparator("/srv/pdf/"), "/srv/pdf/");
  // A backslash counts as a separator too, so nothing is added.
  EXPECT_EQ(WithTrailingSeparator("D:\\PDF\\"), "D:\\PDF\\");
  // An empty path stays empty rather than becoming a root.
  EXPECT_EQ(WithTrailingSeparator(""), "");
}

TEST(FindFileIgnoringCase, FindsAFileWhoseNameDiffersInCase) {
  testing::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  // With no matching file, the name asked for comes back unchanged.
  EXPECT_EQ(FindFileIgnoringCase(folder, "ORVIK.Ini"), "ORVIK.Ini");
  std::ofstream(dir.File("orvik.ini")) << "[SETTING]\n";
  EXPECT_EQ(FindFileIgnoringCase(folder, "ORVIK.Ini"), "orvik.ini");
  std::ofstream(dir.File("ORVIK.Ini")) << "[SETTING]\n";
  // When both spellings exist, the exact one is returned.
  EXPECT_EQ(FindFileIgnoringCase(folder, "ORVIK.Ini"), "ORVIK.Ini");
}

}  // namespace
}  // namespace payslip::os
