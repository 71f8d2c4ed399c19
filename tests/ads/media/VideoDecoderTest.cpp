// The media side against the game's own generated creatives: probing reads the container and
// duration without decoding, the decoder gives pictures that advance with the clock and a sound
// track the audio thread can pull.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ads/media/MediaProbe.h"
#include "platform/ads/media/VideoDecoder.h"

namespace engine {
namespace {

const std::filesystem::path kCreatives = HIDEAWAY_CREATIVE_DIR;

// The picture due at `seconds`, taken as a player would take them with its clock standing there
// (waiting, bounded, for the worker to get that far). The sound is pulled along as a device would.
std::optional<VideoPicture> PictureAt(VideoDecoder& decoder, double seconds) {
  std::optional<VideoPicture> last;
  std::vector<std::int16_t> drain(1024 * SoundFeed::kChannels);
  for (int i = 0; i < 5000; ++i) {
    if (auto picture = decoder.TakePictureDue(seconds)) last = std::move(picture);
    if (last && last->seconds > seconds - 0.05) return last;
    if (decoder.sound()) decoder.sound()->Pull(drain.data(), 1024);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return last;
}

// Share of texels that differ by more than a little between two pictures of one size.
double ChangedShare(const Picture& a, const Picture& b) {
  std::size_t changed = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) > 24) ++changed;
  return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}

TEST(MediaProbeTest, ReadsContainerCodecsSizeAndDurationOfEachCreative) {
  struct Case {
    const char* file;
    const char* container;
    const char* video;
    const char* audio;
    int width;
  };
  for (const Case& c : {Case{"title-720p.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", "aac", 1280},
                        Case{"title-360p.webm", "matroska,webm", "vp8", "vorbis", 640},
                        Case{"title-480p-vp9.webm", "matroska,webm", "vp9", "vorbis", 854}}) {
    SCOPED_TRACE(c.file);
    std::string error;
    const std::optional<MediaInfo> info = ProbeMedia(kCreatives / c.file, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->container, c.container);
    EXPECT_EQ(info->videoCodec, c.video);
    EXPECT_EQ(info->audioCodec, c.audio);
    EXPECT_EQ(info->width, c.width);
    EXPECT_NEAR(info->durationSeconds, 10.0, 0.1);
    EXPECT_TRUE(info->playable);
  }
}

TEST(MediaProbeTest, RefusesWhatIsNotMedia) {
  std::string error;
  EXPECT_FALSE(ProbeMedia(kCreatives / "generated.stamp", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(ProbeMedia(kCreatives / "missing.mp4", error));
  EXPECT_NE(error.find("missing.mp4"), std::string::npos);
}

TEST(VideoDecoderTest, PicturesAdvanceWithTheClock) {
  struct Case {
    const char* file;
    int height;  // scaled to 640 wide, kept even
  };
  for (const Case& c : {Case{"title-720p.mp4", 360}, Case{"title-480p-vp9.webm", 358}}) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto decoder = VideoDecoder::Open(kCreatives / c.file, {.maxWidth = 640, .maxHeight = 640}, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->width(), 640);
    EXPECT_EQ(decoder->height(), c.height);

    // The first picture is at the file's start (WebM's a few milliseconds after its sound's).
    const std::optional<VideoPicture> first = PictureAt(*decoder, 0.01);
    ASSERT_TRUE(first) << decoder->failure();
    EXPECT_NEAR(first->seconds, 0, 0.01);
    EXPECT_EQ(first->picture.width, 640);
    // Nothing newer is due until the clock moves on.
    EXPECT_FALSE(decoder->TakePictureDue(0.01));
    const std::optional<VideoPicture> later = PictureAt(*decoder, 3.0);
    ASSERT_TRUE(later);
    EXPECT_NEAR(later->seconds, 3.0, 0.04);
    // Three seconds in, the title has come in and the moon has risen.
    EXPECT_GT(ChangedShare(first->picture, later->picture), 0.02);
  }
}

TEST(VideoDecoderTest, TheSoundTrackPlaysAndAPausedOneHoldsItsClock) {
  std::string error;
  auto decoder = VideoDecoder::Open(kCreatives / "title-720p.mp4", {}, error);
  ASSERT_TRUE(decoder) << error;
  ASSERT_TRUE(decoder->sound());
  decoder->sound()->SetPaused(true);
  std::int16_t few[256 * SoundFeed::kChannels];
  EXPECT_EQ(decoder->sound()->Pull(few, 256), 0u);
  EXPECT_EQ(decoder->sound()->playedSeconds(), 0);
  decoder->sound()->SetPaused(false);
  // Past the first chime (0.4 s), pulled in the device's blocks.
  constexpr std::size_t kWanted = SoundFeed::kSampleRate * 6 / 10, kBlock = 1024;
  std::vector<std::int16_t> samples(kWanted * SoundFeed::kChannels);
  std::size_t got = 0;
  for (int i = 0; i < 5000 && got < kWanted; ++i) {
    const std::size_t n =
        decoder->sound()->Pull(samples.data() + got * SoundFeed::kChannels, std::min(kBlock, kWanted - got));
    got += n;
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(got, kWanted);
  EXPECT_NEAR(decoder->sound()->playedSeconds(), 0.6, 1e-9);
  int loudest = 0;
  for (const std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 4000);  // the chime rings, not silence
}

TEST(VideoDecoderTest, WithoutItsSoundAVideoRunsToItsEnd) {
  std::string error;
  auto decoder = VideoDecoder::Open(kCreatives / "title-360p.webm", {.sound = false}, error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_FALSE(decoder->sound());
  int pictures = 0;
  for (int i = 0; i < 20000 && !decoder->ended(); ++i) {
    if (decoder->TakePictureDue(1e9)) ++pictures;
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(decoder->ended());
  EXPECT_TRUE(decoder->failure().empty());
  EXPECT_GT(pictures, 10);
}

}  // namespace
}  // namespace engine
