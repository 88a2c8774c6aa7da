/*
 * Reads and writes report layouts as JSON. LoadTemplate parses a file, and Loader applies it to an
 * existing Report. It sets the paper, then bands by name, then regions in two passes, then
 * components. Regions and components that do not exist yet are created, and existing ones are
 * updated in place. Save walks AllBands and writes the same keys, so a saved file loads back. JSON
 * and lookup failures reach the caller as one ReportError naming the file.
 */
#include "platform/report/report_template.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/report/report.h"
#include "platform/report/report_error.h"

namespace payslip::report {
namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "payslip-report-template";

// These tables are read both ways by position: Save indexes them with an enum value, and the
// loader casts IndexOf's result back to the enum. Each table must therefore list its names in the
// order of its enum's values.
const char* const kKinds[] = {"label", "dbText", "dbCalc",        "memo",
                              "image", "line",   "systemVariable"};
const char* const kVarTypes[] = {"printDate", "printTime",  "printDateTime", "pageNo",
                                 "pageCount", "pageNoDesc", "pageSetDesc"};
const char* const kAlignments[] = {"left", "center", "right"};

// A linear search. An unknown name throws with what was sought, as in "unknown alignment justify".
template <std::size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name, const std::string& what) {
  for (std::size_t i = 0; i < N; ++i) {
    if (name == names[i]) return static_cast<int>(i);
  }
  throw ReportError("unknown " + what + " " + name);
}

// Only the low 24 bits are written as six uppercase hex digits, so rgb 0x00FF8000 gives "#FF8000".
std::string ColorText(Color color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", color.rgb & 0xFFFFFF);
  return text;
}

Color ParseColor(const std::string& text) {
  // Only the seven-character "#RRGGBB" form is accepted, and stoul reads the six digits as
  // hexadecimal.
  if (text.size() != 7 || text[0] != '#') throw ReportError("bad colour " + text);
  return Color{static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16))};
}

// An absent key keeps the target's current value, so a template can set only what it changes. A
// value of the wrong JSON type throws from get.
template <class T>
void Take(const Json& json, const char* key, T& target) {
  if (json.contains(key)) target = json.at(key).get<T>();
}

class Loader {
 public:
  explicit Loader(Report& report) : report_(report) {}

  void Load(const Json& root) {
    // Bands are looked up and never created, so a template can only configure the report's fixed
    // bands and the bands of groups already added.
    if (root.value("format", "") != kFormat) throw ReportError("not a report template");
    if (root.contains("paper")) {
      const Json& paper = root["paper"];
      Take(paper, "width", report_.paper.width);
      Take(paper, "height", report_.paper.height);
      Take(paper, "marginTop", report_.paper.marginTop);
      Take(paper, "marginBottom", report_.paper.marginBottom);
      Take(paper, "marginLeft", report_.paper.marginLeft);
      Take(paper, "marginRight", report_.paper.marginRight);
    }
    // value with an empty-array default lets the bands, regions and components sections be left
    // out.
    for (const Json& entry : root.value("bands", Json::array())) {
      Band& band = BandNamed(entry.at("name").get<std::string>());
      Take(entry, "visible", band.visible);
      Take(entry, "height", band.height);
      Take(entry, "dynamicHeight", band.dynamicHeight);
      Bind(entry, "beforePrint", band.beforePrint);
      Bind(entry, "beforeGenerate", band.beforeGenerate);
    }
    // Regions first exist, then shift partners resolve (a region may name a later one).
    for (const Json& entry : root.value("regions", Json::array())) {
      std::string name = entry.at("name").get<std::string>();
      Region* region = report_.FindRegion(name);
      if (region == nullptr)
        region = &BandNamed(entry.at("band").get<std::string>()).AddRegion(name);
      Take(entry, "visible", region->visible);
      Take(entry, "left", region->left);
      Take(entry, "top", region->top);
      Take(entry, "width", region->width);
      Take(entry, "height", region->height);
      Take(entry, "keepTogether", region->keepTogether);
      Bind(entry, "onPrint", region->onPrint);
    }
    // The second pass runs after every region exists, so a region may name one listed later. An
    // empty partner name clears the link.
    for (const Json& entry : root.value("regions", Json::array())) {
      if (!entry.contains("shiftRelativeTo")) continue;
      Region* region = report_.FindRegion(entry.at("name").get<std::string>());
      std::string partner = entry["shiftRelativeTo"].get<std::string>();
      region->shiftRelativeTo = partner.empty() ? nullptr : report_.FindRegion(partner);
      if (!partner.empty() && region->shiftRelativeTo == nullptr) {
        throw ReportError("unknown region " + partner);
      }
    }
    // Components come last because they may name regions and groups that must already exist.
    for (const Json& entry : root.value("components", Json::array())) Component(entry);
  }

