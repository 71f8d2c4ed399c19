#pragma once
// A clip's samples read from its Ogg Vorbis file: 16-bit, interleaved.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ClipSamples {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved frames
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// The file of a clip named `name` in `folder`.
std::filesystem::path ClipPath(const std::filesystem::path& folder, const std::string& name);
// None, with `error` set (naming the file), when the file is missing, is not an Ogg Vorbis stream,
// was cut short (its last page missing or part of it) or is damaged (a page failing its checksum).
std::optional<ClipSamples> ReadClipFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
