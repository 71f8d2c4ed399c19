/*
 * Computes a capped exponential delay with random spread, using a generator of each thread's own
 * so that no lock is needed.
 */
#include "platform/http/RetryBackoff.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

std::chrono::milliseconds RetryBackoff(std::chrono::milliseconds first, std::chrono::milliseconds longest,
                                       int failures) {
  // With `first` 1000 ms, a fourth failure gives 1000 * 2^3 = 8000, spread below to 6400–9600.
  const double doubled = static_cast<double>(first.count()) * std::pow(2.0, std::clamp(failures - 1, 0, 20));
  const double capped = std::min(doubled, static_cast<double>(longest.count()));
  thread_local std::minstd_rand spread(std::random_device{}());
  // Applied after the cap, so a wait may exceed `longest` by a fifth.
  const double factor = std::uniform_real_distribution<double>(0.8, 1.2)(spread);
  return std::chrono::milliseconds(static_cast<std::int64_t>(capped * factor));
}

}  // namespace engine
