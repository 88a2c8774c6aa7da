#include "util/printer_query.h"

namespace payslip::util {

std::string PrinterPaperName(const os::PrinterCatalog& catalog) {
  return catalog.PaperSize(0) == os::kPaperA4 ? "A4" : "Letter";
}

std::string PrinterName(const os::PrinterCatalog& catalog, int index) {
  if (index < 0) return "Default";
  const std::vector<std::string> names = catalog.PrinterNames();
  // A missing printer falls back to the default device rather than failing the listing.
  if (static_cast<std::size_t>(index) >= names.size()) return "Default";
  return names[index];
}

}  // namespace payslip::util