 private:
  Band& BandNamed(const std::string& name) {
    Band* band = report_.FindBand(name);
    if (band == nullptr) throw ReportError("unknown band " + name);
    return *band;
  }

  // An absent key leaves the binding alone, an empty name clears it, and an unknown name throws.
  void Bind(const Json& entry, const char* key, std::function<void()>& target) {
    if (!entry.contains(key)) return;
    std::string name = entry[key].get<std::string>();
    if (name.empty()) {
      target = nullptr;
      return;
    }
    auto found = report_.handlers.notify.find(name);
    if (found == report_.handlers.notify.end()) throw ReportError("unknown handler " + name);
    target = found->second;
  }

  std::unique_ptr<report::Component> Make(ComponentKind kind, const std::string& name) {
    switch (kind) {
      case ComponentKind::kLabel:
        return std::make_unique<Label>(name);
      case ComponentKind::kDBText:
        return std::make_unique<DBText>(name);
      case ComponentKind::kDBCalc:
        return std::make_unique<DBCalc>(name);
      case ComponentKind::kMemo:
        return std::make_unique<Memo>(name);
      case ComponentKind::kImage:
        return std::make_unique<Image>(name);
      case ComponentKind::kLine:
        return std::make_unique<Line>(name);
      case ComponentKind::kSystemVariable:
        return std::make_unique<SystemVariable>(name);
    }
    // Reached only for a value outside the enum.
    return nullptr;
  }

