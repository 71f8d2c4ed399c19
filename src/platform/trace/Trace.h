#pragma once
// The trace: one JSON object per line for every game event worth checking from outside.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/trace/TraceFields.h"

namespace engine {

// Lines read back from an in-memory trace are JSON; a reader includes <nlohmann/json.hpp> itself,
// so a writer pays only for the small field type.
using Json = nlohmann::ordered_json;

struct TraceStamp {
  double time = 0;      // scaled game time
  double realtime = 0;  // unscaled time since start
  std::int64_t frame = 0;
};

// The fields as one JSON object, for writers that also send them elsewhere.
Json ObjectOf(const TraceFields& fields);

class Trace {
 public:
  // A trace that records nothing.
  Trace();
  // "-" writes to standard output; anything else is a file path. Throws std::runtime_error.
  static std::unique_ptr<Trace> OpenFile(const std::string& target);
  // Keeps every line in memory, for tests.
  static std::unique_ptr<Trace> InMemory();

  void SetClock(std::function<TraceStamp()> clock);
  void Emit(std::string_view ev, const TraceFields& fields = {});
  // For a record already written as a JSON object: its members become the line's fields.
  void EmitObject(std::string_view ev, const Json& fields);

  bool Enabled() const { return sink_ != Sink::None; }
  // Lines kept by an in-memory trace, parsed; optionally only those of one kind.
  std::vector<Json> Events(std::string_view ev = {}) const;
  void Clear();

 private:
  enum class Sink { None, File, Memory };
  std::atomic<Sink> sink_{Sink::None};  // a file trace turns itself off when it cannot be written
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  std::function<TraceStamp()> clock_;
  std::vector<Json> memory_;
  mutable std::mutex mutex_;

 public:
  ~Trace();
};

}  // namespace engine
