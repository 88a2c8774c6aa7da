/*
 * Produces a report's pages: it walks the main pipeline record by record, prints group headers,
 * detail, group footers and the summary band in order, and hands each finished page to the sink.
 * Each band is first laid out into items in band millimetres, grouped into blocks that must stay
 * together, then placed at the running y_ position, starting new pages when a block does not fit.
 * Page state (page_, y_, contentBottom_, bodyOnPage_) is shared by every step, and placing a band
 * can itself end and start pages, printing footer and header bands in the middle of another band's
 * placement. Run resets that state and drives the rest.
 */
#include "platform/report/generator.h"

#include <algorithm>
#include <cstdio>

#include "platform/os/clock.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"

namespace payslip::report {
namespace {

// Tolerance for comparisons with the page bottom, so a band ending exactly at the content bottom
// still fits despite rounding.
constexpr double kEpsilon = 1e-6;

// Lines are joined by '\n' with none after the last; no lines give an empty text.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// A display format applies only to numbers and dates; a date field with no value prints empty, and
// text fields ignore the format.
std::string FieldText(const FieldValue& value, const std::string& format) {
  if (format.empty()) return value.text;
  if (value.kind == FieldKind::kNumber) return FormatNumber(format, value.number);
  if (value.kind == FieldKind::kDate) return value.date ? FormatDate(format, *value.date) : "";
  return value.text;
}

// Moves the items in [begin, end) down by dy; a line moves both ends.
void AddShift(std::vector<PageItem>& items, std::size_t begin, std::size_t end, double dy) {
  if (dy == 0) return;
  for (std::size_t i = begin; i < end; ++i) {
    PageItem& item = items[i];
    std::visit(
        [&](auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, LineItem>) {
            it.y1 += dy;
            it.y2 += dy;
          } else {
            it.y += dy;
          }
        },
        item);
  }
}

}  // namespace

Generator::Generator(Report& report, PageSink& sink, TextShaper& shaper, const os::Clock& clock)
    : report_(report), sink_(sink), shaper_(shaper), clock_(clock) {}

