#pragma once
// Encodes pictures and a sound track into a video file with libavformat/libavcodec: H.264 and AAC
// in MP4, or VP8 or VP9 and Vorbis in WebM, whichever the file's name and the codec names ask for.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Picture.h"

namespace creatives {

struct VideoShape {
  std::string videoCodec;  // an FFmpeg encoder name: "libx264", "libvpx", "libvpx-vp9"
  std::string audioCodec;  // "aac", "libvorbis"
  int width = 1280;
  int height = 720;
  int framesPerSecond = 30;
  int frames = 300;
  int bitrateKbps = 0;  // 0: the encoder's quality setting decides
  int sampleRate = 48000;
};

// `paint(i)` gives frame i; `sound` is interleaved stereo at the file's sample rate. Returns the reason
// it failed, or empty.
std::string WriteVideo(const std::filesystem::path& file, const VideoShape& shape,
                       const std::function<engine::Picture(int frame)>& paint, const std::vector<float>& sound);

}  // namespace creatives
