#pragma once

#include <string>

namespace payslip::report {

class Report;

// Report templates are the engine's own JSON files:
//   {"format": "payslip-report-template", "version": 1,
//    "paper": {"width": 210, "height": 297, "marginTop": 6.35, ...},
//    "bands": [{"name": "ppHeaderBand2", "height": 88, "dynamicHeight": true, ...}],
//    "regions": [{"name": "prgnLogo", "band": "...", "shiftRelativeTo": "...", ...}],
//    "components": [{"name": "ppLabel9", "caption": "ACME", "left": 30, ...},
//                   {"name": "ppLabel83", "kind": "label", "band": "ppHeaderBand2",
//                    "onGetText": "ppLabel83GetText", ...}]}
// Millimetres throughout. docs/report_engine.md lists every property.

// Loads the template at `path` into `report`: properties of bands, regions and
// components found by name are overridden; a component the report lacks is
// added (it then needs "kind" and "band") and its handlers are bound by name
// from report.handlers. Throws ReportError naming the file when it is missing,
// unreadable or wrong (an unknown band, kind or handler is named too).
void LoadTemplate(Report& report, const std::string& path);

// Writes the report's current layout as a template to `path`. Throws
// ReportError naming the file when it cannot be written.
void SaveTemplate(Report& report, const std::string& path);

}  // namespace payslip::report
