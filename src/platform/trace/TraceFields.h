#pragma once
// The fields of one trace line, as a small value type of our own: callers write
// `{{"clip", name}, {"at", {x, y, z}}}` without parsing the JSON library's header.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A number (whole, unsigned or not, or floating), a truth, a text, or a list of values.
class TraceValue {
 public:
  using List = std::vector<TraceValue>;

  TraceValue(bool value) : value_(value) {}
  template <std::signed_integral T>
  TraceValue(T value) : value_(static_cast<std::int64_t>(value)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) TraceValue(T value) : value_(static_cast<std::uint64_t>(value)) {}
  template <std::floating_point T>
  TraceValue(T value) : value_(static_cast<double>(value)) {}
  TraceValue(const char* value) : value_(std::string(value)) {}
  TraceValue(std::string_view value) : value_(std::string(value)) {}
  TraceValue(std::string value) : value_(std::move(value)) {}
  TraceValue(std::initializer_list<TraceValue> items) : value_(List(items)) {}
  TraceValue(List items) : value_(std::move(items)) {}
  template <class T>
  TraceValue(const std::vector<T>& items) : value_(List(items.begin(), items.end())) {}

  const std::variant<bool, std::int64_t, std::uint64_t, double, std::string, List>& Get() const { return value_; }

 private:
  std::variant<bool, std::int64_t, std::uint64_t, double, std::string, List> value_;
};

struct TraceField {
  std::string name;
  TraceValue value;
};

// In the order given; a name given twice keeps the later value.
using TraceFields = std::vector<TraceField>;

}  // namespace engine
