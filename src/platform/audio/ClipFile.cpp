#include "platform/audio/ClipFile.h"

#include <vorbis/vorbisfile.h>

namespace engine {

std::filesystem::path ClipPath(const std::filesystem::path& folder, const std::string& name) {
  return folder / (name + ".ogg");
}

std::optional<ClipSamples> ReadClipFile(const std::filesystem::path& file, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) {
    error = "'" + file.string() + "' is missing or not an Ogg Vorbis file";
    return std::nullopt;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  ClipSamples clip;
  clip.sampleRate = info ? static_cast<int>(info->rate) : 0;
  clip.channels = info ? info->channels : 0;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0 && clip.channels > 0)
    clip.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(clip.channels));
  std::int16_t buffer[8192];
  int section = 0;
  for (;;) {
    const long got = ov_read(&vf, reinterpret_cast<char*>(buffer), sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      error = "'" + file.string() + "' is damaged";
      ov_clear(&vf);
      return std::nullopt;
    }
    clip.samples.insert(clip.samples.end(), buffer, buffer + got / 2);
  }
  ov_clear(&vf);
  if (clip.channels <= 0 || clip.samples.empty()) {
    error = "'" + file.string() + "' holds no sound";
    return std::nullopt;
  }
  return clip;
}

}  // namespace engine
