/*
 * Tests loading and saving JSON layout templates on a report that already has its bands and
 * components. Build gives every test the same starting report: named bands, a header label, a
 * header region and a getText handler registered under a name. Each test writes a template file
 * into the per-test folder and calls LoadTemplate. It then checks components through Find,
 * FindComponent and FindRegion, and checks printed positions and text through the fixture's text
 * dump. Build must run before LoadTemplate, because a template overrides components by name and
 * binds handlers by their registered names.
 */
#include "platform/report/report_template.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/report/report_error.h"
#include "report_fixture.h"

namespace payslip::report::testing {
namespace {

class TemplateTest : public ReportTest {
 protected:
  // The band names must be set before HeaderBand is used; the templates refer to bands by these
  // names, and an unknown name such as "nope" is rejected.
  void Build(Report& report) {
    report.NameBands("ppTitleBand1", "ppHeaderBand2", "ppDetailBand2", "ppFooterBand2");
    Band& header = report.HeaderBand();
    header.height = 20;
    Label& company = header.Add<Label>("ppLabel9");
    company.caption = "DEMO";
    company.width = 40;
    company.height = 4;
    // The region spans top 10 to 18 inside the header; the template places ppLabel83 into it by
    // name.
    Region& region = header.AddRegion("ppRegionHeader");
    region.top = 10;
    region.height = 8;
    // Handlers are looked up by key. A template's "onGetText" must name one of these keys, or
    // loading fails with "unknown handler".
    report.handlers.getText["ppLabel83GetText"] = [](std::string& text) { text = "from handler"; };
  }

  void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(TemplateTest, OverridesByNameAndAddsComponentsBoundToHandlers) {
  Report report("ppReport1");
  Build(report);
  std::string path = dir_.File("layout.json");
  // Overrides ppHeaderBand2's height and ppLabel9's caption, left position and bold font. It also
  // adds a new label, ppLabel83, giving its band, region and handler.
  Write(path, R"({"format": "payslip-report-template", "version": 1,
    "bands": [{"name": "ppHeaderBand2", "height": 30}],
    "components": [
      {"name": "ppLabel9", "caption": "ACME PTE LTD", "left": 30, "font": {"bold": true}},
      {"name": "ppLabel83", "kind": "label", "band": "ppHeaderBand2", "region": "ppRegionHeader",
       "top": 12, "width": 50, "height": 4, "caption": "design", "onGetText": "ppLabel83GetText"}
    ]})");
  LoadTemplate(report, path);
  EXPECT_TRUE(report.Find<Label>("ppLabel9")->font.bold);
  EXPECT_EQ(report.FindComponent("ppLabel83")->OwnerRegion(), report.FindRegion("ppRegionHeader"));
  std::string dump = Dump(report);
  EXPECT_TRUE(Has(dump, "1\tppHeaderBand2\tppLabel9\t42.70\t6.35\tACME PTE LTD\n"));
  // ppLabel83 prints the handler's text instead of its "design" caption, which shows the handler
  // was bound during loading.
  EXPECT_TRUE(Has(dump, "1\tppHeaderBand2\tppLabel83\t12.70\t18.35\tfrom handler\n"));
}

TEST_F(TemplateTest, SavedLayoutLoadsBackTheSame) {
  Report report("ppReport1");
  Build(report);
  report.Find<Label>("ppLabel9")->caption = "SAVED";
  std::string path = dir_.File("saved.json");
  // Saves the current layout, including the changed caption, so that a fresh report can load it
  // back.
  SaveTemplate(report, path);
  Report again("ppReport1");
  Build(again);
  LoadTemplate(again, path);
  // The reloaded report prints the same dump, and its caption is SAVED rather than the DEMO that
  // Build set.
  EXPECT_EQ(Dump(again), Dump(report));
  EXPECT_EQ(again.Find<Label>("ppLabel9")->caption, "SAVED");
}

TEST_F(TemplateTest, MissingOrBrokenTemplateIsAnErrorNamingTheFile) {
  Report report("ppReport1");
  Build(report);
  struct Case {
    const char* file;
    // A null text means the case never writes its file, so the load meets a missing path.
    const char* text;  // nullptr: the file is missing
    const char* says;
  };
  const Case cases[] = {
      {"missing.json", nullptr, "Cannot open report template "},
      {"broken.json", "{not json", "Cannot read report template "},
      {"other.json", R"({"format": "x"})", "not a report template"},
      {"band.json", R"({"format": "payslip-report-template", "bands": [{"name": "nope"}]})",
       "unknown band nope"},
      {"handler.json",
       R"({"format": "payslip-report-template", "components": [{"name": "ppLabel9",
          "onGetText": "ppLabel99GetText"}]})",
       "unknown handler ppLabel99GetText"},
  };
  // Each case uses its own file name in the per-test folder, so no case reads a file left by an
  // earlier case.
  for (const Case& c : cases) {
    std::string path = dir_.File(c.file);
    if (c.text != nullptr) Write(path, c.text);
    try {
      LoadTemplate(report, path);
      // LoadTemplate returned without throwing, which is itself the failure.
      ADD_FAILURE() << c.file;
    } catch (const ReportError& error) {
      std::string message = error.what();
      // Every error message must contain the full file path as well as the case's phrase.
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace payslip::report::testing
