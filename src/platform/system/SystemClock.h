#pragma once
// The system clock in UTC, which scenario scripts can move forward, back or to a fixed time.

#include <cstdint>

namespace engine {

class SystemClock {
 public:
  // Seconds since 1970-01-01 00:00:00 UTC, with the script's shift applied (fractional part kept).
  double NowUtcSeconds() const;

  void Shift(double seconds) { offset_ += seconds; }  // `clock +S`
  void SetTo(double secondsSince1970);                // `clock =S`

 private:
  double offset_ = 0;
};

}  // namespace engine
