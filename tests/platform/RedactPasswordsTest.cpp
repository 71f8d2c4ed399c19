#include "platform/system/RedactPasswords.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RedactPasswordsTest, HidesThePasswordOfEveryUrlAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTP GET https://user:secret@host/x failed", "HTTP GET https://user:***@host/x failed"},
      {"http://u:p@a/ and ftp://v:q@b?x", "http://u:***@a/ and ftp://v:***@b?x"},
      {"http://u:p:with:colons@host:8080/x", "http://u:***@host:8080/x"},
      {"http://u:p@x@host/", "http://u:***@host/"},
      {"http://user@host/x", "http://user@host/x"},
      {"http://host:8080/a@b", "http://host:8080/a@b"},
      {"no address here: a:b@c", "no address here: a:b@c"},
      {"file:///tmp/a:b@c", "file:///tmp/a:b@c"},
      {"ends with http://u:p@", "ends with http://u:***@"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(RedactPasswords(text), expected) << text;
}

}  // namespace
}  // namespace engine
