/*
 * Lays text out with pango on a private 72 dpi context and caches each result under a key of text,
 * font and wrap settings. Shape looks in the young generation, then the old one, and otherwise
 * builds a layout with a description from FontFor, records its extents in points and has
 * TakeGlyphs copy the placed glyphs. The glyphs name their fonts by the index FontIndex gives,
 * which ScaledFont maps back. Measure reuses Shape and converts the result to millimetres.
 */
#include "platform/report/text_shaper.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "platform/report/units.h"

namespace payslip::report {
namespace {

// Repeated strings on a payslip page number in the low hundreds. The cache keeps
// two generations: when the young one fills, it becomes the old one and the
// strings still in use move back on their next lookup, so captions survive and
// one-off amounts are dropped; memory stays flat over any number of pages.
constexpr std::size_t kMaxCachedLayouts = 2048;

struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The layout is owned here, while ShapedText keeps a raw pointer to the same object; that pointer
// stays valid when the entry moves between generations.
struct Entry {
  std::unique_ptr<PangoLayout, GObjectDeleter> layout;
  ShapedText shaped;
};

}  // namespace

struct TextShaper::Impl {
  std::unique_ptr<PangoFontMap, GObjectDeleter> fontMap;
  std::unique_ptr<PangoContext, GObjectDeleter> context;
  using Layouts = std::unordered_map<std::string, Entry>;
  Layouts layouts;
  Layouts older;
  std::unordered_map<std::string, PangoFontDescription*> fonts;
  std::vector<cairo_scaled_font_t*> scaledFonts;
  std::string key;
  std::string fontKey;

  // Layouts are released before the font descriptions and scaled fonts are freed by hand, because
  // the member destructors would only run after this body.
  ~Impl() {
    layouts.clear();
    older.clear();
    for (auto& [name, description] : fonts) pango_font_description_free(description);
    for (cairo_scaled_font_t* font : scaledFonts) cairo_scaled_font_destroy(font);
  }

  PangoFontDescription* FontFor(const Font& font) {
    // The key is the name, the raw bytes of the size, and the bold and italic bits. Underline is
    // left out because it is set as a layout attribute, not in the description.
    fontKey.assign(font.name);
    fontKey.append(reinterpret_cast<const char*>(&font.size), sizeof font.size);
    fontKey += static_cast<char>(font.bold | font.italic << 1);
    auto found = fonts.find(fontKey);
    if (found != fonts.end()) return found->second;
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, FamilyFor(font.name).c_str());
    pango_font_description_set_weight(description,
                                      font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description,
                                     font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Absolute size in device units: one unit is one point at 72 dpi.
    pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
    fonts.emplace(fontKey, description);
    return description;
  }

  // Index of `font` among the fonts glyphs name; the font map keeps few fonts.
  std::uint16_t FontIndex(cairo_scaled_font_t* font) {
    // The search is linear over the few fonts in use. A new font is referenced so its index stays
    // usable after pango drops it; ~Impl releases it.
    for (std::size_t i = 0; i < scaledFonts.size(); ++i) {
      if (scaledFonts[i] == font) return static_cast<std::uint16_t>(i);
    }
    scaledFonts.push_back(cairo_scaled_font_reference(font));
    return static_cast<std::uint16_t>(scaledFonts.size() - 1);
  }

