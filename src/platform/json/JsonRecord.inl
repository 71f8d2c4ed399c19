#pragma once
// Templates behind JsonRecord.h; included from there only.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json_record {

using OrderedJson = nlohmann::ordered_json;

// Deeper text is refused before parsing, so hostile input cannot make the parser build a huge tree.
inline constexpr int kMaxDepth = 128;

template <class T>
inline constexpr bool kSupported =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<int>>;
// Read only: a list whose items are kept one by one, so one bad item does not lose the others.
template <class T>
inline constexpr bool kReadable = kSupported<T> || std::is_same_v<T, std::vector<std::optional<int>>>;

// A float goes out as its shortest decimal form ("0.1", not "0.10000000149011612").
inline double ShortestDouble(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = value;
  std::from_chars(text, written.ptr, result);
  return result;
}

enum class IntFit { Fits, Clamped, NotInt };

// A whole number in any JSON form (6, 6.0, 6e0) is that number; beyond the int range it is held at
// the nearest end (Clamped). Anything else (a fraction, a string, null) is NotInt and leaves `out`.
inline IntFit ReadInt(const OrderedJson& value, int& out) {
  constexpr int kLow = std::numeric_limits<int>::min();
  constexpr int kHigh = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    out = number > static_cast<std::uint64_t>(kHigh) ? kHigh : static_cast<int>(number);
    return number > static_cast<std::uint64_t>(kHigh) ? IntFit::Clamped : IntFit::Fits;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    out = static_cast<int>(std::clamp<std::int64_t>(number, kLow, kHigh));
    return number < kLow || number > kHigh ? IntFit::Clamped : IntFit::Fits;
  }
  if (!value.is_number_float()) return IntFit::NotInt;
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::trunc(number) != number) return IntFit::NotInt;
  out = static_cast<int>(std::clamp<double>(number, kLow, kHigh));
  return number < kLow || number > kHigh ? IntFit::Clamped : IntFit::Fits;
}

// Any finite JSON number fits a double; a float takes what rounds to a float, so the shortest form
// of the largest float, a little above it, still reads back.
template <class Floating>
bool FitsFloating(const OrderedJson& value, Floating& out) {
  if (!value.is_number()) return false;
  double number = value.get<double>();
  if (!std::isfinite(number)) return false;
  const Floating largest = std::numeric_limits<Floating>::max();
  const double top = largest;
  if (std::fabs(number) > top) {
    const double halfStep = (top - double(std::nextafter(largest, Floating(0)))) / 2;
    if (std::fabs(number) >= top + halfStep) return false;
    number = std::copysign(top, number);
  }
  out = static_cast<Floating>(number);
  return true;
}

class Writer {
 public:
  template <class T>
  void operator()(std::string_view name, const T& value) {
    static_assert(kSupported<T>, "JSON record members are int, bool, float, double, std::string or std::vector<int>");
    if constexpr (std::is_same_v<T, float>) {
      out_[std::string(name)] = ShortestDouble(value);
    } else {
      out_[std::string(name)] = value;
    }
  }
  std::string Text() const { return out_.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

 private:
  OrderedJson out_ = OrderedJson::object();
};

// Assigns a member only when its JSON value fits, so a bad member keeps the fresh record's value;
// every misfit is noted by name.
class Reader {
 public:
  Reader(const OrderedJson& in, JsonReadNotes& notes) : in_(in), notes_(notes) {}

  template <class T>
  void operator()(std::string_view name, T& member) {
    static_assert(kReadable<T>, "JSON record members are int, bool, float, double, std::string or std::vector<int>");
    const auto found = in_.find(std::string(name));
    if (found == in_.end()) return;
    const OrderedJson& value = *found;
    bool fits = true;
    if constexpr (std::is_same_v<T, int>) {
      const IntFit fit = ReadInt(value, member);
      fits = fit != IntFit::NotInt;
      if (fit == IntFit::Clamped) notes_.outOfRange.emplace_back(name);
    } else if constexpr (std::is_same_v<T, bool>) {
      fits = value.is_boolean();
      if (fits) member = value.get<bool>();
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
      fits = FitsFloating(value, member);
    } else if constexpr (std::is_same_v<T, std::string>) {
      fits = value.is_string();
      if (fits) member = value.get<std::string>();
    } else {
      fits = value.is_array();
      if (fits) ReadList(name, value, member);
    }
    if (!fits) notes_.wrongType.emplace_back(name);
  }

