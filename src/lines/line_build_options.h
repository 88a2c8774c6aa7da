#pragma once

#include <string>

#include "payroll/pay_cycles.h"

namespace payslip::lines {

// Items of the MVC option box (wwDBComboBoxMVC).
inline constexpr int kMvcPlain = 0;         // "MVC"
inline constexpr int kMvcBasic = 1;         // "Basic+MVC"
inline constexpr int kMvcBasicPercent = 2;  // "Basic+MVC%"
inline constexpr int kMvcNone = 3;          // "None"
inline constexpr int kMvcPercent = 4;       // "MVC%"

// Items of the sort key (DBRadioGroupSort) that the employee range follows.
inline constexpr int kSortEmployeeNo = 0;
inline constexpr int kSortName = 1;
inline constexpr int kSortDepartment = 2;
inline constexpr int kSortCostCentre = 3;
inline constexpr int kSortSupervisor = 4;
inline constexpr int kSortCategory = 5;
inline constexpr int kSortDivision = 6;
inline constexpr int kSortSection = 7;

// Everything a build of payslip lines takes from its caller: the values of the call
// and the choices of the payslip parameter dialog. The dialog fills it; tests and
// the command line fill it directly.
struct LineBuildOptions {
  // From the call.
  std::string userId;
  // The call's user is the privileged user: the builder also shows the salaries it
  // changes.
  bool privilegedUser = false;
  // "CASUAL" selects the casual payroll.
  std::string payrollKind;
  // Client profile codes (CUSTOMID, CUSTOMID1, CUSTOMID2) and the host's client code.
  std::string clientProfile;
  std::string clientProfile1;
  std::string clientProfile2;
  std::string hostClientCode;
  // Year of the company setup rows; the first four characters of the period when empty.
  std::string payrollYear;
  // The period shown in the main window (job-order base wages, foreign-currency
  // items); the period being built when empty.
  std::string mainWindowPeriod;
  // Employee selection conditions of the call, each empty or starting with its
  // connective, appended verbatim in this order.
  std::string accessClause;
  std::string queryClause;
  std::string extraClause;

  // From the dialog: the period, or the range of periods in multiple-period mode.
  std::string period;
  std::string toPeriod;  // empty: one period
  // Pay-period radio group (RadioGroup1) and the ticked cycle boxes.
  payroll::CycleChoice cycles;
  // Sort key (DBRadioGroupSort) and the bounds of its range (wwDBLookupComboDlg1/2).
  int sortIndex = kSortEmployeeNo;
  std::string rangeFrom;
  std::string rangeTo;
  // "Excludes Net Salaries <= 0 ?" (CheckBoxNETT).
  bool excludeNonPositiveNett = false;
  // "Print ER.CPF only?" (chkCPF_ER).
  bool employerCpfOnly = false;
  // "Print Zero amount?" (wwCheckBoxZeroAmt).
  bool printZeroAmount = false;
  // "Excludes  Benefits entry ?" (DBCheckBoxBenefit).
  bool excludeBenefits = false;
  // "Print Basic Salaries" (chkBASIC): keep a basic line without basic pay.
  bool printBasicSalaries = false;
  // "Print Mid Month Advance?" (chkAdvanceMidMonthAdvance).
  bool printMidMonthAdvance = false;
  // MVC option box item (kMvcPlain … kMvcPercent).
  int mvcOption = kMvcNone;

  // The year of the company setup rows for `buildPeriod`.
  std::string YearOf(const std::string& buildPeriod) const {
    return payrollYear.empty() ? buildPeriod.substr(0, 4) : payrollYear;
  }
};

}  // namespace payslip::lines
