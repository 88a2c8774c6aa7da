/*
 * Checks the banded report engine end to end through the fixture's text dump: page, band and
 * component names, positions in millimetres and printed texts. PayslipShape builds a header, a
 * detail and a per-employee group with a sum over six data lines for three employees. RegionTest
 * builds a header whose heading region shifts below a stretching address region. Other tests cover
 * system variables, display formats, auto-sized right alignment, binding handlers by name, and a
 * page style drawn behind every page as a recording device sees it. Every dumped position includes
 * an offset of 12.70 mm from the left and 6.35 mm from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "demo/sample_logo.h"
#include "platform/report/report_error.h"
#include "report_fixture.h"

namespace payslip::report::testing {
namespace {

// A small payslip: header with a caption, detail with description and amount,
// a group per employee on a new page with the total of the employee's amounts.
class PayslipShape : public ReportTest {
 protected:
  // E1 totals 1000 + 150.5 = 1150.50, E2 totals 2000, and E3 totals 3000 + 250 + 12.25 = 3262.25,
  // as the tests below expect.
  void SetUp() override {
    ReportTest::SetUp();
    AddLine("E1", 1, "BASIC", "1000");
    AddLine("E1", 2, "TRANSPORT", "150.5");
    AddLine("E2", 1, "BASIC", "2000");
    AddLine("E3", 1, "BASIC", "3000");
    AddLine("E3", 2, "BONUS", "250");
    AddLine("E3", 3, "MEAL", "12.25");
  }

  void Build(Report& report) {
    report.NameBands("ppTitleBand1", "ppHeaderBand2", "ppDetailBand2", "ppFooterBand2");
    OpenLines(report);
    Band& header = report.HeaderBand();
    header.height = 10;
    Label& title = header.Add<Label>("plblTitle");
    title.caption = "PAYSLIP ADVICE";
    title.left = 50;
    title.top = 2;
    title.width = 60;
    title.height = 5;
    Band& detail = report.DetailBand();
    detail.height = 5;
    DBText& desc = detail.Add<DBText>("ppDBText13");
    desc.dataField = "DESC1";
    desc.left = 8.5;
    desc.width = 40;
    desc.height = 4;
    DBText& amount = detail.Add<DBText>("ppDBText3");
    amount.dataField = "AMT1";
    // This format groups thousands and keeps two decimals, so 1000 prints as 1,000.00.
    amount.displayFormat = "#,##0.00";
    amount.left = 60;
    amount.width = 31.3;
    amount.height = 4;
    amount.alignment = Alignment::kRight;
    Group& group =
        report.AddGroup("ppGroup2", "EMP_NO", "ppGroupHeaderBand2", "ppGroupFooterBand2");
    // Each change of EMP_NO starts a new page, so the three employees give three pages.
    group.newPage = true;
    Band& footer = group.FooterBand();
    footer.height = 6;
    DBCalc& total = footer.Add<DBCalc>("ppDBCalc1");
    total.dataField = "AMT1";
    total.displayFormat = "#,##0.00";
    // Resetting on the group gives each footer its own employee's total rather than a running one.
    total.resetGroup = &group;
    total.left = 60;
    total.width = 31.3;
    total.height = 4;
  }
};

TEST_F(PayslipShape, GroupsBreakOnTheirFieldAndStartNewPages) {
  Report report("ppReport1");
  Build(report);
  std::string dump = Dump(report);
  EXPECT_EQ(report.PageCount(), 3);
  std::vector<std::string> lines = Lines(dump);
  // Three header titles, two items for each of six detail lines, and three group totals: 3 + 12 +
  // 3 = 18 lines.
  ASSERT_EQ(lines.size(), 3u + 6u * 2u + 3u);
  EXPECT_EQ(lines[0], "1\tppHeaderBand2\tplblTitle\t62.70\t8.35\tPAYSLIP ADVICE");
  // Left 8.5 plus 12.70 gives 21.20. The detail starts below the 10 mm header, at 6.35 + 10 =
  // 16.35.
  EXPECT_EQ(lines[1], "1\tppDetailBand2\tppDBText13\t21.20\t16.35\tBASIC");
  EXPECT_EQ(lines[2], "1\tppDetailBand2\tppDBText3\t72.70\t16.35\t1,000.00");
  EXPECT_EQ(lines[3], "1\tppDetailBand2\tppDBText13\t21.20\t21.35\tTRANSPORT");
  // The footer follows two 5 mm detail lines: 16.35 + 2 × 5 = 26.35.
  EXPECT_EQ(lines[5], "1\tppGroupFooterBand2\tppDBCalc1\t72.70\t26.35\t1,150.50");
  EXPECT_EQ(lines[6], "2\tppHeaderBand2\tplblTitle\t62.70\t8.35\tPAYSLIP ADVICE");
  // E2 has a single line, so its footer sits at 16.35 + 5 = 21.35.
  EXPECT_EQ(lines[9], "2\tppGroupFooterBand2\tppDBCalc1\t72.70\t21.35\t2,000.00");
  // E3's three lines put its footer at 16.35 + 15 = 31.35.
  EXPECT_EQ(lines.back(), "3\tppGroupFooterBand2\tppDBCalc1\t72.70\t31.35\t3,262.25");
}

TEST_F(PayslipShape, SumsResetPerGroupAndRunOverTheReport) {
  Report report("ppReport1");
  Build(report);
  Group& group = *report.Groups().front();
  DBCalc& grand = report.SummaryBand().Add<DBCalc>("ppDBCalcAll");
  grand.dataField = "AMT1";
  grand.width = 30;
  grand.height = 4;
  report.SummaryBand().height = 5;
  std::vector<std::string> seen;
  group.FooterBand().beforePrint = [&] {
    // The footer's beforePrint sees the total of the group just ended, and the query is still on
    // that group's employee rather than the next one.
    seen.push_back(report.Find<DBCalc>("ppDBCalc1")->Value().ToText(2) + "/" +
                   query_.FieldByName("EMP_NO").AsText());
  };
  std::string dump = Dump(report);
  EXPECT_EQ(seen, (std::vector<std::string>{"1150.50/E1", "2000.00/E2", "3262.25/E3"}));
  // With no display format the grand total prints plainly: 1150.50 + 2000 + 3262.25 = 6412.75. It
  // comes after E3's 6 mm footer: 31.35 + 6 = 37.35.
  EXPECT_TRUE(Has(dump, "3\tSummaryBand\tppDBCalcAll\t12.70\t37.35\t6412.75\n"));
}

TEST_F(PayslipShape, EventsRunOncePerPrintedBandInOrderEvenWithTwoPasses) {
  Report report("ppReport1");
  Build(report);
  // With two passes the page total is known for "Page n of 3", yet each event below must still run
  // once, not once per pass.
  report.twoPass = true;
  SystemVariable& pages = report.FooterBand().Add<SystemVariable>("ppSystemVariable1");
  pages.varType = SystemVariableType::kPageSetDesc;
  pages.width = 40;
  pages.height = 4;
  report.FooterBand().height = 5;
  std::vector<std::string> events;
  report.beforePrint = [&] { events.push_back("report"); };
  report.HeaderBand().beforePrint = [&] { events.push_back("header.print"); };
  report.HeaderBand().beforeGenerate = [&] { events.push_back("header.generate"); };
  report.DetailBand().beforeGenerate = [&] {
    events.push_back("detail:" + query_.FieldByName("DESC1").AsText());
  };
  report.Find<DBText>("ppDBText13")->onGetText = [&](std::string& text) {
    events.push_back("gettext:" + text);
  };
  report.Groups().front()->FooterBand().beforeGenerate = [&] { events.push_back("footer"); };
  std::string dump = Dump(report);
  // The report event runs once. On each page the header's print event precedes its generate event,
  // each detail's generate event precedes its text event, and the group footer closes each
  // employee.
  std::vector<std::string> expected = {"report",
                                       "header.print",
                                       "header.generate",
                                       "detail:BASIC",
                                       "gettext:BASIC",
                                       "detail:TRANSPORT",
                                       "gettext:TRANSPORT",
                                       "footer",
                                       "header.print",
                                       "header.generate",
                                       "detail:BASIC",
                                       "gettext:BASIC",
                                       "footer",
                                       "header.print",
                                       "header.generate",
                                       "detail:BASIC",
                                       "gettext:BASIC",
                                       "detail:BONUS",
                                       "gettext:BONUS",
                                       "detail:MEAL",
                                       "gettext:MEAL",
                                       "footer"};
  EXPECT_EQ(events, expected);
  // 297 − 6.35 − 5 = 285.65: the 5 mm footer sits against the bottom offset on every page.
  EXPECT_TRUE(Has(dump, "\tppSystemVariable1\t12.70\t285.65\tPage 1 of 3\n"));
  EXPECT_TRUE(Has(dump, "\tppSystemVariable1\t12.70\t285.65\tPage 3 of 3\n"));
}

TEST_F(PayslipShape, HandlersChangeVisibilityPositionAndText) {
  Report report("ppReport1");
  Build(report);
  auto* amount = report.Find<DBText>("ppDBText3");
  auto* desc = report.Find<DBText>("ppDBText13");
  // Runs before each detail is generated, so the visibility and position set here apply to that
  // record only. The next record sets them again.
  report.DetailBand().beforeGenerate = [&] {
    bool bonus = query_.FieldByName("DESC1").AsText() == "BONUS";
    amount->visible = !bonus;
    desc->top = bonus ? 1 : 0;
  };
  desc->onGetText = [](std::string& text) {
    if (text == "MEAL") text = "MEAL ALLOWANCE";
  };
  std::vector<std::string> page3;
  for (const std::string& line : Lines(Dump(report))) {
    if (line.starts_with("3\tppDetailBand2")) page3.push_back(line);
  }
  // Only BONUS lacks its amount, and it is 1 mm lower at 22.35. MEAL keeps its y, and its text
  // comes from the handler.
  EXPECT_EQ(page3,
            (std::vector<std::string>{"3\tppDetailBand2\tppDBText13\t21.20\t16.35\tBASIC",
                                      "3\tppDetailBand2\tppDBText3\t72.70\t16.35\t3,000.00",
                                      "3\tppDetailBand2\tppDBText13\t21.20\t22.35\tBONUS",
                                      "3\tppDetailBand2\tppDBText13\t21.20\t26.35\tMEAL ALLOWANCE",
                                      "3\tppDetailBand2\tppDBText3\t72.70\t26.35\t12.25"}));
}

TEST_F(PayslipShape, DetailsFlowOntoTheNextPageWithTheHeaderAgain) {
  for (int line = 3; line <= 80; ++line) AddLine("E1", line, "LINE" + std::to_string(line), "1");
  Report report("ppReport1");
  Build(report);
  report.twoPass = true;
  std::string dump = Dump(report);
  // Lines of 5 mm from 16.35 mm down to the bottom margin at 290.65 mm: 54 fit.
  EXPECT_EQ(report.PageCount(), 4);
  EXPECT_TRUE(Has(dump, "1\tppDetailBand2\tppDBText13\t21.20\t281.35\tLINE54\n"));
  EXPECT_TRUE(Has(dump, "2\tppHeaderBand2\tplblTitle\t62.70\t8.35\tPAYSLIP ADVICE\n"));
  // The first overflow line goes under the repeated header, at the same y as the first detail of
  // page 1.
  EXPECT_TRUE(Has(dump, "2\tppDetailBand2\tppDBText13\t21.20\t16.35\tLINE55\n"));
}

TEST_F(PayslipShape, FindsEverythingByName) {
  Report report("ppReport1");
  Build(report);
  Region& region = report.HeaderBand().AddRegion("ppRegionAddr");
  region.Add<Memo>("ppMemo1");
  EXPECT_NE(report.Find<Label>("plblTitle"), nullptr);
  // Find<T> returns null when the named component is of another type.
  EXPECT_EQ(report.Find<Label>("ppDBText3"), nullptr);  // a data text, not a label
  EXPECT_EQ(report.FindComponent("ppMemo1")->OwnerRegion(), &region);
  EXPECT_EQ(report.FindRegion("ppRegionAddr"), &region);
  EXPECT_EQ(report.FindBand("ppGroupFooterBand2")->Kind(), BandKind::kGroupFooter);
  EXPECT_EQ(report.FindGroup("ppGroup2")->breakField, "EMP_NO");
  EXPECT_EQ(report.FindComponent("nothing"), nullptr);
  auto* label = report.Find<Label>("plblTitle");
  label->SetLeftInches(0.33);
  // 0.33 inch × 25.4 = 8.382 mm.
  EXPECT_NEAR(label->left, 8.382, 1e-9);
}

TEST_F(PayslipShape, MissingFieldIsAnErrorNamingIt) {
  Report report("ppReport1");
  Build(report);
  report.Find<DBText>("ppDBText13")->dataField = "DESC9";
  try {
    Dump(report);
    FAIL() << "expected an error";
  } catch (const ReportError& error) {
    // The error comes while printing and must name the missing field.
    EXPECT_TRUE(Has(error.what(), "DESC9"));
  }
}

// Regions: a stretching address memo pushes the header region that shifts
// relative to it; hiding the address region pulls the header region up.
class RegionTest : public ReportTest {
 protected:
  void Build(Report& report) {
    report.NameBands("ppTitleBand1", "ppHeaderBand2", "ppDetailBand2", "ppFooterBand2");
    Band& header = report.HeaderBand();
    // Dynamic height lets the band grow with the stretched memo and shrink when regions or items
    // are hidden.
    header.dynamicHeight = true;
    header.height = 40;
    Region& address = header.AddRegion("ppRegionAddr");
    address.top = 0;
    address.height = 20;
    address.width = 100;
    Memo& memo = address.Add<Memo>("ppMemo1");
    memo.left = 9;
    memo.top = 2;
    memo.width = 100;
    memo.height = 4;
    memo.stretch = true;
    // Copies addressLines at print time, so a test can lengthen the address between dumps.
    memo.onPrint = [&memo, this] { memo.lines = addressLines; };
    Region& heading = header.AddRegion("ppRegionHeader");
    heading.top = 25;
    heading.height = 10;
    heading.keepTogether = true;
    // The heading keeps its 5 mm design gap below the address region and moves down as that region
    // grows.
    heading.shiftRelativeTo = &address;
    Label& title = heading.Add<Label>("ppLabelTitle");
    title.caption = "PAYSLIP ADVICE";
    title.top = 26;
    title.width = 50;
    title.height = 5;
    Label& after = header.Add<Label>("ppLabelBottom");
    after.caption = "fixed";
    after.top = 35;
    after.width = 20;
    after.height = 5;
    Band& detail = report.DetailBand();
    detail.height = 5;
    Label& line = detail.Add<Label>("ppLabelDetail");
    line.caption = "detail";
    line.width = 20;
    line.height = 4;
  }

  // Splits each dump line on tabs and returns cell 4, the y, of the first line for that component.
  // It returns -1 when the component did not print.
  double YOf(const std::string& dump, const std::string& component) {
    for (const std::string& line : Lines(dump)) {
      std::vector<std::string> cells;
      std::size_t start = 0;
      for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        cells.push_back(line.substr(start, tab - start));
      }
      cells.push_back(line.substr(start));
      if (cells[2] == component) return std::stod(cells[4]);
    }
    return -1;
  }

  std::vector<std::string> addressLines{"JOHN TAN", "1 ORCHARD ROAD"};
};

TEST_F(RegionTest, ShiftingRegionFollowsStretchedAndHiddenRegions) {
  Report report("ppReport1");
  Build(report);
  std::string shortAddress = Dump(report);
  // Address region 20 mm, gap 5 mm: the heading region starts at 25 mm.
  EXPECT_DOUBLE_EQ(YOf(shortAddress, "ppLabelTitle"), 6.35 + 26);
  EXPECT_DOUBLE_EQ(YOf(shortAddress, "ppLabelDetail"), 6.35 + 40);

  for (int i = 0; i < 10; ++i) addressLines.push_back("LINE " + std::to_string(i));
  std::string longAddress = Dump(report);
  // Removing the offset, the 1 mm from region top 25 to title top 26, and the 5 mm gap gives back
  // the bottom of the stretched address region.
  double memoBottom = YOf(longAddress, "ppLabelTitle") - 6.35 - 1 - 5;  // less gap and offset
  EXPECT_GT(memoBottom, 20);
  EXPECT_GT(YOf(longAddress, "ppLabelDetail"), 6.35 + 40);
  // This label belongs to the band, not to a region, so it keeps its design top.
  EXPECT_DOUBLE_EQ(YOf(longAddress, "ppLabelBottom"), 6.35 + 35);  // not in a shifting region

  report.FindRegion("ppRegionAddr")->visible = false;
  std::string noAddress = Dump(report);
  // With the address hidden, the heading keeps only its 5 mm gap from the band top, so the title
  // is at 5 + 1 mm.
  EXPECT_DOUBLE_EQ(YOf(noAddress, "ppLabelTitle"), 6.35 + 5 + 1);
  EXPECT_EQ(YOf(noAddress, "ppMemo1"), -1);
  // The band shrinks to its fixed label's bottom plus its design bottom gap.
  EXPECT_DOUBLE_EQ(YOf(noAddress, "ppLabelDetail"), 6.35 + 40);
  report.Find<Label>("ppLabelBottom")->visible = false;
  // The shifted heading now ends at 5 + 10 = 15 mm, the lowest item left, so the band shrinks to
  // 15.
  EXPECT_DOUBLE_EQ(YOf(Dump(report), "ppLabelDetail"), 6.35 + 15);
}

TEST_F(RegionTest, RegionPrintEventCanHideItsRegion) {
  Report report("ppReport1");
  Build(report);
  Region& heading = *report.FindRegion("ppRegionHeader");
  int calls = 0;
  heading.onPrint = [&] {
    ++calls;
    heading.visible = false;
  };
  std::string dump = Dump(report);
  // The region's print event runs once, and hiding the region there keeps its title off the page.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(YOf(dump, "ppLabelTitle"), -1);
}

TEST_F(ReportTest, PrintDateTimeAndPageNumbersFromTheClock) {
  Report report("ppReportLog");
  Band& title = report.TitleBand();
  title.height = 10;
  SystemVariable& when = title.Add<SystemVariable>("ppSystemVariable1");
  when.varType = SystemVariableType::kPrintDateTime;
  when.width = 50;
  when.height = 4;
  SystemVariable& page = title.Add<SystemVariable>("ppSystemVariable2");
  page.varType = SystemVariableType::kPageNoDesc;
  page.top = 5;
  page.width = 50;
  page.height = 4;
  std::string dump = Dump(report);
  // The print time comes from the fixture's clock, so the printed text is fixed.
  EXPECT_TRUE(Has(dump, "\tppSystemVariable1\t12.70\t6.35\t28/06/2024 09:30:05\n"));
  EXPECT_TRUE(Has(dump, "\tppSystemVariable2\t12.70\t11.35\tPage 1\n"));
  EXPECT_EQ(report.PageCount(), 1);
}

TEST_F(ReportTest, DateAndNumberFormats) {
  // The amount has three decimals. Under the two-decimal format it prints as -1,234,567.13.
  AddLine("E1", 1, "X", "-1234567.125", "2021-03-04");
  Report report("r");
  OpenLines(report);
  Band& detail = report.DetailBand();
  detail.height = 5;
  DBText& hired = detail.Add<DBText>("pdbtxtHIRED_DATE");
  hired.dataField = "HIRED";
  // The date is stored in ISO form and shown day first.
  hired.displayFormat = "DD/MM/YYYY";
  hired.width = 20;
  DBText& amount = detail.Add<DBText>("amount");
  amount.dataField = "AMT1";
  amount.displayFormat = "#,##0.00";
  amount.width = 20;
  std::vector<std::string> lines = Lines(Dump(report));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::string(lines[0]).ends_with("\t04/03/2021")) << lines[0];
  EXPECT_TRUE(std::string(lines[1]).ends_with("\t-1,234,567.13")) << lines[1];
}

TEST_F(ReportTest, AutoSizedRightAlignedTextKeepsItsRightEdge) {
  Report report("r");
  Label& label = report.DetailBand().Add<Label>("ppLabelNETT");
  label.caption = "1,234.56";
  label.left = 50;
  label.width = 40;
  label.height = 4;
  label.autoSize = true;
  label.alignment = Alignment::kRight;
  report.DetailBand().height = 5;
  std::vector<std::string> lines = Lines(Dump(report));
  ASSERT_EQ(lines.size(), 1u);
  // The 12 characters skipped are "ppLabelNETT" and its tab, which reaches the x cell.
  double x = std::stod(lines[0].substr(lines[0].find("ppLabelNETT\t") + 12));
  // The right edge stays at 50 + 40 = 90 mm, so the left x lies between 12.7 + 70 for text under
  // 20 mm wide and 12.7 + 90.
  EXPECT_GT(x, 12.7 + 50 + 20);  // eight digits of Arial 8 are about 12 mm wide
  EXPECT_LT(x, 12.7 + 90);
}

TEST_F(ReportTest, BindsHandlersByName) {
  Report report("r");
  Label& label = report.DetailBand().Add<Label>("ppLabel83");
  label.caption = "design";
  label.width = 30;
  label.onGetTextName = "ppLabel83GetText";
  report.handlers.getText["ppLabel83GetText"] = [](std::string& text) { text = "bound"; };
  // Looks up each component's onGetTextName in the report's handler tables and attaches the
  // handler found.
  report.BindHandlers();
  EXPECT_TRUE(Has(Dump(report), "\tppLabel83\t12.70\t6.35\tbound\n"));
  label.onGetTextName = "ppLabel84GetText";
  // A name with no registered handler is rejected at bind time.
  EXPECT_THROW(report.BindHandlers(), ReportError);
}

// Keeps copies of the pages a report prints.
class RecordingDevice final : public Device {
 public:
  // Pages are copied, so they can be checked after printing ends.
  void PrintPage(const Page& page) override { pages.push_back(page); }
  std::vector<Page> pages;
};

TEST_F(ReportTest, PageStyleImageIsDrawnBehindEveryPage) {
  std::string watermark = dir_.File("watermark.jpg");
  demo::WriteSampleLogo(watermark);
  Report report("ppReport1");
  report.PageStyle().Rename("ppPageStyle1");
  Band& detail = report.DetailBand();
  detail.height = 200;  // one record a page
  DBText& desc = detail.Add<DBText>("ppDBText13");
  desc.dataField = "DESC1";
  desc.width = 40;
  desc.height = 4;
  AddLine("E1", 1, "BASIC", "1");
  AddLine("E2", 1, "BONUS", "2");
  OpenLines(report);

  Band* style = report.FindBand("ppPageStyle1");
  ASSERT_NE(style, nullptr);
  style->height = 250;
  Image& mark = style->Add<Image>("ppImage1");
  mark.LoadFromFile(watermark);
  mark.width = 180;
  mark.height = 250;
  mark.stretch = true;
  mark.transparent = true;

  RecordingDevice hidden;
  // A hidden page style adds no image item to any page.
  report.PrintToDevice(hidden);  // the page style is hidden by default
  ASSERT_EQ(hidden.pages.size(), 2u);
  for (const Page& page : hidden.pages) {
    for (const PageItem& item : page.items) EXPECT_FALSE(std::holds_alternative<ImageItem>(item));
  }

  style->visible = true;
  RecordingDevice shown;
  report.PrintToDevice(shown);
  ASSERT_EQ(shown.pages.size(), 2u);
  for (const Page& page : shown.pages) {
    ASSERT_GE(page.items.size(), 2u);
    // Painted first, so every other item of the page lies over it.
    const auto* image = std::get_if<ImageItem>(&page.items.front());
    ASSERT_NE(image, nullptr) << "page " << page.number;
    // The style image starts at the page offset of 12.70, 6.35 and keeps its design size.
    EXPECT_DOUBLE_EQ(image->x, 12.7);
    EXPECT_DOUBLE_EQ(image->y, 6.35);
    EXPECT_DOUBLE_EQ(image->width, 180);
    EXPECT_DOUBLE_EQ(image->height, 250);
    EXPECT_EQ(image->picture, mark.picture);
    const auto* text = std::get_if<TextItem>(&page.items.back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, page.number == 1 ? "BASIC" : "BONUS");
    // The first detail still starts at the top offset, so the style is drawn behind the bands
    // rather than before them.
    EXPECT_DOUBLE_EQ(text->y, 6.35);  // the page style takes no room from the bands
  }

  // Once cleared, the image adds nothing to the page even though the style is visible.
  mark.Clear();  // as the form does when no watermark file exists
  RecordingDevice cleared;
  report.PrintToDevice(cleared);
  for (const PageItem& item : cleared.pages.front().items) {
    EXPECT_FALSE(std::holds_alternative<ImageItem>(item));
  }
}

}  // namespace
}  // namespace payslip::report::testing
