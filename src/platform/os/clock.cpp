#include "platform/os/clock.h"

#include <ctime>

namespace payslip::os {

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalDateTime{
      Date{std::chrono::year(local.tm_year + 1900),
           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
           std::chrono::day(static_cast<unsigned>(local.tm_mday))},
      // A leap second reads as the last second of its minute.
      TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec}};
}

}  // namespace payslip::os
