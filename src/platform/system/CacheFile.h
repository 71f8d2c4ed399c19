#pragma once
// The one layout of the engine's bake caches (navmesh tiles, baked light), so each cache reads and
// writes it the same way: eight bytes naming the format and its version, the 64-bit key of what the
// bake was made from, a 64-bit count of what the body holds, then the body. A file is replaced
// whole through a temporary one, so a crash mid-write leaves the old file or none, never half.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::cachefile {

struct Format {
  std::array<char, 8> magic;  // a file of another format or version is stale, not misread
  const char* kind;           // how the reasons name it: "navmesh cache"
};

// A cache file read whole (through ReadRegularFile, so a FIFO in its place cannot block a loader).
struct Contents {
  std::string bytes;
  std::size_t at = 0;
};

// Reads `file` and its header: the count it stores when the format and `key` match; else
// nothing, with the reason in `why` ("cannot be read", "was baked from another layout", ...).
std::optional<std::uint64_t> ReadHeader(Contents& in, const std::filesystem::path& file, const Format& format,
                                        std::uint64_t key, std::string& why);
// Reads the body into `to`: exactly `size` bytes, and nothing may follow them.
bool ReadBody(Contents& in, void* to, std::size_t size, std::string& why);

// Writes `body` under a header of `format`, `key` and `count`; the reason when it could not.
std::string Write(const std::filesystem::path& file, const Format& format, std::uint64_t key, std::uint64_t count,
                  const std::vector<char>& body);

}  // namespace engine::cachefile
