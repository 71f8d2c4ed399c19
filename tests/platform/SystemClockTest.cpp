/*
 * Compares a shiftable clock with the real system clock. Each reading is taken between two real
 * readings, which bound the result however slowly the test runs. Shifts accumulate on one clock
 * object, while setting a time discards the earlier shifts and lets the clock run on from there.
 */
#include "platform/system/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

double RealNow() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// Readings are bracketed by real readings taken just before and after, so nothing depends on speed.
constexpr double kRounding = 1e-3;

TEST(SystemClockTest, UnshiftedClockReadsRealTime) {
  const SystemClock clock;
  const double before = RealNow();
  const double now = clock.NowUtcSeconds();
  const double after = RealNow();
  EXPECT_GE(now, before - kRounding);
  EXPECT_LE(now, after + kRounding);
}

TEST(SystemClockTest, ShiftsAddUp) {
  SystemClock clock;
  clock.Shift(3600);
  clock.Shift(-0.5);
  clock.Shift(86400 * 2);
  const double shift = 3600 - 0.5 + 86400 * 2;
  const double before = RealNow();
  const double now = clock.NowUtcSeconds();
  const double after = RealNow();
  EXPECT_GE(now, before + shift - kRounding);
  EXPECT_LE(now, after + shift + kRounding);
}

TEST(SystemClockTest, SetToReadsThatTimeAndRunsOnFromIt) {
  for (const double target : {0.0, 1'000'000'000.25, 4'102'444'800.0}) {
    SystemClock clock;
    clock.Shift(-12345);  // an earlier shift is replaced, not added to
    const double before = RealNow();
    clock.SetTo(target);
    const double now = clock.NowUtcSeconds();
    const double after = RealNow();
    EXPECT_GE(now, target - kRounding);
    // SetTo ran somewhere between the two real readings, so the clock can have advanced by at most
    // their difference.
    EXPECT_LE(now, target + (after - before) + kRounding);

    clock.Shift(60);
    // Shifting still works on top of a set time; only the lower bound is checked, as time keeps
    // passing.
    EXPECT_GE(clock.NowUtcSeconds(), target + 60 - kRounding);
  }
}

}  // namespace
}  // namespace engine