// Returns the number of the last page, which is the count of pages emitted.
int Generator::Run() {
  // Calcs are gathered afresh and zeroed each run, so a second run does not add to the first run's
  // sums.
  calcs_.clear();
  for (Band* band : report_.AllBands()) {
    auto collect = [&](const std::vector<std::unique_ptr<Component>>& components) {
      for (const auto& component : components) {
        if (auto* calc = dynamic_cast<DBCalc*>(component.get())) calcs_.push_back(calc);
      }
    };
    collect(band->Components());
    for (const auto& region : band->Regions()) collect(region->Components());
  }
  for (DBCalc* calc : calcs_) calc->value_ = Money();

  // Date and time are read once, so every page shows the same print moment.
  os::LocalDateTime now = clock_.Now();
  printDate_ = FormatDate("DD/MM/YYYY", now.date);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.time.hour, now.time.minute,
                now.time.second);
  printTime_ = time;

  // Page number 0 here makes StartPage open page 1.
  page_ = Page{};
  pageOpen_ = false;
  laidDepth_ = 0;
  if (report_.beforePrint) report_.beforePrint();

  Pipeline* main = report_.mainPipeline;
  // The pipeline is rewound before the first page starts, so title and header handlers see the
  // first record.
  if (main != nullptr) main->First();
  StartPage();

  const auto& groups = report_.Groups();
  std::size_t groupCount = groups.size();
  // A group compares the text of its break field on its own pipeline, else the main one; a group
  // with neither throws.
  auto breakValue = [&](std::size_t g) {
    Pipeline* source = groups[g]->pipeline != nullptr ? groups[g]->pipeline : main;
    if (source == nullptr) throw ReportError("Group " + groups[g]->Name() + " has no pipeline");
    return source->Value(groups[g]->breakField).text;
  };

  // Without a main pipeline the detail band prints once.
  if (main == nullptr) {
    PrintBand(report_.DetailBand());
  } else if (!main->Eof()) {
    std::vector<std::string> values(groupCount);
    std::size_t broken = 0;  // the outermost group that starts again
    bool first = true;
    // Each pass prints one record. The groups from broken inward restart: their calcs reset, their
    // new values are recorded and their headers print outer to inner. broken starts at 0, so the
    // first record opens every group.
    for (;;) {
      if (broken < groupCount) {
        bool newPage = false;
        for (std::size_t g = broken; g < groupCount; ++g) {
          newPage = newPage || groups[g]->newPage;
          ResetCalcs(groups[g].get());
          values[g] = breakValue(g);
        }
        // A group's newPage starts a page only after the first record, since the page has just
        // opened.
        if (newPage && !first) NewPage();
        for (std::size_t g = broken; g < groupCount; ++g) PrintBand(groups[g]->HeaderBand());
      }
      // Sums are added before the detail prints, so a DBCalc in the detail includes the current
      // record.
      AccumulateCalcs();
      PrintBand(report_.DetailBand());
      main->Next();
      if (main->Eof()) break;
      // Example with groups A and B: if only B's value changes, broken is 1, so only B's footer
      // and header print; if A changes, both close and reopen.
      broken = groupCount;
      for (std::size_t g = 0; g < groupCount; ++g) {
        if (breakValue(g) != values[g]) {
          broken = g;
          break;
        }
      }
      if (broken < groupCount) {
        // Footers print while their group's last record is current: their
        // handlers read that record's fields.
        main->Prior();
        // Footers close inner to outer, the reverse of the headers.
        for (std::size_t g = groupCount; g-- > broken;) PrintBand(groups[g]->FooterBand());
        main->Next();
      }
      first = false;
    }
    // At the end of the data every group closes, innermost first.
    for (std::size_t g = groupCount; g-- > 0;) PrintBand(groups[g]->FooterBand());
  }
  PrintBand(report_.SummaryBand());
  // The summary may have started further pages; this emits whichever page is last.
  EndPage();
  return page_.number;
}

// Groups are matched by address. A calc with no reset group is zeroed only at the start of Run.
void Generator::ResetCalcs(const void* group) {
  for (DBCalc* calc : calcs_) {
    if (calc->resetGroup == group) calc->value_ = Money();
  }
}

// Only number values add to a sum; unbound calcs, calcs without any pipeline and non-number values
// are skipped.
void Generator::AccumulateCalcs() {
  for (DBCalc* calc : calcs_) {
    if (calc->dataField.empty()) continue;
    Pipeline* source = calc->pipeline != nullptr ? calc->pipeline : report_.mainPipeline;
    if (source == nullptr) continue;
    FieldValue value = source->Value(calc->dataField);
    if (value.kind == FieldKind::kNumber) calc->value_ += value.number;
  }
}

void Generator::StartPage() {
  int number = page_.number + 1;
  page_.items.clear();
  page_.number = number;
  page_.count = 0;
  page_.width = report_.paper.width;
  page_.height = report_.paper.height;
  pageOpen_ = true;
  bodyOnPage_ = false;
  Band& footer = report_.FooterBand();
  double footerHeight = footer.visible ? footer.height : 0;
  // Body bands stop above the footer's room, where EndPage later prints the footer.
  contentBottom_ = report_.paper.height - report_.paper.marginBottom - footerHeight;
  y_ = report_.paper.marginTop;
  Band& style = report_.PageStyle();
  // The page style prints from the top margin without advancing y_, so it takes no room from the
  // content.
  if (style.visible && !style.Empty()) {
    double saved = y_;
    Print(style, false);
    y_ = saved;
  }
  // The title opens the report, above the first page's header.
  if (number == 1) PrintBand(report_.TitleBand());
  PrintBand(report_.HeaderBand());
  // The title and header do not count as body: a band that does not fit below them is cut on this
  // page in Place instead of moving to a new page that would start the same way.
  bodyOnPage_ = false;
}

