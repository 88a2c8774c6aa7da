#pragma once

#include <memory>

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

namespace payslip::data {

// The error checking listing `ppReportLog` over `pipeline` (records with a MSG
// field): Letter paper with 6.35 mm margins; a title band with "ERROR CHECKING
// LISTING" and, at the right, the print date and time and "Page N of M"; a
// header band "MSG" over a navy rule; one detail band per message.
std::unique_ptr<report::Report> BuildErrorListing(report::Pipeline& pipeline);

// The detail band of a log listing: one line per record showing its MSG field
// across `width` millimetres, long messages wrapped.
void AddMessageDetail(report::Report& report, double width);

// Runs `report` on `device`, or on the screen preview when `device` is nullptr, with
// `clock` (optional) for its print date and time; answers the number of pages.
int PrintLogReport(report::Report& report, report::Device* device, const os::Clock* clock);

// Prints the listing of the ERRORLOG rows of `errorLog` (an open data set; it
// is read from its first row) on `device`, or on the screen preview when
// `device` is nullptr. `clock` (optional) gives the print date and time.
// Returns the number of pages. Throws report::ReportError when the device fails.
int PrintErrorListing(db::DataSet& errorLog, report::Device* device = nullptr,
                      const os::Clock* clock = nullptr);

}  // namespace payslip::data
