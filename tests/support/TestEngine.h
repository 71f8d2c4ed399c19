#pragma once
// The engine as tests, benchmarks and fuzzers stand it up: on a scratch folder, its log kept off
// standard error, stepped in 1/60 s frames. No test framework here, so benchmarks and fuzzers use it too.

#include <filesystem>

#include "platform/core/Engine.h"

namespace engine::testing_engine {

constexpr double kFrameSeconds = 1.0 / 60;

inline EngineConfig TestConfig(const std::filesystem::path& dataDir) {
  EngineConfig config;
  config.dataDir = dataDir;
  config.echoLog = false;
  return config;
}

}  // namespace engine::testing_engine