void Generator::EndPage() {
  // Only an open page is ended, so a second call emits nothing.
  if (!pageOpen_) return;
  Band& footer = report_.FooterBand();
  // beforePrint runs even for a hidden footer and may change its visibility.
  if (footer.beforePrint) footer.beforePrint();
  if (footer.visible) {
    if (footer.beforeGenerate) footer.beforeGenerate();
    // The footer sits at a fixed place just above the bottom margin, not at y_.
    y_ = report_.paper.height - report_.paper.marginBottom - footer.height;
    Print(footer, false);
  }
  // The page goes out with count 0 and any page-count text still empty and marked deferred.
  sink_.Emit(page_);
  pageOpen_ = false;
}

void Generator::NewPage() {
  EndPage();
  StartPage();
}

// Either handler may hide the band, so visibility is checked after each. Headers and footers are
// placed without pagination.
void Generator::PrintBand(Band& band) {
  if (band.beforePrint) band.beforePrint();
  if (!band.visible) return;
  if (band.beforeGenerate) band.beforeGenerate();
  if (!band.visible) return;
  Print(band, band.Kind() != BandKind::kHeader && band.Kind() != BandKind::kFooter);
}

// LaidBands are pooled by depth because Place can start a new page, which prints footer and header
// through Print while the outer band's LaidBand is still in use. unique_ptr keeps those references
// valid as the pool grows, and reused entries keep their storage.
void Generator::Print(Band& band, bool paginate) {
  if (laidDepth_ == laidPool_.size()) laidPool_.push_back(std::make_unique<LaidBand>());
  LaidBand& laid = *laidPool_[laidDepth_++];
  laid.height = 0;
  laid.items.clear();
  laid.blocks.clear();
  LayOut(band, laid);
  Place(laid, paginate);
  --laidDepth_;
}

// Shifts a block's items from band to page coordinates and moves them onto the page, leaving the
// laid items moved-from.
void Generator::AddItems(LaidBand& laid, const Block& block, double dx, double dy) {
  for (std::size_t i = block.begin; i < block.end; ++i) {
    PageItem& moved = laid.items[i];
    std::visit(
        [&](auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, LineItem>) {
            it.x1 += dx;
            it.x2 += dx;
            it.y1 += dy;
            it.y2 += dy;
          } else {
            it.x += dx;
            it.y += dy;
          }
        },
        moved);
    page_.items.push_back(std::move(moved));
  }
}

void Generator::Place(LaidBand& laid, bool paginate) {
  double dx = report_.paper.marginLeft;
  // A band with no height and no blocks adds nothing and cannot break the page.
  if (laid.height <= kEpsilon && laid.blocks.empty()) return;
  // Without pagination the band goes at y_ whether it fits or not.
  if (!paginate) {
    for (const Block& block : laid.blocks) AddItems(laid, block, dx, y_);
    y_ += laid.height;
    return;
  }
  // A band that does not fit moves to a new page only when the page already holds body content.
  if (y_ + laid.height > contentBottom_ + kEpsilon && bodyOnPage_) NewPage();
  if (y_ + laid.height <= contentBottom_ + kEpsilon) {
    for (const Block& block : laid.blocks) AddItems(laid, block, dx, y_);
    y_ += laid.height;
    bodyOnPage_ = true;
    return;
  }
  // Taller than a page: cut between blocks (a kept-together region is one block).
  std::vector<Block*> remaining;
  for (Block& block : laid.blocks) remaining.push_back(&block);
  // Blocks are taken top-down; the stable sort keeps layout order for equal tops.
  std::stable_sort(remaining.begin(), remaining.end(),
                   [](const Block* a, const Block* b) { return a->top < b->top; });
  // base is the band coordinate that lands at y_ on the current page.
  double base = 0;
  while (!remaining.empty()) {
    double available = contentBottom_ - y_;
    std::vector<Block*> later;
    bool placed = false;
    for (Block* block : remaining) {
      // A block fits by its bottom, so a short block lower down can stay on this page while a
      // taller one above it moves on. On a page with no body yet the first remaining block is
      // placed even if it overflows, so every pass places something.
      bool fits = block->bottom - base <= available + kEpsilon;
      if (fits || (!placed && !bodyOnPage_ && block == remaining.front())) {
        AddItems(laid, *block, dx, y_ - base);
        placed = true;
      } else {
        later.push_back(block);
      }
    }
    bodyOnPage_ = true;
    // Example: a 300 mm band with blocks 0-100, 100-200, 200-300 and 250 mm available places two
    // blocks; on the next page base is 200, the last block lands at y_, and y_ grows by 300 - 200.
    if (later.empty()) {
      y_ += laid.height - base;
      break;
    }
    NewPage();
    // The next page starts from the highest remaining block.
    base = later.front()->top;
    for (const Block* block : later) base = std::min(base, block->top);
    remaining = std::move(later);
  }
}

