/*
 * Writes a small record to JSON and reads it back through ToJson and FromJson. The record's Fields
 * method hands each member with its name to a visitor, so a single list serves both directions.
 * Reading is lenient about members and strict about the text: a missing or unfitting member keeps
 * its default, while text that is not one complete JSON object gives no record at all.
 */
#include "platform/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace engine {
namespace {

// Declared out of alphabetical order, so the output order can only come from Fields.
struct Sample {
  // The defaults differ from zero and empty wherever that matters, so a member that was left alone
  // can be told from one that was cleared.
  std::string Name = "fresh";
  int Coins = 5;
  bool Muted = false;
  float Volume = 0.5f;
  std::vector<int> Stars = {1};
  double Elapsed = 1.25;

  // Members are passed by non-const reference so that a reading visitor can assign them.
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Coins", Coins);
    v("Muted", Muted);
    v("Volume", Volume);
    v("Stars", Stars);
    v("Elapsed", Elapsed);
  }
  // Compares each member exactly, floating-point ones included, so a round trip may not lose a
  // digit.
  bool operator==(const Sample&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sample.
// Failures then show the record as JSON.
void PrintTo(const Sample& s, std::ostream* os) { *os << ToJson(s); }

TEST(JsonRecordTest, WritesCompactJsonInDeclaredOrder) {
  Sample sample;
  sample.Name = "Ann \"A\"";
  sample.Coins = -12;
  sample.Muted = true;
  // Must come out as 0.1. Widened to double first, the same value would print as
  // 0.10000000149011612.
  sample.Volume = 0.1f;
  sample.Stars = {3, 0, 2};
  sample.Elapsed = 2.5;
  EXPECT_EQ(ToJson(sample),
            R"({"Name":"Ann \"A\"","Coins":-12,"Muted":true,"Volume":0.1,"Stars":[3,0,2],"Elapsed":2.5})");
}

TEST(JsonRecordTest, WrittenRecordsReadBackEqual) {
  Sample extremes;
  // Holds a two-byte UTF-8 character and two control characters that JSON strings must escape.
  extremes.Name = "caf\xc3\xa9\n\ttab";
  extremes.Coins = INT_MIN;
  extremes.Volume = FLT_MAX;
  extremes.Stars = {INT_MAX, INT_MIN, 0};
  extremes.Elapsed = -DBL_MAX;
  Sample empty;
  empty.Name.clear();
  empty.Stars.clear();
  empty.Volume = -FLT_MIN;
  empty.Elapsed = 1e-300;

  for (const Sample& sample : {Sample{}, extremes, empty}) {
    std::string error;
    const auto back = FromJson<Sample>(ToJson(sample), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, sample);
  }
}

TEST(JsonRecordTest, ReadsMembersInAnyOrderIgnoringUnknownAndKeepingAbsentFresh) {
  const auto read = FromJson<Sample>(R"({"Stars":[9,8],"Unknown":{"deep":[1,{"x":null}]},"Coins":3,"Extra":1})");
  ASSERT_TRUE(read);
  Sample expected;
  // The list that was read replaces the default {1} and is not appended to it.
  expected.Stars = {9, 8};
  expected.Coins = 3;
  EXPECT_EQ(*read, expected);

  const auto empty = FromJson<Sample>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, Sample{});
}

TEST(JsonRecordTest, MembersOfTheWrongTypeStayFresh) {
  // The rejected numbers lie just past their types or are written as fractions: 2147483648 is
  // INT_MAX + 1, 1e39 is beyond FLT_MAX, and 3.0 is refused for an int although it is whole.
  // 4294967296 would wrap to 0 if it were merely cut to 32 bits. One unfitting element spoils the
  // whole list, so Stars keeps {1} and not a half-read result.
  const char* const cases[] = {
      R"({"Coins":1.5})",
      R"({"Coins":3.0})",
      R"({"Coins":2147483648})",
      R"({"Coins":-2147483649})",
      R"({"Coins":18446744073709551616})",
      R"({"Coins":"3"})",
      R"({"Coins":true})",
      R"({"Coins":null})",
      R"({"Muted":1})",
      R"({"Muted":"true"})",
      R"({"Volume":"0.5"})",
      R"({"Volume":1e39})",
      R"({"Volume":-1e300})",
      R"({"Elapsed":[2.5]})",
      R"({"Name":5})",
      R"({"Name":["x"]})",
      R"({"Stars":[1,2.5]})",
      R"({"Stars":[1,"2"]})",
      R"({"Stars":[1,[2]]})",
      R"({"Stars":[4294967296]})",
      R"({"Stars":{"0":1}})",
      R"({"Stars":7})",
  };
  for (const char* text : cases) {
    std::string error;
    const auto read = FromJson<Sample>(text, &error);
    // The text itself is valid, so a record must come back; just the unfitting member is passed
    // over.
    ASSERT_TRUE(read) << text << ": " << error;
    EXPECT_EQ(*read, Sample{}) << text;
  }
}

