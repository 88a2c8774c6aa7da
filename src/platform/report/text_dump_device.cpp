/*
 * Writes each page's texts as tab-separated lines, either to a caller's stream or to a file it
 * opens itself. PrintPage writes the lines, and EndReport flushes and, for a file, reports a
 * failed write.
 */
#include "platform/report/text_dump_device.h"

#include <cstdio>

#include "platform/report/report_error.h"

namespace payslip::report {

// out_ points at file_, which is declared first and so already constructed.
TextDumpDevice::TextDumpDevice(const std::string& path) : out_(&file_), path_(path) {
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) throw ReportError("Cannot write the text dump " + path);
}

void TextDumpDevice::PrintPage(const Page& page) {
  char position[64];
  for (const PageItem& item : page.items) {
    const auto* text = std::get_if<TextItem>(&item);
    if (text == nullptr) continue;
    // A deferred text gets its words from this page's number and page count.
    std::string words = text->deferred == DeferredText::kNone
                            ? text->text
                            : DeferredTextFor(text->deferred, page.number, page.count);
    std::string escaped;
    for (char c : words) {
      if (c == '\n') {
        escaped += "\\n";
      } else if (c != '\r') {
        escaped += c;
      }
    }
    std::snprintf(position, sizeof position, "%.2f\t%.2f", text->x, text->y);
    *out_ << page.number << '\t' << text->band << '\t' << text->component << '\t' << position
          << '\t' << escaped << '\n';
  }
}

void TextDumpDevice::EndReport() {
  out_->flush();
  // path_ is empty only after the stream constructor; that stream's state is left to its owner.
  if (!path_.empty() && !file_) throw ReportError("Cannot write the text dump " + path_);
}

}  // namespace payslip::report
