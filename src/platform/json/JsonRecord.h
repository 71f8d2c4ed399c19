#pragma once
// JSON reader and writer for plain records.
//
// A record lists its members once, in declared order, for reading and writing alike:
//   template <class Self, class Visitor>
//   static void Fields(Self& self, Visitor& v) { v("Coins", self.Coins); v("LevelStars", self.LevelStars); }
// `Self` is const when writing, so writing reads the record in place. A record may instead list them
// in a member `template <class Visitor> void Fields(Visitor& v)`, which is not const: it is then
// written from a copy.
// Supported member types: int, bool, float, double, std::string, std::vector<int>; for reading only,
// std::vector<std::optional<int>> (an item that is not an int reads as nothing, the others stay).
//
// Writing gives compact JSON with the members in declared order.
// Reading matches members by name in any order, ignores unknown members, and leaves absent members
// (and members whose JSON type does not fit) at the values of a freshly made record.
// A number read into an int is taken when it is a whole value in any JSON form (6, 6.0, 6e0); one
// beyond the int range is held at the nearest end. Both kinds of misfit are told in JsonReadNotes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a read had to make of members that did not fit, by member name.
struct JsonReadNotes {
  std::vector<std::string> outOfRange;  // a whole number beyond its type, held at the nearest end
  std::vector<std::string> wrongType;   // a string, object, fraction... where the member wants another type
  std::vector<std::string> badItems;    // a list with items of the wrong type (kept as read where the list allows)
};

template <class Record>
std::string ToJson(const Record& record);

// The empty text gives nothing (no error). Text that is not a JSON object gives nothing and,
// when `error` is given, a one-line reason in it. `null` is not an object.
template <class Record>
std::optional<Record> FromJson(std::string_view text, std::string* error = nullptr, JsonReadNotes* notes = nullptr);

}  // namespace engine

#include "platform/json/JsonRecord.inl"
