#pragma once
// An ad's media, fetched while the ad loads so that showing it starts at once: the chosen file is
// downloaded progressively into the cache folder (straight to disk, under a size cap, with time
// limits), kept under a name made from its address so the next ad with the same creative finds
// it there (the folder stays under a bound, the files used longest ago going first), then probed. A file that cannot be
// fetched falls back to the ad's next playable one.
//
// Runs on the VAST client's worker thread; never on the main thread.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ads/vast/VastAd.h"

namespace engine {

struct MediaFetchLimits {
  std::size_t maxBytes = std::size_t{32} << 20;  // far above a 15 s 720p creative
  long connectSeconds = 5;
  long totalSeconds = 30;
  // Slower than this for `lowSpeedSeconds` is too slow to be worth waiting for.
  long lowSpeedBytesPerSecond = 16L * 1024;
  long lowSpeedSeconds = 5;
  // The folder is kept under this by dropping the files used longest ago, before each fetch.
  std::size_t folderBytes = std::size_t{256} << 20;
};

class MediaCache final : public AdMediaPreparer {
 public:
  explicit MediaCache(std::filesystem::path folder, MediaFetchLimits limits = {});

  // vast_error::kNone with `ad.localMediaPath` set, or the error of the last file tried: 401 not
  // found or refused, 402 too slow or too large to arrive, 403 a type or codec this build cannot
  // play, 405 a file that is not what it says.
  // Gives up as soon as `stop` answers true.
  int Prepare(VastAd& ad, const std::function<bool()>& stop) override;

  // Where `url`'s file is kept, whether it is there yet or not.
  std::filesystem::path PathFor(const std::string& url) const;

 private:
  // `allowFile`: the ad came from local documents, so its media may be a local file too.
  int Fetch(const std::string& url, const std::filesystem::path& file, bool allowFile,
            const std::function<bool()>& stop) const;
  // Drops the files used longest ago until `incoming` more bytes fit under the folder's bound.
  void MakeRoom(std::size_t incoming) const;
  static int Check(const VastAd& ad, const VastMediaFile& media, const std::filesystem::path& file);

  std::filesystem::path folder_;
  MediaFetchLimits limits_;
};

}  // namespace engine