 private:
  // Items beyond the int range are held at its ends, like single members. A vector<int> takes the
  // list only when every item is a whole number; a vector<optional<int>> keeps the others as nothing.
  template <class List>
  void ReadList(std::string_view name, const OrderedJson& value, List& member) {
    List items;
    items.reserve(value.size());
    bool allWhole = true, clamped = false;
    for (const auto& item : value) {
      int number = 0;
      const IntFit fit = ReadInt(item, number);
      allWhole = allWhole && fit != IntFit::NotInt;
      clamped = clamped || fit == IntFit::Clamped;
      if (fit != IntFit::NotInt) {
        items.push_back(number);
      } else if constexpr (std::is_same_v<List, std::vector<std::optional<int>>>) {
        items.push_back(std::nullopt);
      }
    }
    if (clamped) notes_.outOfRange.emplace_back(name);
    if (!allWhole) notes_.badItems.emplace_back(name);
    if (allWhole || std::is_same_v<List, std::vector<std::optional<int>>>) member = std::move(items);
  }

  const OrderedJson& in_;
  JsonReadNotes& notes_;
};

// Bracket depth outside strings. Malformed text may be miscounted, but never below what the parser
// would reach before it stops at the fault.
inline bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// Parser messages quote the input they stopped at; keep the reason one line of plain ASCII, without
// the library's exception tag.
inline std::string Reason(std::string_view message) {
  if (message.starts_with('[')) {
    if (const auto tagEnd = message.find("] "); tagEnd != std::string_view::npos) message.remove_prefix(tagEnd + 2);
  }
  std::string text(message);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = ' ';
    else if (byte >= 0x80) c = '?';
  }
  return text;
}

inline void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Visits the record's members with `visitor`, through whichever form of Fields the record has.
template <class Record, class Visitor>
void VisitFields(Record& record, Visitor& visitor) {
  using Plain = std::remove_const_t<Record>;
  if constexpr (requires { Plain::Fields(record, visitor); }) {
    Plain::Fields(record, visitor);
  } else if constexpr (std::is_const_v<Record>) {
    Plain copy = record;  // a member Fields is not const
    copy.Fields(visitor);
  } else {
    record.Fields(visitor);
  }
}

}  // namespace engine::json_record

namespace engine {

template <class Record>
std::string ToJson(const Record& record) {
  try {
    json_record::Writer writer;
    json_record::VisitFields(record, writer);
    return writer.Text();
  } catch (...) {
    return "{}";  // only allocation can fail here
  }
}

template <class Record>
std::optional<Record> FromJson(std::string_view text, std::string* error, JsonReadNotes* notes) {
  using json_record::OrderedJson;
  json_record::SetError(error, "");
  JsonReadNotes ignored;
  JsonReadNotes& noted = notes ? *notes : ignored;
  noted = {};
  if (text.empty()) return std::nullopt;
  if (json_record::NestsTooDeep(text)) {
    json_record::SetError(error, "nested deeper than " + std::to_string(json_record::kMaxDepth) + " levels");
    return std::nullopt;
  }
  try {
    const OrderedJson parsed = OrderedJson::parse(text.begin(), text.end());
    if (!parsed.is_object()) {
      json_record::SetError(error, std::string("expected a JSON object, got ") + parsed.type_name());
      return std::nullopt;
    }
    Record record{};
    json_record::Reader reader(parsed, noted);
    json_record::VisitFields(record, reader);
    return record;
  } catch (const std::exception& failure) {
    json_record::SetError(error, json_record::Reason(failure.what()));
  } catch (...) {
    json_record::SetError(error, "unreadable JSON");
  }
  return std::nullopt;
}

}  // namespace engine
