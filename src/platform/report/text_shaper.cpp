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

}  // namespace

struct TextShaper::Impl {
  std::unique_ptr<PangoFontMap, GObjectDeleter> fontMap;
  std::unique_ptr<PangoContext, GObjectDeleter> context;
  using Layouts = std::unordered_map<std::string, std::unique_ptr<PangoLayout, GObjectDeleter>>;
  Layouts layouts;
  Layouts older;
  std::unordered_map<std::string, PangoFontDescription*> fonts;
  std::string key;

  ~Impl() {
    layouts.clear();
    older.clear();
    for (auto& [name, description] : fonts) pango_font_description_free(description);
  }

  PangoFontDescription* FontFor(const Font& font) {
    std::string fontKey = font.name + '|' + std::to_string(font.size) + (font.bold ? "b" : "") +
                          (font.italic ? "i" : "");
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
};

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()) {
  impl_->fontMap.reset(pango_cairo_font_map_new());
  impl_->context.reset(pango_font_map_create_context(impl_->fontMap.get()));
  // pangocairo assumes 96 dpi; at 72 a point is a unit and text keeps its size.
  pango_cairo_context_set_resolution(impl_->context.get(), 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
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
  if (lower == "times new roman" || lower == "times" || lower == "serif" ||
      lower == "ms serif") {
    return "Liberation Serif";
  }
  if (lower == "courier new" || lower == "courier" || lower == "monospace") {
    return "Liberation Mono";
  }
  return name;
}

PangoLayout* TextShaper::Layout(const std::string& text, const Font& font, double width,
                                bool wrap, Alignment alignment) {
  std::string& key = impl_->key;
  key.assign(text);
  key += '\x1f';
  key += font.name;
  key.append(reinterpret_cast<const char*>(&font.size), sizeof font.size);
  key += static_cast<char>(font.bold | font.italic << 1 | font.underline << 2);
  if (wrap) {
    key.append(reinterpret_cast<const char*>(&width), sizeof width);
    key += static_cast<char>('0' + static_cast<int>(alignment));
  }
  auto found = impl_->layouts.find(key);
  if (found != impl_->layouts.end()) return found->second.get();
  if (impl_->layouts.size() >= kMaxCachedLayouts) {
    impl_->older = std::move(impl_->layouts);
    impl_->layouts.clear();
  }
  if (auto old = impl_->older.find(key); old != impl_->older.end()) {
    PangoLayout* kept = old->second.get();
    impl_->layouts.emplace(key, std::move(old->second));
    impl_->older.erase(old);
    return kept;
  }

  PangoLayout* layout = pango_layout_new(impl_->context.get());
  pango_layout_set_font_description(layout, impl_->FontFor(font));
  if (font.underline) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
  if (wrap) {
    pango_layout_set_width(layout, static_cast<int>(MmToPoints(width) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, alignment == Alignment::kCenter  ? PANGO_ALIGN_CENTER
                                       : alignment == Alignment::kRight ? PANGO_ALIGN_RIGHT
                                                                        : PANGO_ALIGN_LEFT);
  }
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  impl_->layouts.emplace(key, std::unique_ptr<PangoLayout, GObjectDeleter>(layout));
  return layout;
}

TextExtent TextShaper::Measure(const std::string& text, const Font& font, double width,
                               bool wrap) {
  PangoLayout* layout = Layout(text, font, width, wrap, Alignment::kLeft);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {PointsToMm(static_cast<double>(logical.width) / PANGO_SCALE),
          PointsToMm(static_cast<double>(logical.height) / PANGO_SCALE)};
}

}  // namespace payslip::report
