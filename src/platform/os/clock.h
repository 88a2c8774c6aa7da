#pragma once

#include "platform/types/date_time.h"

namespace payslip::os {

// A local date and time of day.
struct LocalDateTime {
  Date date;
  TimeOfDay time;
  auto operator<=>(const LocalDateTime&) const = default;
};

// The source of the local date and time.
class Clock {
 public:
  virtual ~Clock() = default;

  // The current local date and time.
  virtual LocalDateTime Now() const = 0;
  // The current local date.
  Date Today() const { return Now().date; }
};

// The machine's clock in its local time zone.
class SystemClock final : public Clock {
 public:
  LocalDateTime Now() const override;
};

// A clock that stands still at a set moment, for tests and repeatable runs.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalDateTime at) : at_(at) {}

  LocalDateTime Now() const override { return at_; }
  // Moves the clock to `at`.
  void Set(LocalDateTime at) { at_ = at; }

 private:
  LocalDateTime at_;
};

}  // namespace payslip::os