// Sets entry.text by the component's kind, then lets the GetText handler replace it. Non-text
// components get no text. Page numbers are those of the page current at this moment.
void Generator::Prepare(Entry& entry) {
  entry.prepared = true;
  Component& component = *entry.component;
  auto* text = dynamic_cast<TextComponent*>(&component);
  if (text == nullptr) return;
  switch (component.Kind()) {
    case ComponentKind::kLabel:
      entry.text = static_cast<Label&>(component).caption;
      break;
    case ComponentKind::kDBText: {
      auto& field = static_cast<DBText&>(component);
      if (field.dataField.empty()) {
        entry.text.clear();
        break;
      }
      Pipeline* source = field.pipeline != nullptr ? field.pipeline : report_.mainPipeline;
      if (source == nullptr) {
        throw ReportError(component.Name() + ": no pipeline for field " + field.dataField);
      }
      entry.text = FieldText(source->Value(field.dataField), field.displayFormat);
      break;
    }
    case ComponentKind::kDBCalc: {
      auto& calc = static_cast<DBCalc&>(component);
      entry.text =
          FormatNumber(calc.displayFormat.empty() ? "0.00" : calc.displayFormat, calc.Value());
      break;
    }
    case ComponentKind::kMemo: {
      auto& memo = static_cast<Memo&>(component);
      // The Print handler fills the memo's lines just before they are read.
      if (memo.onPrint) memo.onPrint();
      entry.text = Join(memo.lines);
      break;
    }
    case ComponentKind::kSystemVariable: {
      auto& variable = static_cast<SystemVariable&>(component);
      switch (variable.varType) {
        case SystemVariableType::kPrintDate:
          entry.text = printDate_;
          break;
        case SystemVariableType::kPrintTime:
          entry.text = printTime_;
          break;
        case SystemVariableType::kPrintDateTime:
          entry.text = printDate_ + " " + printTime_;
          break;
        case SystemVariableType::kPageNo:
          entry.text = std::to_string(page_.number);
          break;
        case SystemVariableType::kPageNoDesc:
          entry.text = "Page " + std::to_string(page_.number);
          break;
        case SystemVariableType::kPageCount:
        case SystemVariableType::kPageSetDesc:
          // Page-count texts stay empty, and the GetText handler does not run for them.
          entry.text.clear();  // filled in when the page count is known
          return;
      }
      break;
    }
    default:
      break;
  }
  if (text->onGetText) text->onGetText(entry.text);
}

