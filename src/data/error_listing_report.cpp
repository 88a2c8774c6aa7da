/*
 * Lays out the error checking listing in code and prints it. BuildErrorListing places the title,
 * header and footer bands and calls AddMessageDetail for the detail band. PrintLogReport sends the
 * report to a device or the preview and answers the page count. PrintErrorListing wraps a data set
 * in a stack pipeline and builds a temporary report over it. That report is destroyed at the end
 * of the same statement, before the pipeline.
 */
#include "data/error_listing_report.h"

#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace payslip::data {

using namespace payslip::report;

std::unique_ptr<Report> BuildErrorListing(Pipeline& pipeline) {
  auto listing = std::make_unique<Report>("ppReportLog");
  Report& report = *listing;
  report.NameBands("ppTitleBand1", "ppHeaderBand1", "ppDetailBand1", "ppFooterBand1",
                   "ppSummaryBand1");
  report.paper = LetterPaper(6.35);
  report.mainPipeline = &pipeline;
  report.deviceType = "Screen";
  // This is the printable width. For example, a 215.9 mm sheet with 6.35 mm margins gives 203.2.
  double width = report.paper.width - report.paper.marginLeft - report.paper.marginRight;

  Band& title = report.TitleBand();
  title.height = 14;
  Label& caption = title.Add<Label>("ppLabel1");
  caption.caption = "ERROR CHECKING LISTING";
  caption.font = Font{"Times New Roman", 20, true, true, false, kNavy};
  caption.top = 2;
  caption.width = 130;
  caption.height = 9;
  SystemVariable& printed = title.Add<SystemVariable>("ppSystemVariable1");
  printed.varType = SystemVariableType::kPrintDateTime;
  printed.font = Font{"Arial", 9, false, false, false, kNavy};
  printed.alignment = Alignment::kRight;
  // A right-aligned box 60 wide, starting at width minus 60, ends exactly at the right margin;
  // with a width of 203.2 it starts at 143.2.
  printed.left = width - 60;
  printed.top = 2;
  printed.width = 60;
  printed.height = 4;
  SystemVariable& page = title.Add<SystemVariable>("ppSystemVariable2");
  page.varType = SystemVariableType::kPageSetDesc;
  page.font = printed.font;
  page.alignment = Alignment::kRight;
  page.left = width - 60;
  // Sits one unit under the date box, which covers 2 to 6.
  page.top = 7;
  page.width = 60;
  page.height = 4;

  Band& header = report.HeaderBand();
  header.height = 8;
  Label& heading = header.Add<Label>("ppLabel2");
  heading.caption = "MSG";
  heading.font = Font{"Arial", 11, true, true, false, kNavy};
  heading.top = 1;
  heading.width = 20;
  heading.height = 5;
  Line& rule = header.Add<Line>("ppLine1");
  rule.weight = 2;
  rule.color = kNavy;
  // The rule sits below the heading, which covers 1 to 6, and stays inside the 8-high band.
  rule.top = 6.5;
  rule.width = width;
  rule.height = 1;

  AddMessageDetail(report, width);
  // A zero-height footer prints nothing.
  report.FooterBand().height = 0;
  return listing;
}

void AddMessageDetail(Report& report, double width) {
  Band& detail = report.DetailBand();
  detail.height = 4.5;
  // The dynamic height together with the field's autoSize lets a band grow to fit its wrapped
  // message.
  detail.dynamicHeight = true;
  DBText& message = detail.Add<DBText>("ppDBText1");
  message.dataField = "MSG";
  message.font = Font{"Arial", 8};
  message.top = 0.5;
  message.width = width;
  message.height = 3.5;
  // Messages run to 255 characters: long ones wrap instead of leaving the page.
  message.wordWrap = true;
  message.autoSize = true;
}

int PrintLogReport(Report& report, Device* device, const os::Clock* clock) {
  // Set before printing so the print date and time come from `clock`.
  report.clock = clock;
  if (device != nullptr) {
    report.PrintToDevice(*device);
  } else {
    report.Print();
  }
  // Read after printing, so it counts the pages just produced.
  return report.PageCount();
}

int PrintErrorListing(db::DataSet& errorLog, Device* device, const os::Clock* clock) {
  DataSetPipeline pipeline("ppDBPipelineLog", errorLog);
  return PrintLogReport(*BuildErrorListing(pipeline), device, clock);
}

}  // namespace payslip::data
