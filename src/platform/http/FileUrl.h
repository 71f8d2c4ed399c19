#pragma once
// A file:// URL for a local path, so a bundled document can be fetched like a remote one, and back.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `text` with every byte outside the unreserved set (and outside `keep`) as %XX.
std::string PercentEncoded(std::string_view text, std::string_view keep = {});

// The absolute form of `path`, with every byte outside the unreserved set and '/' percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

// The local path a file:// URL names (decoded); nothing for any other URL.
std::optional<std::filesystem::path> FilePathOf(std::string_view url);

}  // namespace engine
