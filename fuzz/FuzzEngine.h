#pragma once
// One quiet engine per fuzzing process, on a scratch folder in memory where the system has one, so
// a committed write costs microseconds rather than a disk flush.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/trace/Trace.h"

namespace fuzzing {

inline std::filesystem::path ScratchFolder() {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
  std::string pattern = (base / "hideaway-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

struct FuzzEngine {
  std::filesystem::path folder = ScratchFolder();
  engine::Trace trace;  // no sink: events cost nothing
  engine::Engine engine{Config(folder), trace};
  engine::Services services{engine, engine::ServicesFor(Config(folder))};

  ~FuzzEngine() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static engine::EngineConfig Config(const std::filesystem::path& folder) {
    engine::EngineConfig config;
    config.dataDir = folder;
    config.echoLog = false;
    return config;
  }
};

// A broken property: say which, and stop so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzzing
