#include "platform/system/RedactPasswords.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"

namespace engine {
namespace {

// Every address in a log line is shown as the one URL parser shows it: no user, no password, no
// query or fragment; text that is no address, or an address with nothing secret, stays as it is.
TEST(RedactPasswordsTest, HidesTheSecretsOfEveryUrlAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTP GET https://user:secret@host/x failed", "HTTP GET https://***@host/x failed"},
      {"http://u:p@a/ and ftp://v:q@b?x", "http://***@a/ and ftp://***@b/"},
      {"http:/player:s3cret@host/x", "http://***@host/x"},
      {"http://u:p:with:colons@host:8080/x", "http://***@host:8080/x"},
      {"config 'https://host/ads.json?token=abc#f' failed", "config 'https://host/ads.json' failed"},
      {"http://user@host/x", "http://***@host/x"},
      {"http://host:8080/a/b", "http://host:8080/a/b"},
      {"no address here: a:b@c", "no address here: a:b@c"},
      {"file:///tmp/a/b", "file:///tmp/a/b"},
      {"ends with http://u:p@", "ends with (an address that cannot be read)"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(RedactPasswords(text), expected) << text;
}

// A log line made of outside input (a stored record, a path, a server's message) reaches the
// terminal and the trace as one printable line of bounded length.
TEST(DebugLogTest, EveryLineIsOnePrintableLineOfBoundedLength) {
  const auto trace = Trace::InMemory();
  DebugLog log(*trace, false);
  log.Warning(std::string("a\0b\nc\x1b[31m", 10));
  log.Warning(std::string(50 << 20, 'x'));
  const auto lines = trace->Events("log");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["text"], "a\\x00b\\x0ac\\x1b[31m");
  const std::string longLine = lines[1]["text"];
  EXPECT_LT(longLine.size(), 4200u);
  EXPECT_NE(longLine.find("more bytes"), std::string::npos);
}

}  // namespace
}  // namespace engine
