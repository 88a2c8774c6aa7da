/*
 * Checks the printer helpers against a catalog that lists printer names and reports paper size
 * codes by printer index. PrinterPaperName reads only the first printer: code 9 gives "A4", and
 * any other code, or no code at all, gives "Letter". PrinterName gives the name at an index, or
 * "Default" when no printer is there. os::NoPrinterCatalog plays a machine with no printers.
 */
#include "util/printer_query.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace payslip::util {
namespace {

// Names are returned as set, no default printer is ever reported, and a paper size is reported
// only for indexes present in paperSizes.
class FakePrinterCatalog : public os::PrinterCatalog {
 public:
  std::vector<std::string> PrinterNames() const override { return names; }
  std::optional<std::string> DefaultPrinter() const override { return std::nullopt; }
  std::optional<int> PaperSize(int index) const override {
    auto found = paperSizes.find(index);
    return found == paperSizes.end() ? std::nullopt : std::optional<int>(found->second);
  }

  std::vector<std::string> names;
  std::map<int, int> paperSizes;
};

TEST(PrinterPaperName, NamesA4AndTakesEverythingElseAsLetter) {
  struct Case {
    std::optional<int> paperSize;
    const char* name;
  };
  for (const Case& c :
       {Case{9, "A4"}, Case{1, "Letter"}, Case{5, "Letter"}, Case{std::nullopt, "Letter"}}) {
    FakePrinterCatalog catalog;
    catalog.names = {"Office"};
    // With paperSizes left empty, PaperSize(0) reports no value, which must also give Letter.
    if (c.paperSize) catalog.paperSizes[0] = *c.paperSize;
    EXPECT_EQ(PrinterPaperName(catalog), c.name);
  }
}

TEST(PrinterPaperName, ReadsTheFirstPrinter) {
  FakePrinterCatalog catalog;
  catalog.names = {"Office", "Plotter"};
  // The second printer has A4 paper, yet the result is Letter because only index 0 is read.
  catalog.paperSizes = {{0, 1}, {1, 9}};
  EXPECT_EQ(PrinterPaperName(catalog), "Letter");
}

TEST(PrinterName, NamesTheInstalledPrinterAtTheIndex) {
  FakePrinterCatalog catalog;
  catalog.names = {"Office", "Plotter"};
  EXPECT_EQ(PrinterName(catalog, 0), "Office");
  EXPECT_EQ(PrinterName(catalog, 1), "Plotter");
  // Index -1 names no printer, so the fallback applies.
  EXPECT_EQ(PrinterName(catalog, -1), "Default");
}

TEST(PrinterName, FallsBackToDefaultWithoutAPrinterAtTheIndex) {
  FakePrinterCatalog catalog;
  catalog.names = {"Office"};
  EXPECT_EQ(PrinterName(catalog, 1), "Default");
}

TEST(PrinterQueries, OnAMachineWithoutPrinters) {
  const os::NoPrinterCatalog none;
  EXPECT_EQ(PrinterName(none, 0), "Default");
  EXPECT_EQ(PrinterPaperName(none), "Letter");
}

}  // namespace
}  // namespace payslip::util