  // Reads the glyphs pango placed, so a page can draw many texts in one call.
  void TakeGlyphs(ShapedText& shaped, bool underline) {
    shaped.plain = !underline;
    PangoLayoutIter* iter = pango_layout_get_iter(shaped.layout);
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
      // continue in a do-while jumps to the condition, so the iterator still moves to the next
      // run.
      if (run == nullptr) continue;  // the end of a line
      PangoRectangle logical;
      pango_layout_iter_get_run_extents(iter, nullptr, &logical);
      int baseline = pango_layout_iter_get_baseline(iter);
      cairo_scaled_font_t* scaled =
          pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
      if (scaled == nullptr || run->glyphs->num_glyphs == 0) {
        // A run with glyphs but no cairo font cannot be drawn from glyphs, so the whole text falls
        // back to pango.
        shaped.plain = shaped.plain && run->glyphs->num_glyphs == 0;
        continue;
      }
      std::uint16_t font = FontIndex(scaled);
      // Glyphs are placed from the run's left edge, and each one advances x by its width even when
      // it is empty. Pango units are divided by PANGO_SCALE, so 10240 becomes 10 points.
      int x = logical.x;
      for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = run->glyphs->glyphs[i];
        if (info.glyph != PANGO_GLYPH_EMPTY) {
          // A missing glyph is drawn by pango as a hex box.
          if ((info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) shaped.plain = false;
          shaped.glyphs.push_back(
              {info.glyph, font, static_cast<double>(x + info.geometry.x_offset) / PANGO_SCALE,
               static_cast<double>(baseline + info.geometry.y_offset) / PANGO_SCALE});
        }
        x += info.geometry.width;
      }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    // A text that is not plain keeps no glyphs, so a drawer must use the layout.
    if (!shaped.plain) shaped.glyphs.clear();
  }
};

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()) {
  // A font map of our own: the default one belongs to the thread that made it.
  impl_->fontMap.reset(pango_cairo_font_map_new());
  impl_->context.reset(pango_font_map_create_context(impl_->fontMap.get()));
  // pangocairo assumes 96 dpi; at 72 a point is a unit and text keeps its size.
  pango_cairo_context_set_resolution(impl_->context.get(), 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
  // With metrics hinting off, measured widths are not rounded to whole device units.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(impl_->context.get(), options);
  cairo_font_options_destroy(options);
}

TextShaper::~TextShaper() = default;

std::string TextShaper::FamilyFor(const std::string& name) {
  std::string lower = Lower(name);
  if (lower == "arial" || lower == "helvetica" || lower == "sans" || lower == "sans-serif" ||
      lower == "ms sans serif" || lower == "tahoma" || lower == "verdana") {
    return "Liberation Sans";
  }
  if (lower == "times new roman" || lower == "times" || lower == "serif" || lower == "ms serif") {
    return "Liberation Serif";
  }
  if (lower == "courier new" || lower == "courier" || lower == "monospace") {
    return "Liberation Mono";
  }
  return name;
}

cairo_scaled_font_t* TextShaper::ScaledFont(std::uint16_t font) const {
  return impl_->scaledFonts.at(font);
}

const ShapedText& TextShaper::Shape(const std::string& text, const Font& font, double width,
                                    bool wrap, Alignment alignment) {
  // The key string lives in Impl and is reused, so building it needs no new allocation once its
  // capacity suffices.
  std::string& key = impl_->key;
  key.assign(text);
  key += '\x1f';
  key += font.name;
  key.append(reinterpret_cast<const char*>(&font.size), sizeof font.size);
  key += static_cast<char>(font.bold | font.italic << 1 | font.underline << 2);
  // Width and alignment enter the key only when wrapping, since an unwrapped layout ignores them.
  // Two unwrapped calls with different widths therefore share one entry.
  if (wrap) {
    key.append(reinterpret_cast<const char*>(&width), sizeof width);
    key += static_cast<char>('0' + static_cast<int>(alignment));
  }
  auto found = impl_->layouts.find(key);
  if (found != impl_->layouts.end()) return found->second.shaped;
  // At 2048 young entries the young map becomes the old one. This drops the previous old
  // generation, along with every entry not looked up since the last rotation.
  if (impl_->layouts.size() >= kMaxCachedLayouts) {
    impl_->older = std::move(impl_->layouts);
    impl_->layouts.clear();
  }
  // A hit in the old generation moves the entry back to the young one, so it survives the next
  // rotation.
  if (auto old = impl_->older.find(key); old != impl_->older.end()) {
    auto moved = impl_->layouts.emplace(key, std::move(old->second)).first;
    impl_->older.erase(old);
    return moved->second.shaped;
  }

  PangoLayout* layout = pango_layout_new(impl_->context.get());
  Entry& entry = impl_->layouts.emplace(key, Entry{}).first->second;
  entry.layout.reset(layout);
  pango_layout_set_font_description(layout, impl_->FontFor(font));
  // The layout takes its own reference to the attribute list, so ours is dropped right after.
  if (font.underline) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
  if (wrap) {
    // For example, a width of 50 mm is 141.73 points, or 145133 pango units after truncation.
    pango_layout_set_width(layout, static_cast<int>(MmToPoints(width) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, alignment == Alignment::kCenter  ? PANGO_ALIGN_CENTER
                                       : alignment == Alignment::kRight ? PANGO_ALIGN_RIGHT
                                                                        : PANGO_ALIGN_LEFT);
  }
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  ShapedText& shaped = entry.shaped;
  shaped.layout = layout;
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  shaped.width = static_cast<double>(logical.width) / PANGO_SCALE;
  shaped.height = static_cast<double>(logical.height) / PANGO_SCALE;
  impl_->TakeGlyphs(shaped, font.underline);
  return shaped;
}

TextExtent TextShaper::Measure(const std::string& text, const Font& font, double width, bool wrap) {
  // Alignment does not change the extents, so kLeft is passed. With wrapping, this still makes an
  // entry separate from an aligned Shape of the same text.
  const ShapedText& shaped = Shape(text, font, width, wrap, Alignment::kLeft);
  return {PointsToMm(shaped.width), PointsToMm(shaped.height)};
}

}  // namespace payslip::report
