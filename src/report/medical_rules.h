#pragma once

#include <optional>
#include <string_view>

#include "platform/types/date_time.h"
#include "platform/types/money.h"

// Text-free rules of the medical entitlement table: length of service and the
// proration of a scheme band's maximum.
namespace payslip::slip {

// How service is counted.
enum class ServiceBasis {
  kBand,    // whole months up to the period (or the termination), for the band
  kMonths,  // whole months up to the year's end (or the termination)
  kDays,    // days up to the year's end (or the termination)
};

// What the service of an employee in a period depends on.
struct ServiceFacts {
  Date hired;
  std::optional<Date> terminated;
  // CUT_OFF_DATE of the leave year (50 counts as 15): joining after it, or leaving
  // on or before it, leaves that month out.
  int cutOff = 0;
  int periodYear = 0;
  int periodMonth = 0;
  // ClientProfile CONFIRM_ON_DATE: days are divided by 365 in leap years too.
  bool confirmOnDate = false;
};

// The service as a fraction of a year (months / 12 or days / 365 or 366), never
// below 0. `yearOnly` counts only service within the period's year.
double ServiceFactor(const ServiceFacts& facts, ServiceBasis basis, bool yearOnly);

// The basis of the band and of the proration for a PRORATE_MEDICAL method: days for
// "C" and "D", months otherwise.
ServiceBasis BandBasis(std::string_view method);
ServiceBasis ProrationBasis(std::string_view method);

// `maximum` prorated by `factor` (below 1) by PRORATE_MEDICAL `method`: "T" not
// rounded, "C" to a whole amount, "S" and "D" to cents; any other method, or a
// factor of 1 or more, leaves it whole.
Money ProrateMaximum(Money maximum, double factor, std::string_view method);

}  // namespace payslip::slip
