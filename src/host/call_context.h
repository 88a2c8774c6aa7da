#pragma once

#include <string>

#include "data/custom_settings.h"
#include "host/application.h"

namespace payslip::host {

// The one shared record of a call: what the host handed over and what the CUSTOM
// scan found, held by the main window until it is released. Later steps read it
// through FormMain(); a few (the query selection, the report form) update it.
struct CallContext : data::CustomSettings {
  WindowHandle hostWindowHandle = nullptr;
  std::string userId;
  // "YYYYMM".
  std::string period;
  // First four characters of the period; set when the main window is shown.
  std::string payrollYear;
  // "M" (mid month) or "E" (end month): the payslip dialog's default cycle.
  std::string cycleCode;
  // The employee query in force ("ALL" when the host gave none) and its name.
  std::string queryCode;
  std::string queryName;
  // Employee selection conditions, each empty or starting with its connective,
  // appended in this order to every employee selection.
  std::string queryClause;
  std::string accessClause;
  std::string extraClause;
  bool hideOvertime = false;
  // The host's company id; "COID" for the casual payroll.
  std::string companyId;
  // "CASUAL" for the casual payroll, otherwise the host's company id.
  std::string payrollKind;
  // Base name of the company's pictures; "MCO" for the multi-company id "COID".
  std::string companyCode;
  std::string hostClientCode;
  // The company name on reports: PAYPARA1's COMPANY of the payroll year when set.
  std::string companyName;
  std::string databasePath;
  // Folder of the running executable, with a trailing separator.
  std::string hostFolder;
  std::string logoPath;
  std::string watermarkPath;
};

}  // namespace payslip::host
