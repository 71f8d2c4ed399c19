#include "platform/system/SystemClock.h"

#include <chrono>

namespace engine {
namespace {

double RealNowUtcSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

double SystemClock::NowUtcSeconds() const { return RealNowUtcSeconds() + offset_; }

void SystemClock::SetTo(double secondsSince1970) { offset_ = secondsSince1970 - RealNowUtcSeconds(); }

}  // namespace engine
