/*
 * Draws a fixed logo (a filled circle, a white bar across it and the bold word "DEMO") into an
 * in-memory cairo image, then compresses that image with libjpeg into the file at the given path.
 * Drawing ends and the surface is flushed before its pixels are read, and each row is repacked
 * from cairo's 32-bit pixels into the three-byte RGB scanlines libjpeg takes.
 */
#include "demo/sample_logo.h"

#include <cairo.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/report/report_error.h"

namespace payslip::demo {
namespace {

// Closes a file when it goes out of scope.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void WriteSampleLogo(const std::string& path) {
  constexpr int kWidth = 240, kHeight = 96;
  // RGB24 keeps each pixel as one native 32-bit word with red, green and blue in bits 16–23, 8–15
  // and 0–7 and the top byte unused; the repacking loop below depends on that layout.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.05, 0.25, 0.55);
  // 6.2832 radians is a full turn, so this fills a whole circle of radius 38 centred at (48, 48).
  cairo_arc(cr, 48, 48, 38, 0, 6.2832);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 30, 40, 36, 16);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.05, 0.25, 0.55);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 30);
  cairo_move_to(cr, 96, 58);
  cairo_show_text(cr, "DEMO");
  cairo_destroy(cr);
  // Cairo requires a flush before the pixel data is read directly with
  // cairo_image_surface_get_data.
  cairo_surface_flush(surface);

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    cairo_surface_destroy(surface);
    // The surface is destroyed by hand before throwing; the null file pointer needs no close.
    throw report::ReportError("Cannot write the logo file " + path);
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  info.density_unit = 1;  // dots per inch
  // At 150 dpi the 240 × 96 pixel image measures 1.6 × 0.64 inches.
  info.X_density = info.Y_density = 150;
  jpeg_start_compress(&info, TRUE);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> row(kWidth * 3);
  while (info.next_scanline < info.image_height) {
    // Rows are found through the stride, which cairo may pad beyond kWidth × 4 bytes.
    const auto* in = reinterpret_cast<const std::uint32_t*>(pixels + info.next_scanline * stride);
    for (int x = 0; x < kWidth; ++x) {
      row[3 * x] = (in[x] >> 16) & 0xFF;
      row[3 * x + 1] = (in[x] >> 8) & 0xFF;
      row[3 * x + 2] = in[x] & 0xFF;
    }
    unsigned char* rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  cairo_surface_destroy(surface);
}

}  // namespace payslip::demo
