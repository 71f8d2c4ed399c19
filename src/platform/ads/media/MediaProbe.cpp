/*
 * Fills a MediaInfo from the container's header and stream parameters, opening no decoder.
 */
#include "platform/ads/media/MediaProbe.h"

#include "platform/ads/media/FfmpegHandles.h"

namespace engine {

std::optional<MediaInfo> ProbeMedia(const std::filesystem::path& file, std::string& error) {
  ffmpeg::Input input = ffmpeg::OpenInput(file.string(), error);
  if (!input) return std::nullopt;
  MediaInfo info;
  info.container = input->iformat->name;
  info.playable = true;
  bool anyStream = false;
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    const AVCodecParameters& stream = *input->streams[i]->codecpar;
    const bool video = stream.codec_type == AVMEDIA_TYPE_VIDEO, audio = stream.codec_type == AVMEDIA_TYPE_AUDIO;
    if (!video && !audio) continue;
    // The first video and the first audio stream describe the file. Later ones are skipped, so a
    // second sound track without a decoder does not clear playable.
    if ((video && !info.videoCodec.empty()) || (audio && !info.audioCodec.empty())) continue;
    anyStream = true;
    (video ? info.videoCodec : info.audioCodec) = avcodec_get_name(stream.codec_id);
    if (video) {
      info.width = stream.width;
      info.height = stream.height;
    }
    if (!avcodec_find_decoder(stream.codec_id)) info.playable = false;
  }
  if (!anyStream) {
    error = file.string() + " holds no video or sound stream";
    return std::nullopt;
  }
  // Counted in microseconds: 15000000 gives 15 seconds. An unknown duration is negative and leaves
  // 0.
  if (input->duration > 0) info.durationSeconds = static_cast<double>(input->duration) / AV_TIME_BASE;
  return info;
}

}  // namespace engine
