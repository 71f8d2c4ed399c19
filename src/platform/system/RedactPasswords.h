#pragma once
// URLs in text with their passwords hidden: "https://user:secret@host/x" becomes
// "https://user:***@host/x". Everything the debug log writes goes through this, so a configuration
// address with credentials never reaches the terminal or the trace in clear.

#include <string>
#include <string_view>

namespace engine {

std::string RedactPasswords(std::string_view text);

}  // namespace engine
