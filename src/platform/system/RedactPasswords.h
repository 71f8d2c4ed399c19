#pragma once
// URLs in text shown as RedactedUrl shows them: "https://user:secret@host/x?token=t" becomes
// "https://***@host/x". Everything the debug log writes goes through this, so an address with
// credentials that a caller did not mask itself never reaches the terminal or the trace in clear.

#include <string>
#include <string_view>

namespace engine {

std::string RedactPasswords(std::string_view text);

}  // namespace engine