  // An existing component is updated in place. Creating one needs both kind and band, and the
  // component keeps its own name.
  void Component(const Json& entry) {
    std::string name = entry.at("name").get<std::string>();
    report::Component* component = report_.FindComponent(name);
    if (component == nullptr) {
      if (!entry.contains("kind") || !entry.contains("band")) {
        throw ReportError("component " + name + " is not in the report and has no kind and band");
      }
      auto kind = static_cast<ComponentKind>(IndexOf(kKinds, entry["kind"], "component kind"));
      auto made = Make(kind, name);
      component = made.get();
      // The band name is checked even when a region receives the component. The region is found by
      // name across the whole report.
      Band& band = BandNamed(entry["band"].get<std::string>());
      if (entry.contains("region")) {
        Region* region = report_.FindRegion(entry["region"].get<std::string>());
        if (region == nullptr) throw ReportError("unknown region " + entry["region"].dump());
        region->Adopt(std::move(made));
      } else {
        band.Adopt(std::move(made));
      }
    }
    Take(entry, "visible", component->visible);
    Take(entry, "left", component->left);
    Take(entry, "top", component->top);
    Take(entry, "width", component->width);
    Take(entry, "height", component->height);
    // Each dynamic_cast block applies only the keys of its class, and a component gets every block
    // its class matches.
    if (auto* text = dynamic_cast<TextComponent*>(component)) {
      if (entry.contains("font")) {
        const Json& font = entry["font"];
        Take(font, "name", text->font.name);
        Take(font, "size", text->font.size);
        Take(font, "bold", text->font.bold);
        Take(font, "italic", text->font.italic);
        Take(font, "underline", text->font.underline);
        if (font.contains("color")) text->font.color = ParseColor(font["color"]);
      }
      if (entry.contains("alignment")) {
        text->alignment =
            static_cast<Alignment>(IndexOf(kAlignments, entry["alignment"], "alignment"));
      }
      Take(entry, "autoSize", text->autoSize);
      Take(entry, "wordWrap", text->wordWrap);
      Take(entry, "transparent", text->transparent);
      // The name is kept beside the bound function so that Save writes it again. An empty name
      // clears both.
      if (entry.contains("onGetText")) {
        std::string handler = entry["onGetText"].get<std::string>();
        auto found = report_.handlers.getText.find(handler);
        if (!handler.empty() && found == report_.handlers.getText.end()) {
          throw ReportError("unknown handler " + handler);
        }
        text->onGetTextName = handler;
        text->onGetText = handler.empty() ? nullptr : found->second;
      }
    }
    if (auto* label = dynamic_cast<Label*>(component)) Take(entry, "caption", label->caption);
    if (auto* field = dynamic_cast<DBText*>(component)) {
      Take(entry, "dataField", field->dataField);
      Take(entry, "displayFormat", field->displayFormat);
    }
    if (auto* calc = dynamic_cast<DBCalc*>(component)) {
      Take(entry, "dataField", calc->dataField);
      Take(entry, "displayFormat", calc->displayFormat);
      // The group is looked up by name, so it must have been added to the report before loading.
      if (entry.contains("resetGroup")) calc->resetGroup = report_.FindGroup(entry["resetGroup"]);
    }
    if (auto* memo = dynamic_cast<Memo*>(component)) {
      Take(entry, "lines", memo->lines);
      Take(entry, "stretch", memo->stretch);
      Bind(entry, "onPrint", memo->onPrint);
      // Bind resolves the handler first, and the name is stored only after it was found or was
      // empty.
      if (entry.contains("onPrint")) memo->onPrintName = entry["onPrint"];
    }
    if (auto* image = dynamic_cast<Image*>(component)) {
      if (entry.contains("file")) image->LoadFromFile(entry["file"]);
      Take(entry, "stretch", image->stretch);
      Take(entry, "autoSize", image->autoSize);
      Take(entry, "transparent", image->transparent);
      Take(entry, "maintainAspectRatio", image->maintainAspectRatio);
      // true centres the picture, and false places it at the top left.
      if (entry.contains("center")) {
        image->alignment =
            entry["center"].get<bool>() ? ImageAlignment::kCenter : ImageAlignment::kTopLeft;
      }
    }
    if (auto* line = dynamic_cast<Line*>(component)) {
      if (entry.contains("orientation")) {
        // Any orientation value other than "vertical" gives a horizontal line.
        line->orientation = entry["orientation"] == "vertical" ? LineOrientation::kVertical
                                                               : LineOrientation::kHorizontal;
      }
      Take(entry, "weight", line->weight);
      if (entry.contains("color")) line->color = ParseColor(entry["color"]);
    }
    if (auto* variable = dynamic_cast<SystemVariable*>(component);
        variable && entry.contains("varType")) {
      variable->varType =
          static_cast<SystemVariableType>(IndexOf(kVarTypes, entry["varType"], "system variable"));
    }
  }

  Report& report_;
};

