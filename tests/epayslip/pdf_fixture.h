/*
 * Helpers for the encryption tests. WriteSamplePdf renders a single 210 by 297 page holding one
 * text item through the report PDF device. OpensWith reports whether the security inspector
 * accepts a password, and PdfText pipes the file through an external text extractor to return its
 * page text.
 */
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/pdf/pdf_encryptor.h"
#include "platform/report/page.h"
#include "platform/report/pdf_device.h"

namespace payslip::epayslip {

// Writes a one-page PDF at `path` that holds `text`.
inline void WriteSamplePdf(const std::string& path, const std::string& text,
                           report::PdfSettings security = {}) {
  // security defaults to an empty PdfSettings, so the sample is written without encryption unless
  // a caller passes settings.
  report::PdfDevice device(path, security);
  device.BeginReport({"sample", 210, 297});
  report::Page page;
  page.number = 1;
  page.width = 210;
  page.height = 297;
  report::TextItem item;
  item.x = 20;
  item.y = 20;
  item.width = 100;
  item.height = 6;
  item.text = text;
  page.items.push_back(item);
  device.PrintPage(page);
  device.EndReport();
}

// True when `path` opens with `password` (empty: none).
inline bool OpensWith(const std::string& path, const std::string& password) {
  try {
    // Only pdf::PdfError, such as a wrong password, turns into false; any other exception type
    // still reaches the test.
    pdf::InspectFile(path, password);
    return true;
  } catch (const pdf::PdfError&) {
    return false;
  }
}

// The text poppler reads from `path` with `password`.
inline std::string PdfText(const std::string& path, const std::string& password) {
  // -q and the stderr redirect keep the extractor quiet, and '-' sends the text to standard
  // output, where the pipe reads it.
  const std::string command = "pdftotext -q -upw '" + password + "' '" + path + "' - 2>/dev/null";
  // pclose is the deleter, so the pipe closes when the function returns; a failed popen leaves the
  // pointer null, the loop never reads, and the result is an empty string.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  std::size_t n;
  while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
  return text;
}

}  // namespace payslip::epayslip