TEST(JsonRecordTest, NumbersAtTheEdgesOfTheirTypesFit) {
  // A whole number is accepted for a floating-point member, although the reverse is refused, and
  // -0 is read as the int 0.
  const auto read = FromJson<Sample>(R"({"Coins":-2147483648,"Stars":[2147483647,-0],"Elapsed":3,"Volume":-2})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Coins, INT_MIN);
  EXPECT_EQ(read->Stars, (std::vector<int>{INT_MAX, 0}));
  EXPECT_EQ(read->Elapsed, 3.0);
  EXPECT_EQ(read->Volume, -2.0f);
}

TEST(JsonRecordTest, TextThatIsNotAnObjectGivesNothingAndOneLineReason) {
  // A parser that recurses without a limit could exhaust the stack on 100000 levels. The second
  // text hides its nesting in an unknown member, which must be checked although its value is
  // ignored.
  const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepInObject = R"({"Unknown":)" + std::string(1000, '[') + std::string(1000, ']') + "}";
  // Besides broken syntax there are valid JSON values that are not objects, a number beyond
  // double, byte sequences that are not UTF-8 and half of a surrogate pair. The length 3 keeps the
  // NUL inside its string.
  const std::string cases[] = {
      "{",
      "}",
      R"({"Coins":})",
      R"({"Coins":1,})",
      R"({"Coins" 1})",
      "{} {}",
      "nul",
      "null",
      "[]",
      "[{}]",
      "42",
      "\"text\"",
      "true",
      "   ",
      R"({"Elapsed":1e400})",
      std::string("{\0}", 3),
      "{\"Name\":\"\xff\"}",
      "{\"Name\":\"\xc0\xaf\"}",
      "{\"Name\":\"\xe2\x82\"}",
      R"({"Name":"\ud800"})",
      R"({"Name":"unterminated)",
      "{\"Name\":\"raw\nnewline\"}",
      deepArray,
      deepInObject,
  };
  for (const std::string& text : cases) {
    std::string error;
    EXPECT_FALSE(FromJson<Sample>(text, &error)) << text.substr(0, 40);
    EXPECT_FALSE(error.empty()) << text.substr(0, 40);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The error argument may be left out, and the outcome must be the same.
    EXPECT_FALSE(FromJson<Sample>(text)) << "without an error string";
  }
}

TEST(JsonRecordTest, EmptyTextGivesNothingAndNoError) {
  // Filled beforehand to show that the call clears it. Empty text gives no record, as broken text
  // does, but no reason either.
  std::string error = "left over";
  EXPECT_FALSE(FromJson<Sample>("", &error));
  EXPECT_EQ(error, "");
}

TEST(JsonRecordTest, NestingWithinReasonIsRead) {
  // 100 levels are read where the 1000 above are refused, so the depth limit must stay between the
  // two.
  const std::string nested = R"({"Coins":2,"Unknown":)" + std::string(100, '[') + std::string(100, ']') + "}";
  const auto read = FromJson<Sample>(nested);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Coins, 2);
}

// Cut-off files, as a crash while saving leaves them: every proper prefix is refused, never a crash.
TEST(JsonRecordTest, EveryTruncationOfAValidDocumentIsRefused) {
  Sample sample;
  // Escapes and a two-byte character make some of the cuts fall inside an escape sequence or in
  // the middle of a character.
  sample.Name = "a\"b\\c\xc3\xa9";
  sample.Stars = {1, -22, 333};
  const std::string whole = ToJson(sample);
  // Starts at 1 because empty text is a case of its own, without an error. Each shorter prefix
  // lacks at least the closing brace.
  for (std::size_t length = 1; length < whole.size(); ++length) {
    std::string error;
    EXPECT_FALSE(FromJson<Sample>(std::string_view(whole).substr(0, length), &error)) << whole.substr(0, length);
  }
  EXPECT_TRUE(FromJson<Sample>(whole));
}

}  // namespace
}  // namespace engine
