/*
 * Checks the conversion between a record and JSON text in both directions, using one sample record
 * that lists its members through Fields. Writing is compared with exact text and by reading it
 * back. Reading has two levels of failure: text that is not a valid JSON object gives no record
 * and a one-line reason, while a valid object with an unsuitable member still gives a record and
 * names that member in the notes. Fresh, here, means the value a default-constructed record has.
 */
#include "platform/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace engine {
namespace {

// Declared out of alphabetical order, so the output order can only come from Fields.
struct Sample {
  // Apart from Muted, the defaults are not zero or empty, so a member that kept its fresh value
  // can be told from one that was reset.
  std::string Name = "fresh";
  int Coins = 5;
  bool Muted = false;
  float Volume = 0.5f;
  std::vector<int> Stars = {1};
  double Elapsed = 1.25;

  // Hands each member to the visitor under its JSON name. The same list serves writing and
  // reading, so a new member has to be added here to take part in either.
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Coins", Coins);
    v("Muted", Muted);
    v("Volume", Volume);
    v("Stars", Stars);
    v("Elapsed", Elapsed);
  }
  // Compares floating-point members exactly, so the round-trip tests allow no loss of digits.
  bool operator==(const Sample&) const = default;
};

// GoogleTest finds this by its name and argument type, and then prints a failing record as JSON.
void PrintTo(const Sample& s, std::ostream* os) { *os << ToJson(s); }

TEST(JsonRecordTest, WritesCompactJsonInDeclaredOrder) {
  Sample sample;
  sample.Name = "Ann \"A\"";
  sample.Coins = -12;
  sample.Muted = true;
  // The nearest float to 0.1 is 0.100000001490116 when widened to double. The expected text is the
  // short 0.1, so floats must be written with the digits a float needs.
  sample.Volume = 0.1f;
  sample.Stars = {3, 0, 2};
  sample.Elapsed = 2.5;
  EXPECT_EQ(ToJson(sample),
            R"({"Name":"Ann \"A\"","Coins":-12,"Muted":true,"Volume":0.1,"Stars":[3,0,2],"Elapsed":2.5})");
}

TEST(JsonRecordTest, WrittenRecordsReadBackEqual) {
  Sample extremes;
  // A two-byte UTF-8 letter followed by control characters, which JSON does not allow unescaped
  // inside a string.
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
  // The unknown member holds nested values, so skipping it means stepping over a whole subtree and
  // still reading Coins after it.
  const auto read = FromJson<Sample>(R"({"Stars":[9,8],"Unknown":{"deep":[1,{"x":null}]},"Coins":3,"Extra":1})");
  ASSERT_TRUE(read);
  Sample expected;
  expected.Stars = {9, 8};
  expected.Coins = 3;
  EXPECT_EQ(*read, expected);

  const auto empty = FromJson<Sample>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, Sample{});
}

TEST(JsonRecordTest, MembersOfTheWrongTypeStayFreshAndAreNamed) {
  struct Case {
    const char* text;
    const char* wrongType;  // the member the notes name
  };
  // Strings that look like numbers are not converted, and neither are numbers and booleans into
  // each other. 1e39 is a valid double but exceeds the float limit of about 3.4e38, and that
  // counts as a wrong type, unlike whole numbers too big for an int.
  const Case cases[] = {
      {R"({"Coins":1.5})", "Coins"},    {R"({"Coins":"3"})", "Coins"},      {R"({"Coins":"500"})", "Coins"},
      {R"({"Coins":true})", "Coins"},   {R"({"Coins":null})", "Coins"},     {R"({"Coins":{"n":3}})", "Coins"},
      {R"({"Muted":1})", "Muted"},      {R"({"Muted":"true"})", "Muted"},   {R"({"Volume":"0.5"})", "Volume"},
      {R"({"Volume":1e39})", "Volume"}, {R"({"Volume":-1e300})", "Volume"}, {R"({"Elapsed":[2.5]})", "Elapsed"},
      {R"({"Name":5})", "Name"},        {R"({"Name":["x"]})", "Name"},      {R"({"Stars":{"0":1}})", "Stars"},
      {R"({"Stars":7})", "Stars"},
  };
  for (const Case& c : cases) {
    std::string error;
    JsonReadNotes notes;
    const auto read = FromJson<Sample>(c.text, &error, &notes);
    ASSERT_TRUE(read) << c.text << ": " << error;
    // The record is still returned, with the unsuitable member left at its default.
    EXPECT_EQ(*read, Sample{}) << c.text;
    EXPECT_EQ(notes.wrongType, std::vector<std::string>{c.wrongType}) << c.text;
    EXPECT_TRUE(notes.outOfRange.empty()) << c.text;
  }
}

