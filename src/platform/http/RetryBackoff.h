#pragma once
// How long a sender waits before trying a failing server again: doubling from `first` up to
// `longest`, with a fifth either way at random so many games coming back online do not call at once.

#include <chrono>

namespace engine {

// `failures` in a row so far (1 for the first).
std::chrono::milliseconds RetryBackoff(std::chrono::milliseconds first, std::chrono::milliseconds longest,
                                       int failures);

}  // namespace engine