// Each band is written in AllBands order, followed by its direct components, then each of its
// regions and that region's components. Every entry names its band, and region members name their
// region, so loading can recreate them.
Json Save(Report& report) {
  Json root;
  root["format"] = kFormat;
  root["version"] = 1;
  const PaperSettings& paper = report.paper;
  root["paper"] = {{"width", paper.width},           {"height", paper.height},
                   {"marginTop", paper.marginTop},   {"marginBottom", paper.marginBottom},
                   {"marginLeft", paper.marginLeft}, {"marginRight", paper.marginRight}};
  Json bands = Json::array(), regions = Json::array(), components = Json::array();
  auto save = [&](Band& band, Region* region, report::Component& component) {
    Json entry = {{"name", component.Name()}, {"kind", kKinds[static_cast<int>(component.Kind())]},
                  {"band", band.Name()},      {"visible", component.visible},
                  {"left", component.left},   {"top", component.top},
                  {"width", component.width}, {"height", component.height}};
    if (region != nullptr) entry["region"] = region->Name();
    if (auto* text = dynamic_cast<TextComponent*>(&component)) {
      entry["font"] = {{"name", text->font.name},           {"size", text->font.size},
                       {"bold", text->font.bold},           {"italic", text->font.italic},
                       {"underline", text->font.underline}, {"color", ColorText(text->font.color)}};
      entry["alignment"] = kAlignments[static_cast<int>(text->alignment)];
      entry["autoSize"] = text->autoSize;
      entry["wordWrap"] = text->wordWrap;
      entry["transparent"] = text->transparent;
      if (!text->onGetTextName.empty()) entry["onGetText"] = text->onGetTextName;
    }
    if (auto* label = dynamic_cast<Label*>(&component)) entry["caption"] = label->caption;
    if (auto* field = dynamic_cast<DBText*>(&component)) {
      entry["dataField"] = field->dataField;
      entry["displayFormat"] = field->displayFormat;
    }
    if (auto* calc = dynamic_cast<DBCalc*>(&component)) {
      entry["dataField"] = calc->dataField;
      entry["displayFormat"] = calc->displayFormat;
      if (calc->resetGroup != nullptr) entry["resetGroup"] = calc->resetGroup->Name();
    }
    if (auto* memo = dynamic_cast<Memo*>(&component)) {
      entry["lines"] = memo->lines;
      entry["stretch"] = memo->stretch;
      if (!memo->onPrintName.empty()) entry["onPrint"] = memo->onPrintName;
    }
    if (auto* image = dynamic_cast<Image*>(&component)) {
      entry["stretch"] = image->stretch;
      entry["autoSize"] = image->autoSize;
      entry["transparent"] = image->transparent;
      entry["maintainAspectRatio"] = image->maintainAspectRatio;
      entry["center"] = image->alignment == ImageAlignment::kCenter;
    }
    if (auto* line = dynamic_cast<Line*>(&component)) {
      entry["orientation"] =
          line->orientation == LineOrientation::kVertical ? "vertical" : "horizontal";
      entry["weight"] = line->weight;
      entry["color"] = ColorText(line->color);
    }
    if (auto* variable = dynamic_cast<SystemVariable*>(&component)) {
      entry["varType"] = kVarTypes[static_cast<int>(variable->varType)];
    }
    components.push_back(std::move(entry));
  };
  for (Band* band : report.AllBands()) {
    Json entry = {{"name", band->Name()},
                  {"visible", band->visible},
                  {"height", band->height},
                  {"dynamicHeight", band->dynamicHeight}};
    // Handler keys are written only when a name is set, so a reload leaves those bindings
    // untouched.
    if (!band->beforePrintName.empty()) entry["beforePrint"] = band->beforePrintName;
    if (!band->beforeGenerateName.empty()) entry["beforeGenerate"] = band->beforeGenerateName;
    bands.push_back(std::move(entry));
    for (const auto& component : band->Components()) save(*band, nullptr, *component);
    for (const auto& region : band->Regions()) {
      Json r = {{"name", region->Name()},     {"band", band->Name()},
                {"visible", region->visible}, {"left", region->left},
                {"top", region->top},         {"width", region->width},
                {"height", region->height},   {"keepTogether", region->keepTogether}};
      // Only the partner's name is stored, and the loader's second region pass turns it back into
      // a pointer.
      if (region->shiftRelativeTo != nullptr)
        r["shiftRelativeTo"] = region->shiftRelativeTo->Name();
      if (!region->onPrintName.empty()) r["onPrint"] = region->onPrintName;
      regions.push_back(std::move(r));
      for (const auto& component : region->Components()) save(*band, region.get(), *component);
    }
  }
  root["bands"] = std::move(bands);
  root["regions"] = std::move(regions);
  root["components"] = std::move(components);
  return root;
}

}  // namespace

void LoadTemplate(Report& report, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ReportError("Cannot open report template " + path);
  // Loading is not undone on failure: changes applied before the faulty entry stay in the report.
  try {
    Json root = Json::parse(in);
    Loader(report).Load(root);
  } catch (const Json::exception& error) {
    throw ReportError("Cannot read report template " + path + ": " + error.what());
  } catch (const ReportError& error) {
    throw ReportError("Cannot read report template " + path + ": " + error.what());
  }
}

void SaveTemplate(Report& report, const std::string& path) {
  // The file is truncated first. The second check catches a failure during the write itself, and
  // dump(2) indents by two spaces.
  std::ofstream out(path, std::ios::trunc);
  if (!out) throw ReportError("Cannot write report template " + path);
  out << Save(report).dump(2) << '\n';
  if (!out) throw ReportError("Cannot write report template " + path);
}

}  // namespace payslip::report
