/*
 * Decides where ads come from and carries the facades' notifications. A profile, found at the
 * start or set later, makes loads simulated and withholds the VAST client; otherwise ad tags are
 * loaded and the client is made on demand. One mutex guards the profile, tags, request counts and
 * listeners, while log lines and listener calls are made after it is released. Delayed work goes
 * to the worker threads, and work for the game goes through the engine's main-thread queue.
 */
#include "platform/ads/AdSimulator.h"

#include "platform/ads/media/MediaCache.h"
#include "platform/ads/vast/AdCacheFolder.h"
#include "platform/ads/vast/VastClient.h"
#include "platform/core/Engine.h"
#include "platform/system/DataFolder.h"

namespace engine {

namespace {
constexpr std::uint64_t kDrawStream = 0x6164735f66696c6cULL;  // keeps ad draws off the game's sequence

std::uint64_t Mix(std::uint64_t x) {  // splitmix64's finaliser
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::uint64_t HashId(const std::string& adId) {  // FNV-1a: the same on every build and run
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
  // change the hash between platforms.
  for (const char c : adId) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return hash;
}
}  // namespace

AdSimulator::AdSimulator(Engine& engine, const std::filesystem::path& dataDir, std::uint64_t seed,
                         AdServingConfig serving)
    : engine_(engine),
      overlay_(engine),
      profile_(AdProfile::Load(dataDir, engine.log)),
      seed_(Mix(seed ^ kDrawStream)),
      dataDir_(dataDir),
      cacheDir_(serving.cacheDir) {
  // Set here because the thread count may only change before the first notification.
  workers_.SetThreadCount(profile_.threads());
  workers_.SetLockstep(profile_.lockstep());
  std::error_code ignored;
  // The file's presence alone decides: one that cannot be parsed still turns the ad servers off,
  // with the default profile in use.
  simulated_ = std::filesystem::exists(dataDir / AdProfile::kFileName, ignored);
  if (simulated_) return;
  tags_ = AdTags::Load(serving.gameData.empty() ? GameDataFolder() : serving.gameData, dataDir, serving.adTag,
                       tagWarnings_);
}

// The ad servers' answers reach the facades, which reach this simulator's threads: they go first.
AdSimulator::~AdSimulator() { vast_.reset(); }

VastClient* AdSimulator::vast() {
  std::lock_guard lock(mutex_);
  if (simulated_) return nullptr;
  if (!vast_) {
    VastClientConfig config;
    config.cacheFolder = AdCacheFolder(cacheDir_, dataDir_);
    config.userAgent = "hideaway";
    vast_ = std::make_unique<VastClient>(config);
    vast_->SetMediaPreparer(std::make_unique<MediaCache>(config.cacheFolder / "media"));
    // Passes on a choice made before the client existed; later changes reach it through
    // SetPersonalisedAds.
    vast_->SetPersonalised(personalised_);
  }
  // The simulator keeps ownership. SetProfile makes later calls return null but does not destroy
  // the client, so a pointer handed out earlier lasts until the destructor.
  return vast_.get();
}

std::string AdSimulator::TagFor(const std::string& adId, std::string_view format) const {
  std::lock_guard lock(mutex_);
  return tags_.TagFor(adId, format);
}

double AdSimulator::BannerRefreshSeconds() const {
  std::lock_guard lock(mutex_);
  return tags_.bannerRefreshSeconds();
}

void AdSimulator::SetPersonalisedAds(bool personalised) {
  std::lock_guard lock(mutex_);
  personalised_ = personalised;
  if (vast_) vast_->SetPersonalised(personalised);
}

bool AdSimulator::personalisedAds() const {
  std::lock_guard lock(mutex_);
  return personalised_;
}

void AdSimulator::DeliverReports() {
  std::vector<std::string> warnings;
  VastClient* client = nullptr;
  {
    // The lock covers only taking the warnings and the pointer, so code run by the delivery below
    // may call back into this class. The exchange empties the list, so a warning is logged once.
    std::lock_guard lock(mutex_);
    warnings = std::exchange(tagWarnings_, {});
    client = vast_.get();
  }
  for (const std::string& w : warnings) engine_.log.Warning(w);
  if (client) client->DeliverReports(engine_.trace, engine_.log);
}

bool AdSimulator::IsSampleTestId(const std::string& adId) { return adId.starts_with("ca-app-pub-3940256099942544/"); }

FillPlan AdSimulator::Plan(const std::string& adId, bool alwaysFills) {
  std::lock_guard lock(mutex_);
  // A reference into the profile, valid only while the lock is held, because SetProfile replaces
  // the whole object.
  const AdIdProfile& p = profile_.For(adId);
  // Counted before the early return, so requests that are sure to fill show up in Requests too;
  // the first one is number 1.
  const int request = ++requests_[adId];
  if (alwaysFills || IsSampleTestId(adId)) return {true, p.latency};
  // The n-th request of an id draws from its own stream, so however the threads interleave the
  // requests of different ids, each one fills or not exactly as in any other run of the seed.
  std::mt19937_64 stream(Mix(seed_ ^ Mix(HashId(adId) + static_cast<std::uint64_t>(request))));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // The draw lies in [0, 1) and the comparison is strict, so a fill of 1 always fills and 0 never
  // does; at 0.5 a draw of 0.49 fills and 0.5 does not.
  return {unit(stream) < p.fill, p.latency};
}

double AdSimulator::RefreshSeconds(const std::string& adId) const {
  std::lock_guard lock(mutex_);
  return profile_.For(adId).refresh;
}

std::uint64_t AdSimulator::Delivered() const { return workers_.Delivered(); }

int AdSimulator::Requests(const std::string& adId) const {
  std::lock_guard lock(mutex_);
  const auto found = requests_.find(adId);
  return found == requests_.end() ? 0 : found->second;
}

void AdSimulator::SetProfile(AdProfile profile) {
  std::lock_guard lock(mutex_);
  simulated_ = true;
  profile_ = std::move(profile);
  // The lockstep setting takes effect at once; the new profile's thread count is not applied.
  workers_.SetLockstep(profile_.lockstep());
}

void AdSimulator::OnMainThread(std::function<void()> work) { engine_.mainThread.Post(std::move(work)); }

void AdSimulator::SubscribeAppState(std::function<void(bool foreground)> listener) {
  std::lock_guard lock(mutex_);
  appStateListeners_.push_back(std::move(listener));
  if (listeningToPause_) return;
  // Set under the lock, so however many subscribers there are, the engine gets a single pause
  // listener that serves them all.
  listeningToPause_ = true;
  engine_.AddPauseListener([this](bool paused) {
    // The state is captured when the change happens, not when the work runs, so a quick pause and
    // resume are reported as two separate changes.
    Deliver(kNotifySeconds, [this, foreground = !paused] {
      std::vector<std::function<void(bool)>> listeners;
      {
        std::lock_guard inner(mutex_);
        // Copied so the listeners run without the lock and may subscribe others themselves. The
        // list is read on delivery, so one added during the short delay hears of this change too.
        listeners = appStateListeners_;
      }
      for (const auto& l : listeners) l(foreground);
    });
  });
}

}  // namespace engine