// Stored numbers in every JSON form of a whole value are that value; beyond 32 bits they are held
// at the nearest end and named, so the caller can say so instead of reading 0.
TEST(JsonRecordTest, WholeNumbersInAnyFormReadAndOutOfRangeOnesAreHeldAtTheEnd) {
  struct Case {
    const char* text;
    int coins;
    std::vector<int> stars;
    bool outOfRange;
  };
  // 2147483648 is one past INT_MAX, and 18446744073709551616 is one past the largest unsigned
  // 64-bit value, so the number may not fit any integer type. 4294967296 is 2^32, which would turn
  // into 0 if only its low 32 bits were kept. The last row leaves Coins out, hence its default of
  // 5.
  const Case cases[] = {
      {R"({"Coins":500.0})", 500, {1}, false},
      {R"({"Coins":1e3})", 1000, {1}, false},
      {R"({"Coins":6.0,"Stars":[2.0,3e0]})", 6, {2, 3}, false},
      {R"({"Coins":-0.0})", 0, {1}, false},
      {R"({"Coins":2147483648})", INT_MAX, {1}, true},
      {R"({"Coins":9999999999})", INT_MAX, {1}, true},
      {R"({"Coins":18446744073709551616})", INT_MAX, {1}, true},
      {R"({"Coins":1e300})", INT_MAX, {1}, true},
      {R"({"Coins":-2147483649})", INT_MIN, {1}, true},
      {R"({"Stars":[4294967296,-1e10]})", 5, {INT_MAX, INT_MIN}, true},
  };
  for (const Case& c : cases) {
    JsonReadNotes notes;
    const auto read = FromJson<Sample>(c.text, nullptr, &notes);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->Coins, c.coins) << c.text;
    EXPECT_EQ(read->Stars, c.stars) << c.text;
    EXPECT_EQ(!notes.outOfRange.empty(), c.outOfRange) << c.text;
    EXPECT_TRUE(notes.wrongType.empty()) << c.text;
  }
}

// A list keeps its fresh value when any item is not a whole number, and says which list it was.
TEST(JsonRecordTest, AListWithABadItemStaysFreshAndIsNamed) {
  for (const char* text : {R"({"Stars":[1,2.5]})", R"({"Stars":[1,"2"]})", R"({"Stars":[1,[2]]})"}) {
    JsonReadNotes notes;
    const auto read = FromJson<Sample>(text, nullptr, &notes);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, Sample{}) << text;
    // A list with a bad item is reported in badItems. A member that is not a list at all, such as
    // "Stars":7, goes into wrongType.
    EXPECT_EQ(notes.badItems, std::vector<std::string>{"Stars"}) << text;
  }
}

TEST(JsonRecordTest, NumbersAtTheEdgesOfTheirTypesFit) {
  // Both int limits must be read without an out-of-range note's clamping, and whole numbers are
  // accepted for the floating-point members.
  const auto read = FromJson<Sample>(R"({"Coins":-2147483648,"Stars":[2147483647,-0],"Elapsed":3,"Volume":-2})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Coins, INT_MIN);
  EXPECT_EQ(read->Stars, (std::vector<int>{INT_MAX, 0}));
  EXPECT_EQ(read->Elapsed, 3.0);
  EXPECT_EQ(read->Volume, -2.0f);
}

TEST(JsonRecordTest, TextThatIsNotAnObjectGivesNothingAndOneLineReason) {
  // Deep enough that a reader descending by plain recursion could run out of stack, so the refusal
  // must come before that.
  const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepInObject = R"({"Unknown":)" + std::string(1000, '[') + std::string(1000, ']') + "}";
  // Broken syntax, valid JSON that is not an object, and bad text inside strings: a stray byte, an
  // overlong form, a cut-off sequence and a lone surrogate. 1e400 exceeds even a double and so
  // refuses the whole document, where 1e39 for a float only earns a note.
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
    EXPECT_FALSE(FromJson<Sample>(text)) << "without an error string";
  }
}

TEST(JsonRecordTest, EmptyTextGivesNothingAndNoError) {
  // Starts non-empty to show that the call clears it. Empty text is set apart from blanks alone,
  // which do give a reason.
  std::string error = "left over";
  EXPECT_FALSE(FromJson<Sample>("", &error));
  EXPECT_EQ(error, "");
}

TEST(JsonRecordTest, NestingWithinReasonIsRead) {
  // The object and 100 arrays are accepted here, while an object holding 1000 arrays is refused
  // above, so the depth limit lies between the two.
  const std::string nested = R"({"Coins":2,"Unknown":)" + std::string(100, '[') + std::string(100, ']') + "}";
  const auto read = FromJson<Sample>(nested);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Coins, 2);
}

// Cut-off files, as a crash while saving leaves them: every proper prefix is refused, never a crash.
TEST(JsonRecordTest, EveryTruncationOfAValidDocumentIsRefused) {
  Sample sample;
  // The escapes and the two-byte letter let some cuts fall inside an escape sequence or a
  // character.
  sample.Name = "a\"b\\c\xc3\xa9";
  sample.Stars = {1, -22, 333};
  const std::string whole = ToJson(sample);
  for (std::size_t length = 1; length < whole.size(); ++length) {
    std::string error;
    // The view ends in the middle of a longer buffer, so the reader must stop at the given length.
    // Reading on would find the rest of the document and accept it.
    EXPECT_FALSE(FromJson<Sample>(std::string_view(whole).substr(0, length), &error)) << whole.substr(0, length);
  }
  // Shows that the refusals came from the cuts and not from the document itself.
  EXPECT_TRUE(FromJson<Sample>(whole));
}

}  // namespace
}  // namespace engine
