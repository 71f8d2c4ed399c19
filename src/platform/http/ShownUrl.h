#pragma once
// The one form in which the game prints an address: parsed by libcurl, with its user name and
// password replaced by "***" and its query and fragment (where tokens travel) left out. Every
// address the game logs goes through here: the ad configuration's, the analytics service's, an
// ad's, one handed to the browser, and any left in a log line (RedactPasswords).

#include <string>
#include <string_view>

namespace engine {

// "https://a:b@example.org/e?k=1#f" → "https://***@example.org/e"; text libcurl cannot read as an
// address gives "(an address that cannot be read)", never the text itself.
std::string RedactedUrl(std::string_view url);

}  // namespace engine
