#include "platform/system/RedactPasswords.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