// Gives the component's top and height, used for its block, and appends its items in band
// millimetres.
void Generator::Measure(Entry& entry, Band& band, double& top, double& height,
                        std::vector<PageItem>& out) {
  Component& component = *entry.component;
  double left = component.left;
  double width = component.width;
  top = component.top;
  height = component.height;
  switch (component.Kind()) {
    case ComponentKind::kImage: {
      auto& image = static_cast<Image&>(component);
      // An image with no picture adds no item but still keeps its design box.
      if (image.picture == nullptr) return;
      if (image.autoSize) {
        // Natural size is pixels over dpi in inches: 300 px at 150 dpi is 2 in, 50.8 mm.
        width = image.picture->widthPx * kMmPerInch / image.picture->dpi;
        height = image.picture->heightPx * kMmPerInch / image.picture->dpi;
      }
      out.push_back(ImageItem{left, top, width, height, image.picture, image.stretch,
                              image.maintainAspectRatio,
                              image.alignment == ImageAlignment::kCenter});
      return;
    }
    case ComponentKind::kLine: {
      auto& line = static_cast<Line&>(component);
      // The rule is moved half its weight inward so its stroke lies inside the box along its edge;
      // 0.75 pt is about 0.26 mm, half about 0.13 mm.
      double half = PointsToMm(line.weight) / 2;
      if (line.orientation == LineOrientation::kHorizontal) {
        out.push_back(
            LineItem{left, top + half, left + width, top + half, line.weight, line.color});
      } else {
        out.push_back(
            LineItem{left + half, top, left + half, top + height, line.weight, line.color});
      }
      return;
    }
    default:
      break;
  }
  auto& text = static_cast<TextComponent&>(component);
  bool stretch = text.autoSize || (component.Kind() == ComponentKind::kMemo &&
                                   static_cast<Memo&>(component).stretch);
  // A wrapped box keeps its width and grows to the wrapped text's height only when it stretches,
  // never shrinking below its design height.
  if (text.wordWrap) {
    if (stretch && !entry.text.empty()) {
      height = std::max(height, shaper_.Measure(entry.text, text.font, width, true).height);
    }
  } else if (text.autoSize) {
    TextExtent extent = shaper_.Measure(entry.text, text.font, 0, false);
    // With left 10, width 40 and text 25 wide, right alignment gives left 25 and centring gives
    // 17.5.
    if (text.alignment == Alignment::kRight) {
      left += width - extent.width;
    } else if (text.alignment == Alignment::kCenter) {
      left += (width - extent.width) / 2;
    }
    width = extent.width;
    height = std::max(height, extent.height);
  }
  TextItem item;
  item.band = band.Name();
  item.component = component.Name();
  item.x = left;
  item.y = top;
  item.width = width;
  item.height = height;
  item.text = entry.text;
  item.font = text.font;
  item.alignment = text.alignment;
  item.wordWrap = text.wordWrap;
  item.opaque = !text.transparent;
  item.background = text.background;
  // Page-count variables carry an empty text and a deferred mark for whatever later knows the
  // count.
  if (component.Kind() == ComponentKind::kSystemVariable) {
    auto& variable = static_cast<SystemVariable&>(component);
    if (variable.varType == SystemVariableType::kPageCount) {
      item.deferred = DeferredText::kPageCount;
    } else if (variable.varType == SystemVariableType::kPageSetDesc) {
      item.deferred = DeferredText::kPageSetDesc;
    }
  }
  out.push_back(std::move(item));
}

