#pragma once

#include <memory>
#include <string>

namespace payslip::db {
class DataSet;
}
namespace payslip::os {
class Clock;
}
namespace payslip::report {
class Device;
class Pipeline;
class Report;
}  // namespace payslip::report

namespace payslip::query {

// What the query listing prints besides its rows.
struct QueryListingSettings {
  std::string companyName;
  std::string title = "Query Listing";
  // The fields the department and category columns show.
  std::string departmentField = "DEPARTMENT";
  std::string categoryField = "CATEGORY";
  // The printer's paper: "A4", otherwise Letter.
  std::string paperName = "A4";
  // Where print date and time come from (nullptr: the machine's clock).
  const os::Clock* clock = nullptr;
};

// The query listing `ppReport1` of TFormQueryRpt over `pipeline`: on the paper named
// (A4 or Letter), with the
// company name, the title, the print date and time, "Page N of M" and the column
// captions; one line per employee; "Total Employee" with their count
// (`employeeCount`).
std::unique_ptr<report::Report> BuildQueryListing(report::Pipeline& pipeline,
                                                  const QueryListingSettings& settings,
                                                  int employeeCount);

// Prints the listing of the open `employees` (read from the first row) on the
// screen preview (caption "Query Report") or on `device`. Answers the page count.
// Throws report::ReportError when the device fails.
int PrintQueryListing(db::DataSet& employees, const QueryListingSettings& settings,
                      report::Device* device = nullptr);

}  // namespace payslip::query
