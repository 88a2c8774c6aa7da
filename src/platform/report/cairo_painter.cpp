/*
 * Paints one laid-out report page onto a cairo context in the order of its items. Rules of one
 * colour and weight gather into one path, and plain shaped text gathers into glyph runs per font
 * and colour. Flush draws them, rules first, at page end, on a rule-style change, or when a later
 * item overlaps what is pending. Non-plain text goes through Pango at once after a full flush.
 * Pictures become cairo surfaces cached per image id, and JPEG bytes can be kept for embedding
 * unchanged.
 */
#include "platform/report/cairo_painter.h"

#include <cairo.h>
#include <jpeglib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"
#include "platform/report/units.h"

namespace payslip::report {
namespace {

// A document shows a handful of pictures; past this the cache starts again.
constexpr std::size_t kMaxPictures = 64;

// rgb holds 0xRRGGBB: 0xFF8000 gives red 1.0, green 128/255 ≈ 0.502 and blue 0.
void SetColor(cairo_t* cr, Color color) {
  cairo_set_source_rgb(cr, ((color.rgb >> 16) & 0xFF) / 255.0, ((color.rgb >> 8) & 0xFF) / 255.0,
                       (color.rgb & 0xFF) / 255.0);
}

struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Decodes JPEG bytes into an RGB24 surface; nullptr when they cannot be decoded.
cairo_surface_t* DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  cairo_surface_t* surface = nullptr;
  // A decoding error lands here through longjmp; the decompressor and any half-filled surface are
  // released, and nullptr reports the failure.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    if (surface != nullptr) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  int width = static_cast<int>(info.output_width);
  int height = static_cast<int>(info.output_height);
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  while (info.output_scanline < info.output_height) {
    unsigned char* rows[] = {row.data()};
    int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, rows, 1);
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // Each pixel becomes one native-endian 32-bit word, 0xFFRRGGBB, as CAIRO_FORMAT_RGB24
      // expects. Rows start every stride bytes, which can exceed width times 4.
      out[x] = 0xFF000000u | row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  cairo_surface_mark_dirty(surface);
  return surface;
}

struct PngReader {
  const std::string* bytes;
  std::size_t at = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // A request past the end of the bytes fails the whole read instead of returning a short block.
  if (reader->at + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct CairoPainter::Picture {
  std::shared_ptr<const ImageData> data;  // keeps attached JPEG bytes alive
  std::string uniqueId;
  cairo_surface_t* surface = nullptr;
  // The destructor body runs before the members are destroyed, so the surface goes before the
  // bytes and id that its mime data points into.
  ~Picture() {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
};

// Glyphs waiting for one cairo_show_glyphs call; font is the shaper's index, passed to ScaledFont.
struct CairoPainter::GlyphRun {
  std::uint16_t font = 0;
  std::uint32_t rgb = 0;
  std::vector<cairo_glyph_t> glyphs;
};

CairoPainter::CairoPainter(TextShaper& shaper, bool keepJpegBytes)
    : shaper_(shaper), keepJpegBytes_(keepJpegBytes) {}

CairoPainter::~CairoPainter() = default;

cairo_surface_t* CairoPainter::SurfaceFor(const std::shared_ptr<const ImageData>& data) {
  auto found = pictures_.find(data->id);
  if (found != pictures_.end()) return found->second->surface;
  // At 64 cached pictures the whole cache is emptied before the new one is added.
  if (pictures_.size() >= kMaxPictures) pictures_.clear();
  auto picture = std::make_unique<Picture>();
  picture->data = data;
  if (data->format == ImageFormat::kJpeg) {
    if (keepJpegBytes_) {
      // The PDF stores the JPEG bytes as they are; the pixels are never drawn.
      picture->surface =
          cairo_image_surface_create(CAIRO_FORMAT_RGB24, data->widthPx, data->heightPx);
      cairo_surface_set_mime_data(picture->surface, CAIRO_MIME_TYPE_JPEG,
                                  reinterpret_cast<const unsigned char*>(data->bytes.data()),
                                  data->bytes.size(), nullptr, nullptr);
    } else {
      picture->surface = DecodeJpeg(data->bytes);
    }
  } else {
    PngReader reader{&data->bytes};
    picture->surface = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    // A failed PNG read yields an error surface rather than null, so the status is checked and the
    // surface replaced by nullptr before the throw below.
    if (cairo_surface_status(picture->surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(picture->surface);
      picture->surface = nullptr;
    }
  }
  if (picture->surface == nullptr) throw ReportError("Cannot decode a picture of the report");
  // One id per loaded picture: the PDF holds a logo once however many pages show it.
  picture->uniqueId = "payslip-picture-" + std::to_string(data->id);
  cairo_surface_set_mime_data(picture->surface, CAIRO_MIME_TYPE_UNIQUE_ID,
                              reinterpret_cast<const unsigned char*>(picture->uniqueId.data()),
                              picture->uniqueId.size(), nullptr, nullptr);
  cairo_surface_t* surface = picture->surface;
  pictures_.emplace(data->id, std::move(picture));
  return surface;
}

void CairoPainter::Paint(cairo_t* cr, const Page& page) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const PageItem& item : page.items) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      PaintText(cr, *text, page);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      PaintLine(cr, *line);
    } else {
      PaintImage(cr, std::get<ImageItem>(item));
    }
  }
  Flush(cr, nullptr);
}

void CairoPainter::PaintLine(cairo_t* cr, const LineItem& line) {
  double half = line.weight / 2;
  // The box is in points, widened by half the weight on each side, since weight is used directly
  // as the cairo line width.
  Box box{
      MmToPoints(std::min(line.x1, line.x2)) - half, MmToPoints(std::min(line.y1, line.y2)) - half,
      MmToPoints(std::max(line.x1, line.x2)) + half, MmToPoints(std::max(line.y1, line.y2)) + half};
  // Gathered rules are one stroke: another colour or weight draws them first,
  // and so does gathered text that this rule crosses (it lies over that text).
  bool sameStyle = line.color == ruleStyle_.color && line.weight == ruleStyle_.weight;
  // A style change draws everything pending, so all gathered rules share ruleStyle_; otherwise
  // pending work is drawn only if pending text lies under this rule.
  if (!rules_.empty() && !sameStyle) {
    Flush(cr, nullptr);
  } else {
    Flush(cr, &box, false);
  }
  ruleStyle_.color = line.color;
  ruleStyle_.weight = line.weight;
  rules_.insert(rules_.end(), {MmToPoints(line.x1), MmToPoints(line.y1), MmToPoints(line.x2),
                               MmToPoints(line.y2)});
  ruleBoxes_.push_back(box);
}

void CairoPainter::Flush(cairo_t* cr, const Box* box, bool rulesToo) {
  if (textBoxes_.empty() && rules_.empty()) return;
  if (box != nullptr) {
    auto overlaps = [box](const std::vector<Box>& boxes) {
      for (const Box& drawn : boxes) {
        if (box->left < drawn.right && drawn.left < box->right && box->top < drawn.bottom &&
            drawn.top < box->bottom) {
          return true;
        }
      }
      return false;
    };
    // With a box given, pending work stays pending unless the box overlaps pending text, or
    // pending rules when rulesToo is set. Overlap is strict, so touching edges do not count.
    if (!overlaps(textBoxes_) && !(rulesToo && overlaps(ruleBoxes_))) return;
  }
  if (!rules_.empty()) {
    for (std::size_t i = 0; i + 3 < rules_.size(); i += 4) {
      cairo_move_to(cr, rules_[i], rules_[i + 1]);
      cairo_line_to(cr, rules_[i + 2], rules_[i + 3]);
    }
    SetColor(cr, ruleStyle_.color);
    cairo_set_line_width(cr, ruleStyle_.weight);
    cairo_stroke(cr);
    rules_.clear();
    ruleBoxes_.clear();
  }
  for (GlyphRun& run : runs_) {
    if (run.glyphs.empty()) continue;
    cairo_set_scaled_font(cr, shaper_.ScaledFont(run.font));
    SetColor(cr, Color{run.rgb});
    cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    run.glyphs.clear();
  }
  // Runs stay in runs_ with their glyphs cleared, so later text of the same font and colour reuses
  // them.
  textBoxes_.clear();
}

void CairoPainter::PaintText(cairo_t* cr, const TextItem& text, const Page& page) {
  double x = MmToPoints(text.x);
  double y = MmToPoints(text.y);
  double width = MmToPoints(text.width);
  // Pending work under the background is drawn first, so the fill covers it just as item order
  // requires.
  if (text.opaque) {
    Box box{x, y, x + width, y + MmToPoints(text.height)};
    Flush(cr, &box);
    SetColor(cr, text.background);
    cairo_rectangle(cr, x, y, width, MmToPoints(text.height));
    cairo_fill(cr);
  }
  const std::string* words = &text.text;
  std::string deferred;
  // Page number and count are substituted only once the page count is known; with a count of 0 the
  // item's own text prints.
  if (text.deferred != DeferredText::kNone && page.count > 0) {
    deferred = DeferredTextFor(text.deferred, page.number, page.count);
    words = &deferred;
  }
  if (words->empty()) return;
  const ShapedText& shaped =
      shaper_.Shape(*words, text.font, text.width, text.wordWrap, text.alignment);
  // The shaper aligns wrapped text within its width, but single-line text is placed here. In a
  // 100-point box with 60-point text, right alignment moves it 40 points and centring moves it 20.
  if (!text.wordWrap && text.alignment != Alignment::kLeft) {
    x += text.alignment == Alignment::kRight ? width - shaped.width : (width - shaped.width) / 2;
  }
  // A layout the shaper could not reduce to plain glyphs is drawn by Pango at once, after
  // everything pending, to keep item order.
  if (!shaped.plain) {
    Flush(cr, nullptr);
    SetColor(cr, text.font.color);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, shaped.layout);
    return;
  }
  GlyphRun* run = nullptr;
  for (const PlacedGlyph& glyph : shaped.glyphs) {
    // A matching run is searched for only when the font changes between glyphs, and runs match on
    // both font and the text's colour.
    if (run == nullptr || run->font != glyph.font) {
      run = nullptr;
      for (GlyphRun& candidate : runs_) {
        if (candidate.font == glyph.font && candidate.rgb == text.font.color.rgb) {
          run = &candidate;
          break;
        }
      }
      if (run == nullptr) run = &runs_.emplace_back(GlyphRun{glyph.font, text.font.color.rgb, {}});
    }
    run->glyphs.push_back({glyph.index, x + glyph.x, y + glyph.y});
  }
  // A little room for glyphs that reach past their logical box (italics).
  constexpr double kInk = 1.0;
  // The box covers the wider of the shaped text and its frame, so any later overlapping item
  // flushes it first.
  textBoxes_.push_back(
      {x - kInk, y - kInk, x + std::max(shaped.width, width) + kInk, y + shaped.height + kInk});
}