// Lays a band out into items and blocks in band millimetres and sets laid.height.
void Generator::LayOut(Band& band, LaidBand& laid) {
  // Events first, in band order: a handler may change any component of the band
  // (visibility, position, size) and the layout below honours it.
  entries_.clear();
  for (const auto& component : band.Components()) {
    entries_.push_back({component.get(), nullptr, false, {}});
  }
  for (const auto& region : band.Regions()) {
    // A region's Print handler runs only while the region is visible.
    if (region->visible && region->onPrint) region->onPrint();
    for (const auto& component : region->Components()) {
      entries_.push_back({component.get(), region.get(), false, {}});
    }
  }
  for (Entry& entry : entries_) {
    if (entry.component->visible && (entry.region == nullptr || entry.region->visible)) {
      Prepare(entry);
    }
  }

  const auto& regions = band.Regions();
  // designBottom is the lowest design edge; a dynamic band keeps the space between it and the
  // band's height.
  double designBottom = 0;
  for (const auto& component : band.Components()) {
    designBottom = std::max(designBottom, component->top + component->height);
  }
  for (const auto& region : regions) {
    designBottom = std::max(designBottom, region->top + region->height);
  }

  // Entries of a region follow each other, so a region's items are one range.
  measured_.clear();
  double bottom = 0;
  std::size_t region = 0;
  for (Entry& entry : entries_) {
    if (!entry.component->visible) continue;
    if (entry.region != nullptr && !entry.region->visible) continue;
    if (!entry.prepared) Prepare(entry);  // made visible by a later handler
    double top = 0, height = 0;
    std::size_t begin = laid.items.size();
    Measure(entry, band, top, height, laid.items);
    std::size_t end = laid.items.size();
    if (entry.region == nullptr) {
      bottom = std::max(bottom, top + height);
      // Each component outside a region is its own block.
      laid.blocks.push_back({top, top + height, begin, end});
      continue;
    }
    while (regions[region].get() != entry.region) ++region;
    measured_.push_back({region, top, height, begin, end});
  }

  geometry_.assign(regions.size(), RegionGeometry{});
  for (std::size_t r = 0; r < regions.size(); ++r) geometry_[r].height = regions[r]->height;
  // A region grows to hold its children but never shrinks below its design height; children's tops
  // are band-relative, so the region's top is subtracted.
  for (const Measured& child : measured_) {
    double& height = geometry_[child.region].height;
    height = std::max(height, child.top + child.height - regions[child.region]->top);
  }
  std::size_t next = 0;  // the first measured child of region r
  for (std::size_t r = 0; r < regions.size(); ++r) {
    const Region& current = *regions[r];
    // Heights are filled in before Resolve, so a shifted region follows its partner's grown
    // bottom.
    RegionGeometry& g = Resolve(band, r);
    std::size_t first = next;
    while (next < measured_.size() && measured_[next].region == r) ++next;
    if (!current.visible) continue;
    bottom = std::max(bottom, g.top + g.height);
    double shift = g.top - current.top;
    // A kept-together region is one block over its whole height, so pagination never cuts inside
    // it; an empty one gives an empty range.
    if (current.keepTogether) {
      std::size_t begin = first < next ? measured_[first].begin : 0;
      std::size_t end = first < next ? measured_[next - 1].end : 0;
      AddShift(laid.items, begin, end, shift);
      laid.blocks.push_back({g.top, g.top + g.height, begin, end});
    } else {
      for (std::size_t i = first; i < next; ++i) {
        const Measured& child = measured_[i];
        AddShift(laid.items, child.begin, child.end, shift);
        double top = child.top + shift;
        laid.blocks.push_back({top, top + child.height, child.begin, child.end});
      }
    }
  }
  // Example: design bottom 25 in a 30 mm band with content reaching 40 gives 45; a fixed band
  // keeps its height however far its items reach.
  laid.height =
      band.dynamicHeight ? bottom + std::max(0.0, band.height - designBottom) : band.height;
}

// Resolves a region's top, moved to follow its shiftRelativeTo partner in the same band.
Generator::RegionGeometry& Generator::Resolve(Band& band, std::size_t index) {
  RegionGeometry& g = geometry_[index];
  // The resolving flag stops a cycle of partners: a region met again mid-resolution returns
  // unresolved, and its follower keeps its design top.
  if (g.resolved || g.resolving) return g;
  g.resolving = true;
  const auto& regions = band.Regions();
  const Region& region = *regions[index];
  double top = region.top;
  Region* partner = region.shiftRelativeTo;
  if (partner != nullptr && partner->OwnerBand() == &band && partner != &region) {
    for (std::size_t p = 0; p < regions.size(); ++p) {
      if (regions[p].get() != partner) continue;
      RegionGeometry& shifted = Resolve(band, p);
      if (shifted.resolved) {
        // The design gap is kept: partner at 10 with height 20 and region at 35 give a gap of 5;
        // if the partner grew to 40, the region moves to 55.
        top = shifted.top + shifted.height + (region.top - (partner->top + partner->height));
      }
      break;
    }
  }
  g.top = top;
  // A hidden region takes no height, so a region following it moves up.
  if (!region.visible) g.height = 0;
  g.resolved = true;
  g.resolving = false;
  return g;
}

}  // namespace payslip::report
