#pragma once
// One quiet engine per fuzzing process, on a scratch folder in memory where the system has one, so
// a committed write costs microseconds rather than a disk flush.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/trace/Trace.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace fuzzing {

inline std::filesystem::path ScratchBase() {
  return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path();
}

struct FuzzEngine {
  testing_support::TempFolder folder{ScratchBase(), "hideaway-fuzz-"};
  engine::Trace trace;  // no sink: events cost nothing
  engine::Engine engine{engine::testing_engine::TestConfig(folder.Path()), trace};
  engine::Services services{engine, engine::ServicesFor(engine::testing_engine::TestConfig(folder.Path()))};
};

// A broken property: say which, and stop so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzzing
