#include "platform/audio/ClipFile.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Why the Ogg pages of `file` do not make one whole stream, or empty when they do. The decoder
// takes a stream cut short for a shorter one and plays what is there without a word; a copy or
// download that stopped early must be said, and a page that fails its checksum too.
std::string PagesFault(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  if (buffer) {
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  }
  bool damaged = !buffer, ended = false;
  ogg_page page;
  for (int got; (got = ogg_sync_pageout(&sync, &page)) != 0;) {
    if (got < 0) {
      damaged = true;  // bytes that are no page, or a page whose checksum fails
      continue;
    }
    ended = ogg_page_eos(&page) != 0;
  }
  const bool partPageLeft = sync.fill > sync.returned;
  ogg_sync_clear(&sync);
  if (damaged) return "is damaged";
  if (!ended || partPageLeft) return "is cut short";
  return {};
}

}  // namespace

std::filesystem::path ClipPath(const std::filesystem::path& folder, const std::string& name) {
  return folder / (name + ".ogg");
}

std::optional<ClipSamples> ReadClipFile(const std::filesystem::path& file, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) {
    error = "'" + file.string() + "' is missing or not an Ogg Vorbis file";
    return std::nullopt;
  }
  if (const std::string fault = PagesFault(file); !fault.empty()) {
    error = "'" + file.string() + "' " + fault;
    ov_clear(&vf);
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
