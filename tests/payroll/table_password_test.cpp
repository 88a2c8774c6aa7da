// The table password reaches the module's data sets only through its enciphered form.
#include "payroll/table_password.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "data/table_access.h"

namespace payslip::payroll {
namespace {

// The file of the loaded module library.
std::string LibraryFile() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&data::TablePassword), &info) == 0) return "";
  return info.dli_fname != nullptr ? info.dli_fname : "";
}

TEST(TablePassword, DataSetsGetTheDecipheredPassword) {
  EXPECT_EQ(kTablePassword, "KWELD7384");
  EXPECT_EQ(data::TablePassword(), kTablePassword);
}

// Someone reading the shipped library finds only the stored cipher text.
TEST(TablePassword, TheLibraryHoldsNoPlainCopy) {
  std::string path = LibraryFile();
  ASSERT_NE(path.find("libpayslip"), std::string::npos) << path;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.find("KWELD7384"), std::string::npos);
  EXPECT_NE(bytes.find("7993988D158556D53EF7C0B77D6CC6B1"), std::string::npos);
}

}  // namespace
}  // namespace payslip::payroll
