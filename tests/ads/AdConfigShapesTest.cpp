// Ad configuration documents of shapes a server or a broken file can produce, read from a file://
// address as the boot scene reads the bundled one: each is either applied or ignored with one
// warning, and the scene goes on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/MonetizationData.h"
#include "ads/ServerIntegrationManager.h"
#include "platform/http/FileUrl.h"
#include "support/EngineFixture.h"

namespace {

class AdConfigShapesTest : public engine::testing_engine::EngineFixture {
 protected:
  // PI1 starts at a value no document gives it, so whether the document was applied shows.
  MonetizationData Fill(const std::string& document) {
    trace->Clear();
    const auto file = folder.Path() / "ads.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << document;
    MonetizationData data;
    data.PI1 = 9;
    eng.CreateObject("ServerIntegrationManager")
        .AddComponent<ServerIntegrationManager>([&](ServerIntegrationManager& m) {
          m.URL = engine::FileUrl(file);
          m.MData = &data;
        });
    Frames(2);
    return data;
  }
  std::size_t Warnings() const {
    std::size_t count = 0;
    for (const auto& line : trace->Events("log")) count += line["level"] == "warning";
    return count;
  }
};

TEST_F(AdConfigShapesTest, EachShapeIsAppliedOrIgnoredWithOneWarning) {
  struct Case {
    const char* what;
    std::string document;
    int pi1;  // 9: ignored; else the tier read
    std::size_t warnings;
  };
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const Case cases[] = {
      {"a byte-order mark before the object", "\xEF\xBB\xBF{\"PI1\":\"SimpleLow\"}", 6, 0},
      {"a key given twice: the last one counts", R"({"PI1":"Unity","PI1":"SuperMed"})", 4, 0},
      {"nesting far beyond any configuration", "{\"x\":" + deep + "}", 9, 1},
      {"invalid UTF-8 in a value", "{\"PI1\":\"Simple\xC3\x28Low\"}", 9, 1},
      // The reader stops at a NUL byte, as at the end of the text; the object before it stands.
      {"a NUL byte after the object", std::string("{\"PI1\":\"Unity\"}\0{", 17), 0, 0},
      {"a NUL byte inside the object", std::string("{\"PI1\":\0\"Unity\"}", 16), 9, 1},
      {"an object cut off", R"({"PI1":"Unity",)", 9, 1},
      {"only white space", " \n\t ", 9, 1},
      {"an unknown key of every JSON type", R"({"x":[1,{"y":null}],"z":1e999999,"PI1":"UltraHigh"})", 9, 1},
      {"an unknown key holding a deep but allowed tree",
       "{\"x\":" + std::string(100, '[') + std::string(100, ']') + ",\"PI1\":\"SimpleLow\"}", 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Fill(c.document).PI1, c.pi1);
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_FALSE(eng.failure().has_value());
  }
}

// Anything beyond the download's size limit is not a configuration: the fall-backs, not a partial read.
TEST_F(AdConfigShapesTest, ADocumentBeyondTheSizeLimitGivesTheFallBacks) {
  std::string huge = R"({"PI1":"Unity","pad":")";
  huge.append(engine::HttpClient::kMaxBodyBytes, 'x');
  huge += "\"}";
  EXPECT_EQ(Fill(huge).PI1, 1);
  EXPECT_EQ(Warnings(), 1u);
}

}  // namespace
