#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace payslip::report {

enum class ImageFormat { kJpeg, kPng };

// The bytes of a picture file as loaded, kept encoded: the PDF device embeds
// JPEG bytes as they are, and one loaded picture is stored once per document.
struct ImageData {
  ImageFormat format = ImageFormat::kPng;
  std::string bytes;
  int widthPx = 0;
  int heightPx = 0;
  double dpi = 96.0;     // resolution used for the natural (auto-size) size
  std::uint64_t id = 0;  // unique within the process
};

// Loads a JPEG or PNG file. Throws ReportError naming the file when it is
// missing, unreadable or neither format.
std::shared_ptr<const ImageData> LoadImageFile(const std::string& path);
// Same, from bytes held in memory; `what` names the source in messages.
std::shared_ptr<const ImageData> LoadImageBytes(std::string bytes, const std::string& what);

}  // namespace payslip::report
