// Generates the game's own ad creatives into the build tree: generate_creatives OUT_DIR.
// A title-card video (H.264/AAC in MP4 at 720p, and smaller WebMs, VP8/Vorbis at 360p and
// VP9/Vorbis at 480p, as the other playable types) and the stills of every size an ad slot asks for. The bundled test
// ad tags point at these files; nothing here is drawn by hand or fetched.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Soundtrack.h"
#include "TitleCard.h"
#include "VideoFile.h"

namespace {

constexpr double kSeconds = 10;
constexpr int kFramesPerSecond = 30;

bool Video(engine::TextRaster& text, const std::filesystem::path& file, creatives::VideoShape shape,
           const std::vector<float>& sound) {
  shape.framesPerSecond = kFramesPerSecond;
  shape.frames = static_cast<int>(kSeconds * kFramesPerSecond);
  const creatives::TitleCard card(text, shape.width, shape.height, kSeconds);
  const std::string error = creatives::WriteVideo(
      file, shape, [&](int frame) { return card.Frame(static_cast<double>(frame) / kFramesPerSecond); }, sound);
  if (!error.empty()) std::fprintf(stderr, "generate_creatives: %s: %s\n", file.c_str(), error.c_str());
  return error.empty();
}

bool Still(const std::filesystem::path& file, const engine::Picture& picture) {
  const std::string error = engine::SavePng(picture, file);
  if (!error.empty()) std::fprintf(stderr, "generate_creatives: %s: %s\n", file.c_str(), error.c_str());
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_creatives OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  engine::TextRaster text;
  const std::vector<float> sound = creatives::Soundtrack(48000, kSeconds);
  const bool ok =
      Video(text, dir / "title-720p.mp4", {.videoCodec = "libx264", .audioCodec = "aac", .width = 1280, .height = 720},
            sound) &&
      Video(text, dir / "title-360p.webm",
            {.videoCodec = "libvpx", .audioCodec = "libvorbis", .width = 640, .height = 360, .bitrateKbps = 800},
            sound) &&
      Video(text, dir / "title-480p-vp9.webm",
            {.videoCodec = "libvpx-vp9", .audioCodec = "libvorbis", .width = 854, .height = 480, .bitrateKbps = 500},
            sound) &&
      Still(dir / "still-1280x720.png", creatives::TitleCard(text, 1280, 720, kSeconds).Still()) &&
      Still(dir / "banner-320x50.png", creatives::BannerStill(text, 320, 50)) &&
      Still(dir / "bigbanner-300x250.png", creatives::BannerStill(text, 300, 250));
  if (!ok) return 1;
  std::ofstream(dir / "generated.stamp") << "title card " << kSeconds << " s at " << kFramesPerSecond << " fps\n";
  return 0;
}