void CairoPainter::PaintImage(cairo_t* cr, const ImageItem& image) {
  if (image.picture == nullptr || image.width <= 0 || image.height <= 0) return;
  cairo_surface_t* surface = SurfaceFor(image.picture);
  double pixelsWide = image.picture->widthPx;
  double pixelsHigh = image.picture->heightPx;
  double boxWidth = MmToPoints(image.width);
  double boxHeight = MmToPoints(image.height);
  // The natural size in points comes from pixels and dpi: 300 pixels at 150 dpi is 2 inches, times
  // kPointsPerInch.
  double drawWidth = pixelsWide * kPointsPerInch / image.picture->dpi;
  double drawHeight = pixelsHigh * kPointsPerInch / image.picture->dpi;
  if (image.stretch) {
    if (image.maintainAspectRatio) {
      // The smaller ratio keeps the whole picture inside the box: a 200 by 200 point picture in a
      // 100 by 50 box scales by 0.25 to 50 by 50.
      double scale = std::min(boxWidth / drawWidth, boxHeight / drawHeight);
      drawWidth *= scale;
      drawHeight *= scale;
    } else {
      drawWidth = boxWidth;
      drawHeight = boxHeight;
    }
  }
  double x = MmToPoints(image.x);
  double y = MmToPoints(image.y);
  Box box{x, y, x + boxWidth, y + boxHeight};
  Flush(cr, &box);
  cairo_save(cr);
  // Clipping to the box cuts off any part of an unstretched picture that overflows it; save and
  // restore undo the clip and the transform.
  cairo_rectangle(cr, x, y, boxWidth, boxHeight);
  cairo_clip(cr);
  if (image.center) {
    x += (boxWidth - drawWidth) / 2;
    y += (boxHeight - drawHeight) / 2;
  }
  cairo_translate(cr, x, y);
  cairo_scale(cr, drawWidth / pixelsWide, drawHeight / pixelsHigh);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace payslip::report
