/*
 * Lays out the remote window's log report and prints it. PrintRemoteLog wraps the open log data
 * set in a pipeline, builds a fresh report over it and hands it to the shared log printer.
 */
#include "remote/remote_log_report.h"

#include "data/error_listing_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace payslip::remote {

using namespace payslip::report;

std::unique_ptr<Report> BuildRemoteLogReport(Pipeline& pipeline) {
  auto built = std::make_unique<Report>("ppReport1");
  Report& report = *built;
  report.NameBands("ppTitleBand1", "ppHeaderBand1", "ppDetailBand1", "ppFooterBand1",
                   "ppSummaryBand1");
  report.paper = LetterPaper(6.35);
  report.mainPipeline = &pipeline;
  report.deviceType = "Screen";
  // width is the printable width, so the print date, 60 wide at width - 60, ends at the right
  // margin.
  const double width = report.paper.width - report.paper.marginLeft - report.paper.marginRight;
  // A zero height hides the title and footer bands; the header carries the title instead.
  report.TitleBand().height = 0;

  Band& header = report.HeaderBand();
  header.height = 16;
  Label& title = header.Add<Label>("ppLabel1");
  title.caption = "LOG Report ";
  title.font = Font{"Arial", 14, true};
  title.top = 1;
  title.width = 80;
  title.height = 7;
  SystemVariable& printed = header.Add<SystemVariable>("ppSystemVariable1");
  printed.varType = SystemVariableType::kPrintDateTime;
  printed.font = Font{"Arial", 9};
  printed.alignment = Alignment::kRight;
  printed.left = width - 60;
  printed.top = 2;
  printed.width = 60;
  printed.height = 4;
  Label& column = header.Add<Label>("ppLabel2");
  column.caption = "DESCRIPTION";
  column.font = Font{"Arial", 10, true};
  column.top = 10;
  column.width = 40;
  column.height = 5;

  // The detail band showing the MSG field comes from the shared error listing layout.
  data::AddMessageDetail(report, width);
  report.FooterBand().height = 0;
  return built;
}

int PrintRemoteLog(db::DataSet& log, Device* device, const os::Clock* clock) {
  // The pipeline lives on this frame, so the report built over it is printed and released before
  // the pipeline goes.
  DataSetPipeline pipeline("ppDBPipeline1", log);
  return data::PrintLogReport(*BuildRemoteLogReport(pipeline), device, clock);
}

}  // namespace payslip::remote
