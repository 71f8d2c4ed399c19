#include "platform/trace/Trace.h"

#include <cstdio>
#include <stdexcept>

namespace engine {

std::unique_ptr<Trace> Trace::OpenFile(const std::string& target) {
  auto trace = std::make_unique<Trace>();
  if (target == "-") {
    trace->file_ = stdout;
  } else {
    trace->file_ = std::fopen(target.c_str(), "w");
    if (!trace->file_) throw std::runtime_error("cannot open trace file '" + target + "'");
    trace->ownsFile_ = true;
  }
  trace->sink_ = Sink::File;
  return trace;
}

std::unique_ptr<Trace> Trace::InMemory() {
  auto trace = std::make_unique<Trace>();
  trace->sink_ = Sink::Memory;
  return trace;
}

Trace::~Trace() {
  if (ownsFile_ && file_) std::fclose(file_);
}

void Trace::SetClock(std::function<TraceStamp()> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

void Trace::Emit(std::string_view ev, const Json& fields) {
  if (sink_ == Sink::None) return;
  std::lock_guard lock(mutex_);
  const TraceStamp stamp = clock_ ? clock_() : TraceStamp{};
  Json line = Json::object();
  line["t"] = stamp.time;
  line["rt"] = stamp.realtime;
  line["f"] = stamp.frame;
  line["ev"] = ev;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  if (sink_ == Sink::Memory) {
    memory_.push_back(std::move(line));
    return;
  }
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  // A trace must survive the process being killed. One that cannot be written (its reader gone,
  // its disk full) stops here; the game goes on without it.
  if (std::fflush(file_) != 0 || !written) sink_ = Sink::None;
}

std::vector<Json> Trace::Events(std::string_view ev) const {
  std::lock_guard lock(mutex_);
  std::vector<Json> out;
  for (const auto& line : memory_)
    if (ev.empty() || line["ev"] == ev) out.push_back(line);
  return out;
}

void Trace::Clear() {
  std::lock_guard lock(mutex_);
  memory_.clear();
}

}  // namespace engine
