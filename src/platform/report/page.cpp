/*
 * Supplies the words for texts that wait on the page count once it is known: the bare count, or a
 * "Page n of m" line, with kNone giving an empty string.
 */
#include "platform/report/page.h"

namespace payslip::report {

std::string DeferredTextFor(DeferredText kind, int pageNumber, int pageCount) {
  switch (kind) {
    case DeferredText::kPageCount:
      return std::to_string(pageCount);
    case DeferredText::kPageSetDesc:
      return "Page " + std::to_string(pageNumber) + " of " + std::to_string(pageCount);
    case DeferredText::kNone:
      break;
  }
  return {};
}

}  // namespace payslip::report
