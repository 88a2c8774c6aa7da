/*
 * Lays out and prints the employee query listing. BuildQueryListing places labels, system
 * variables, data-bound texts and a rule on the header, detail and summary bands of a new report
 * driven by the given pipeline. The title and footer bands get zero height. PrintQueryListing
 * counts the employee rows, wraps the data set in a pipeline, builds the report, prints it and
 * returns the page count. Positions and sizes are in the same units as the paper size, where A4 is
 * 210 by 297.
 */
#include "query/query_listing_report.h"

#include <tuple>

#include "platform/db/data_set.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace payslip::query {

using namespace payslip::report;

namespace {

// One listing column: the name of its header caption label, the name of its detail text, the
// caption, and the left edge and width both share.
struct Column {
  const char* label;
  const char* text;
  const char* caption;
  double left;
  double width;
};

}  // namespace

std::unique_ptr<Report> BuildQueryListing(Pipeline& pipeline, const QueryListingSettings& settings,
                                          int employeeCount) {
  auto listing = std::make_unique<Report>("ppReport1");
  Report& report = *listing;
  report.NameBands("ppTitleBand1", "ppHeaderBand1", "ppDetailBand1", "ppFooterBand1",
                   "ppSummaryBand1");
  // A4 is 210 by 297 with 6.35 margins on every side; any other paper name gets Letter with the
  // same margins.
  report.paper = settings.paperName == "A4" ? PaperSettings{210.0, 297.0, 6.35, 6.35, 6.35, 6.35}
                                            : LetterPaper(6.35);
  report.mainPipeline = &pipeline;
  report.clock = settings.clock;
  // The printable width, e.g. 210 - 6.35 - 6.35 = 197.3 on A4. The right-aligned variables and the
  // rule are placed from it.
  const double width = report.paper.width - report.paper.marginLeft - report.paper.marginRight;
  const Font heading{"Arial", 9, true, false, false, kBlack};
  const Font body{"Arial", 8};

  Band& header = report.HeaderBand();
  header.height = 30;
  for (const auto& [name, text, top, size] :
       {std::tuple{"ppLabelCompany", settings.companyName, 2.0, 12.0},
        std::tuple{"ppLabelTitle", settings.title, 9.0, 11.0}}) {
    Label& label = header.Add<Label>(name);
    label.caption = text;
    label.font = Font{"Arial", size, true, false, false, kBlack};
    label.top = top;
    label.width = 130;
    label.height = 6;
  }
  // Print date and time above "Page N of M", at the right.
  for (const auto& [name, type, top] :
       {std::tuple{"ppSystemVariable1", SystemVariableType::kPrintDateTime, 2.0},
        std::tuple{"ppSystemVariable2", SystemVariableType::kPageSetDesc, 7.0}}) {
    SystemVariable& variable = header.Add<SystemVariable>(name);
    variable.varType = type;
    variable.font = body;
    variable.alignment = Alignment::kRight;
    // The variables end at the right margin: on A4 they start at 137.3 and are 60 wide.
    variable.left = width - 60;
    variable.top = top;
    variable.width = 60;
    variable.height = 4;
  }

  const Column columns[] = {
      {"ppLabel1", "ppDBText1", "Employee#", 0, 22},
      {"ppLabel2", "ppDBText2", "Name", 23, 62},
      {"ppLabel3", "ppDBText3", "Department", 86, 24},
      {"ppLabel4", "ppDBText4", "Category", 111, 22},
      {"ppLabel5", "ppDBText5", "Hired Date", 134, 28},
      {"ppLabel6", "ppDBText6", "Termination Date", 163, 34},
  };
  // Listed in the same order as columns, so index picks each column's field; department and
  // category come from the settings.
  const std::string fields[] = {
      "EMP_NO",     "EMP_NAME",        settings.departmentField, settings.categoryField,
      "HIRED_DATE", "TERMINATION_DATE"};
  Band& detail = report.DetailBand();
  detail.height = 5;
  int index = 0;
  for (const Column& column : columns) {
    Label& caption = header.Add<Label>(column.label);
    caption.caption = column.caption;
    caption.font = heading;
    caption.left = column.left;
    caption.top = 22;
    caption.width = column.width;
    caption.height = 5;
    DBText& text = detail.Add<DBText>(column.text);
    text.dataField = fields[index];
    // Indexes 4 and 5 are the hired and termination dates, shown as day/month/year.
    if (index >= 4) text.displayFormat = "DD/MM/YYYY";
    text.font = body;
    text.left = column.left;
    text.top = 0.5;
    text.width = column.width;
    text.height = 4;
    ++index;
  }
  Line& rule = header.Add<Line>("ppLine1");
  rule.weight = 1;
  rule.top = 28;
  rule.width = width;
  rule.height = 1;

  Band& summary = report.SummaryBand();
  summary.height = 10;
  Label& total = summary.Add<Label>("ppLabelTotal");
  total.caption = "Total Employee";
  total.font = heading;
  total.top = 3;
  total.width = 40;
  total.height = 5;
  // A plain label despite its name: its text is employeeCount, fixed before printing starts.
  Label& count = summary.Add<Label>("ppDBCalcCount");
  count.caption = std::to_string(employeeCount);
  count.font = heading;
  count.left = 42;
  count.top = 3;
  count.width = 30;
  count.height = 5;
  report.TitleBand().height = 0;
  report.FooterBand().height = 0;
  return listing;
}

int PrintQueryListing(db::DataSet& employees, const QueryListingSettings& settings,
                      Device* device) {
  int count = 0;
  // Walks the whole data set from its first row to count employees for the summary label.
  for (employees.First(); !employees.Eof(); employees.Next()) ++count;
  DataSetPipeline pipeline("ppDBPipeline1", employees);
  std::unique_ptr<Report> report = BuildQueryListing(pipeline, settings, count);
  if (device != nullptr) {
    report->PrintToDevice(*device);
  } else {
    report->Print();
  }
  return report->PageCount();
}

}  // namespace payslip::query
