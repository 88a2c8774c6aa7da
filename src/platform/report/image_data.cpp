/*
 * Recognises JPEG and PNG pictures by their leading bytes and reads their pixel size, and for JPEG
 * a stated density, without decoding them. LoadImageFile reads a whole file into memory and passes
 * it to LoadImageBytes. LoadImageBytes sniffs the format, fills an ImageData and stamps it with a
 * process-wide id. Anything it cannot size is rejected with a ReportError naming the source, and
 * Image::LoadFromFile sets a component's picture through the same path.
 */
#include "platform/report/image_data.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/report/components.h"
#include "platform/report/report_error.h"

namespace payslip::report {
namespace {

std::uint64_t NextImageId() {
  // One atomic counter shared by every thread, so ids stay distinct even when several report
  // workers load pictures at once; the first id handed out is 1.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

unsigned Byte(const std::string& bytes, std::size_t at) {
  // Reads through unsigned char so high bytes become 128..255 rather than negative values before
  // they are shifted and ORed.
  return static_cast<unsigned char>(bytes[at]);
}

// Reads the frame size from the first start-of-frame marker, and the density
// from a JFIF header when it states dots per inch.
bool ReadJpegHeader(const std::string& bytes, ImageData& image) {
  // Starts past the two-byte start-of-image marker that LoadImageBytes already checked; each pass
  // reads one segment header: 0xFF, the marker byte, then a big-endian length that counts itself
  // but not the marker.
  std::size_t at = 2;
  while (at + 9 < bytes.size()) {
    if (Byte(bytes, at) != 0xFF) return false;
    unsigned marker = Byte(bytes, at + 1);
    // A run of 0xFF bytes is fill before a marker: step over one and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    std::size_t length = Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
    // JFIF segment with units byte 1 (dots per inch): the horizontal density is taken, and a zero
    // is ignored so the default 96 stays.
    if (marker == 0xE0 && at + 16 < bytes.size() && bytes.compare(at + 4, 5, "JFIF\0", 5) == 0 &&
        Byte(bytes, at + 11) == 1) {
      unsigned density = Byte(bytes, at + 12) << 8 | Byte(bytes, at + 13);
      if (density > 0) image.dpi = density;
    }
    // Start-of-frame markers share the 0xC0..0xCF range with three codes that are not frames,
    // which are excluded here.
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // In a frame header one precision byte follows the length, then height and width as 16-bit
      // big-endian values, height first.
      image.heightPx = static_cast<int>(Byte(bytes, at + 5) << 8 | Byte(bytes, at + 6));
      image.widthPx = static_cast<int>(Byte(bytes, at + 7) << 8 | Byte(bytes, at + 8));
      return image.widthPx > 0 && image.heightPx > 0;
    }
    // Jumps over the whole segment; e.g. a length of 16 at offset 2 moves on to offset 20.
    at += 2 + length;
  }
  return false;
}

}  // namespace

std::shared_ptr<const ImageData> LoadImageBytes(std::string bytes, const std::string& what) {
  auto image = std::make_shared<ImageData>();
  bool known = false;
  // Past the signature comes the header chunk, placing width at bytes 16..19 and height at 20..23,
  // both big-endian; the size test makes sure both are present.
  if (bytes.size() > 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0) {
    image->format = ImageFormat::kPng;
    image->widthPx = static_cast<int>(Byte(bytes, 16) << 24 | Byte(bytes, 17) << 16 |
                                      Byte(bytes, 18) << 8 | Byte(bytes, 19));
    image->heightPx = static_cast<int>(Byte(bytes, 20) << 24 | Byte(bytes, 21) << 16 |
                                       Byte(bytes, 22) << 8 | Byte(bytes, 23));
    // A zero size, or one too large for int that turns negative in the cast, leaves the picture
    // unknown.
    known = image->widthPx > 0 && image->heightPx > 0;
  } else if (bytes.size() > 4 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8) {
    image->format = ImageFormat::kJpeg;
    known = ReadJpegHeader(bytes, *image);
  }
  // Pictures that are neither format, or whose header cannot be sized, stop here before an id is
  // used.
  if (!known) throw ReportError("Unsupported picture format: " + what);
  image->bytes = std::move(bytes);
  image->id = NextImageId();
  return image;
}

std::shared_ptr<const ImageData> LoadImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReportError("Cannot open picture file " + path);
  // Reads the whole file; a failure during the read sets badbit, which is checked next.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw ReportError("Cannot read picture file " + path);
  return LoadImageBytes(std::move(bytes), path);
}

void Image::LoadFromFile(const std::string& path) { picture = LoadImageFile(path); }

}  // namespace payslip::report
