/*
 * Turns game events into JSON objects and either writes them as lines to a file or standard
 * output, or keeps them in memory. Emit converts typed fields and hands them to EmitObject, which
 * stamps the record and sends it to the sink chosen by the factory function. One mutex guards the
 * clock, the kept lines and the writing.
 */
#include "platform/trace/Trace.h"

#include <cstdio>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Recurses through nested lists, so {1, {2, 3}} becomes [1,[2,3]]; every other alternative
// converts straight to its JSON type.
Json JsonOf(const TraceValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, TraceValue::List>) {
          Json items = Json::array();
          for (const TraceValue& item : v) items.push_back(JsonOf(item));
          return items;
        } else {
          return v;
        }
      },
      value.Get());
}

}  // namespace

Json ObjectOf(const TraceFields& fields) {
  Json object = Json::object();
  for (const TraceField& field : fields) object[field.name] = JsonOf(field.value);
  return object;
}

Trace::Trace() = default;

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
  // Standard output is borrowed, so only a file opened by OpenFile is closed.
  if (ownsFile_ && file_) std::fclose(file_);
}

void Trace::SetClock(std::function<TraceStamp()> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

void Trace::Emit(std::string_view ev, const TraceFields& fields) {
  // Checked before the conversion, so a disabled trace doesn't pay for building JSON.
  if (sink_ == Sink::None) return;
  EmitObject(ev, ObjectOf(fields));
}

void Trace::EmitObject(std::string_view ev, const Json& fields) {
  if (sink_ == Sink::None) return;
  std::lock_guard lock(mutex_);
  // The clock runs with the mutex held: it must not call back into this trace, or it would
  // deadlock. Without a clock the stamps are zero.
  const TraceStamp stamp = clock_ ? clock_() : TraceStamp{};
  Json line = Json::object();
  line["t"] = stamp.time;
  line["rt"] = stamp.realtime;
  line["f"] = stamp.frame;
  line["ev"] = ev;
  // A field named t, rt, f or ev replaces the value set above.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  if (sink_ == Sink::Memory) {
    memory_.push_back(std::move(line));
    return;
  }
  // With the replace handler, invalid UTF-8 becomes a replacement character instead of making dump
  // throw.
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
