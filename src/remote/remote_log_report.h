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

namespace payslip::remote {

// The remote window's log report `ppReport1` over `pipeline` (records with a MSG
// field): Letter paper; a header band with "LOG Report ", "DESCRIPTION" and the
// print date and time; one detail band per log line; the screen preview by default.
std::unique_ptr<report::Report> BuildRemoteLogReport(report::Pipeline& pipeline);

// Prints the log rows of `log` (an open data set, read from its first row) on
// `device`, or on the screen preview when `device` is nullptr; `clock` (optional)
// gives the print date and time. Returns the number of pages; a device failure is
// a report::ReportError.
int PrintRemoteLog(db::DataSet& log, report::Device* device = nullptr,
                   const os::Clock* clock = nullptr);

}  // namespace payslip::remote
