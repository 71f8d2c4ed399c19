#pragma once
// A real ad on the full-screen overlay: the creative (a video decoded as it plays, or a still),
// its countdown, a Skip button once the ad allows it, "Learn more", a sound toggle and the close
// button once the ad may be closed. It drives the ad's timeline, so every tracker fires at its
// moment: on the video's sound clock when there is sound to keep to, else on the game's unscaled
// frame clock, which is all a headless run has (it decodes nothing, and repeats exactly).
//
// A rewarded ad is watched (and pays) only when the timeline completes; skipped or closed early,
// it pays nothing. Esc (the Skip and close buttons' shortcut) skips when Skip can be pressed and
// closes once closing is.

#include <functional>
#include <memory>

#include "platform/ads/media/AdTimeline.h"
#include "platform/ads/media/VideoDecoder.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/MovingPicture.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image;
class Text;
class RectTransform;

class MediaAdPanel : public Behaviour {
 public:
  // Set by the overlay before the panel starts.
  std::shared_ptr<const VastAd> ad;
  std::shared_ptr<AdEventSink> events;
  bool rewarded = false;
  double stillSeconds = 0;  // how long a still without a duration of its own stays before it may close
  Ref<Image> media;
  Ref<RectTransform> mediaRect;
  Ref<Text> countdown;
  Ref<GameObject> skipButton;
  Ref<Text> skipLabel;
  Ref<GameObject> closeButton;
  Ref<Text> soundLabel;
  std::function<void()> watched;  // once, when the ad has played to its end
  std::function<void()> closed;   // once, when the panel goes, whichever way

  void Skip();
  void Close();
  void LearnMore();
  void ToggleSound();
  bool mayClose() const;
  bool maySkip() const;
  const AdTimeline* timeline() const { return timeline_.get(); }

  const BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OpenCreative();
  void Fail(int vastErrorCode);
  double NextClock();
  void ShowPicture();
  void FitMedia(int width, int height);
  void ShowState();
  void End(AdEvent how);

  std::unique_ptr<AdTimeline> timeline_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<MovingPicture> frames_;
  std::shared_ptr<Sprite> sprite_;
  bool soundPlaying_ = false;
  bool muted_ = false;
  double clock_ = 0;
  double waitedForFirstPicture_ = 0;
  bool watchedReported_ = false;
  bool ended_ = false;
  bool leaving_ = false;  // skipped, closed or failed: the panel is on its way out
};

}  // namespace engine
