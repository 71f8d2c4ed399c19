#pragma once
// A file:// URL for a local path, so a bundled document can be fetched like a remote one.

#include <filesystem>
#include <string>

namespace engine {

// The absolute form of `path`, with every byte outside the unreserved set and '/' percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace engine
