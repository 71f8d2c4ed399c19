// An ad's media fetched into the cache folder from a real local server as the ad loads: what
// arrives whole and plays is kept (and found again without the server), and each way a file can
// fail gives the VAST error an ad server expects, trying the ad's next playable file first.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/ads/media/MediaCache.h"
#include "support/LocalHttpServer.h"
#include "support/OwnCreativeAds.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::FileBytes;
using testing_support::MediaFileOf;
using testing_support::TempFolder;

const std::filesystem::path kCreatives = HIDEAWAY_CREATIVE_DIR;

VastAd VideoAd(const std::string& url, const std::string& type = "video/mp4") {
  VastAd ad;
  ad.kind = VastCreativeKind::Linear;
  ad.media = MediaFileOf(url, type, 1280, 720);
  return ad;
}

class MediaCacheTest : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string video = FileBytes(kCreatives / "title-720p.mp4");
  LocalHttpServer server{[this](httplib::Server& s) {
    s.Get("/title.mp4", [this](const httplib::Request&, httplib::Response& r) { r.set_content(video, "video/mp4"); });
    s.Get("/banner.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(FileBytes(kCreatives / "banner-320x50.png"), "image/png");
    });
    s.Get("/not-a-video.mp4",
          [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>moved</html>", "video/mp4"); });
    // A trickle: a few bytes, then nothing for longer than the cache waits.
    s.Get("/slow.mp4", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("video/mp4", [](std::size_t offset, httplib::DataSink& sink) {
        if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        sink.write("....", 4);
        return offset < 16;
      });
    });
  }};
  MediaCache cache{folder.Path() / "ads",
                   {.maxBytes = std::size_t{4} << 20, .lowSpeedBytesPerSecond = 1024, .lowSpeedSeconds = 1}};
};

TEST_F(MediaCacheTest, KeepsAFetchedVideoAndFindsItAgainWithoutTheServer) {
  ASSERT_TRUE(server.ok());
  VastAd ad = VideoAd(server.Url("/title.mp4"));
  ASSERT_EQ(cache.Prepare(ad, {}), vast_error::kNone);
  EXPECT_EQ(std::filesystem::path(ad.localMediaPath).parent_path(), folder.Path() / "ads");
  EXPECT_EQ(FileBytes(ad.localMediaPath), video);
  EXPECT_EQ(ad.localMediaPath, cache.PathFor(ad.media.url).string());

  // The next ad with the same creative takes it from the cache, even with the server gone.
  MediaCache offline(folder.Path() / "ads");
  VastAd again = VideoAd(ad.media.url);
  EXPECT_EQ(offline.Prepare(again, {}), vast_error::kNone);
  EXPECT_EQ(again.localMediaPath, ad.localMediaPath);
  EXPECT_FALSE(std::filesystem::exists(ad.localMediaPath + ".part"));
}

TEST_F(MediaCacheTest, EachFailureGivesItsVastError) {
  ASSERT_TRUE(server.ok());
  struct Case {
    std::string path;
    int error;
  };
  const std::vector<Case> cases = {
      {"/missing.mp4", vast_error::kMediaNotFound},
      {"/not-a-video.mp4", vast_error::kMediaDisplay},
      {"/slow.mp4", vast_error::kMediaTimeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    VastAd ad = VideoAd(server.Url(c.path));
    EXPECT_EQ(cache.Prepare(ad, {}), c.error);
    EXPECT_TRUE(ad.localMediaPath.empty());
    EXPECT_FALSE(std::filesystem::exists(cache.PathFor(ad.media.url))) << "nothing unplayable is kept";
  }
  // Bigger than the cap: too much to arrive.
  MediaCache small(folder.Path() / "ads", {.maxBytes = 64 * 1024});
  VastAd big = VideoAd(server.Url("/title.mp4"));
  EXPECT_EQ(small.Prepare(big, {}), vast_error::kMediaTimeout);
}

TEST_F(MediaCacheTest, StaysUnderItsBoundDroppingTheFileUsedLongestAgo) {
  ASSERT_TRUE(server.ok());
  // Room for a download at the cap beside half a video: each new one pushes the older out.
  const MediaFetchLimits limits{.maxBytes = std::size_t{1} << 20,
                                .folderBytes = (std::size_t{1} << 20) + video.size() / 2};
  MediaCache bounded(folder.Path() / "bounded", limits);
  VastAd first = VideoAd(server.Url("/title.mp4?a"));
  ASSERT_EQ(bounded.Prepare(first, {}), vast_error::kNone);
  VastAd second = VideoAd(server.Url("/title.mp4?b"));
  ASSERT_EQ(bounded.Prepare(second, {}), vast_error::kNone);
  EXPECT_FALSE(std::filesystem::exists(first.localMediaPath));
  EXPECT_TRUE(std::filesystem::exists(second.localMediaPath));
}

TEST_F(MediaCacheTest, FallsBackToTheNextPlayableFile) {
  ASSERT_TRUE(server.ok());
  VastAd ad = VideoAd(server.Url("/missing.mp4"));
  ad.mediaAlternatives = {MediaFileOf(server.Url("/title.mp4"), "video/mp4", 640, 360)};
  ASSERT_EQ(cache.Prepare(ad, {}), vast_error::kNone);
  EXPECT_EQ(ad.media.url, server.Url("/title.mp4")) << "the file that plays becomes the ad's media";
}

TEST_F(MediaCacheTest, TakesStillsAndLocalFiles) {
  ASSERT_TRUE(server.ok());
  VastAd still;
  still.kind = VastCreativeKind::Static;
  still.media = MediaFileOf(server.Url("/banner.png"), "image/png", 320, 50);
  EXPECT_EQ(cache.Prepare(still, {}), vast_error::kNone);
  // The bundled test tags' creatives come as file:// addresses and play where they lie; an ad from
  // a server may never name a local file.
  VastAd local = VideoAd("file://" + (kCreatives / "title-360p.webm").string(), "video/webm");
  VastAd remote = local;
  local.local = true;
  ASSERT_EQ(cache.Prepare(local, {}), vast_error::kNone);
  EXPECT_EQ(local.localMediaPath, (kCreatives / "title-360p.webm").string()) << "not copied into the cache";
  EXPECT_EQ(cache.Prepare(remote, {}), vast_error::kMediaNotFound);
  EXPECT_TRUE(remote.localMediaPath.empty());
}

}  // namespace
}  // namespace engine
