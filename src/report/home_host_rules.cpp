#include "report/home_host_rules.h"

#include <algorithm>

#include "platform/report/report_error.h"

namespace payslip::slip {

void ForeignPaySums::Add(std::string_view currency, Money amount) {
  const bool positive = amount > Money();
  if (currency == "HOME") {
    totalHome += amount;
    (positive ? homeAllow : homeDeduct) += amount;
  } else if (currency == "HOST") {
    totalHost += amount;
    (positive ? hostAllow : hostDeduct) += amount;
  }
}

NettSplit SplitNett(std::string_view method, Money input, double exRate, Money nett) {
  NettSplit split;
  if (method == "F") {
    // A fixed amount above the nett pay would pay home more than was earned and
    // leave a negative host part.
    split.home = std::min(input, nett);
  } else if (method == "P") {
    split.home = (nett * (input.ToDouble() / 100.0)).Rounded(2);
  } else {
    throw report::ReportError("Invalid Method!");
  }
  split.host = ((nett - split.home) * exRate).Rounded(2);
  return split;
}

}  // namespace payslip::slip
