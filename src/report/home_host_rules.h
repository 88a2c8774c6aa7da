#pragma once

#include <string>
#include <string_view>

#include "platform/types/money.h"

// Text-free rules of the home and host currency split (client profile MARISCOVE).
namespace payslip::slip {

// The six sums of an employee's foreign pay items (P_DTRXF).
struct ForeignPaySums {
  Money totalHome;   // TOTAL_HOME_ALLWDED
  Money homeAllow;   // HOME_ALLW: items above 0
  Money homeDeduct;  // HOME_DEDUCT: items of 0 and below
  Money totalHost;   // TOTAL_HOST_ALLWDED
  Money hostAllow;   // HOST_ALLW
  Money hostDeduct;  // HOST_DEDUCT

  // Adds one item: currency "HOME" to the home sums, "HOST" to the host sums; any
  // other currency changes nothing.
  void Add(std::string_view currency, Money amount);
};

// The nett pay split: home in the pay currency, host converted with the rate.
struct NettSplit {
  Money home;
  Money host;
};

// Splits `nett` by the employee's method: "F" pays the fixed amount `input` at home
// (at most the nett pay, so the host part never goes below zero), "P" pays `input`
// percent of it at home (rounded to cents); the rest, times `exRate`, is the host
// part rounded to cents. Throws report::ReportError "Invalid Method!" for any other
// method, empty included.
NettSplit SplitNett(std::string_view method, Money input, double exRate, Money nett);

}  // namespace payslip::slip
