#pragma once
// What a media file is, read from its container with libavformat: the container, the streams'
// codecs and size, the duration. Nothing is decoded, so a headless run can check an ad's video as
// closely as a player would without paying for a decoder.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct MediaInfo {
  std::string container;   // libavformat's name for it: "mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm"
  std::string videoCodec;  // "h264", "vp8", ...; empty without a video stream
  std::string audioCodec;  // empty without a sound track
  int width = 0;
  int height = 0;
  double durationSeconds = 0;
  // This build has a decoder for every stream the file has.
  bool playable = false;
};

// Null, with the reason in `error`, when the file cannot be read as media.
std::optional<MediaInfo> ProbeMedia(const std::filesystem::path& file, std::string& error);

}  // namespace engine
