#pragma once
// Reading a file the game did not write itself (a cache, a script, a profile, a texture) without
// ever blocking on what may stand in its place: it is opened non-blocking and checked to be a
// regular file before a byte is read, so a FIFO or a device there is a reason, not a hang.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole of `file` when it is a regular file of at most `maxBytes`; nothing otherwise, with the
// reason in `why` ("does not exist", "is not a regular file", "is larger than ...", the system's).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& why);

// Whether something other than a regular file stands at `file` (a FIFO, a device, a socket, a
// folder); false when nothing is there. Links are followed.
bool IsIrregularFile(const std::filesystem::path& file);

}  // namespace engine
