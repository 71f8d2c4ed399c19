#pragma once
// Questions a test asks of a run's trace.

#include <string>

#include "platform/trace/Trace.h"

namespace testing_support {

// Whether an `ev` event with `field` equal to `value` was traced.
inline bool Saw(const engine::Trace& trace, const std::string& ev, const std::string& field, const std::string& value) {
  for (const auto& e : trace.Events(ev))
    if (e.value(field, "") == value) return true;
  return false;
}

}  // namespace testing_support
