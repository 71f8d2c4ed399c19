#include "platform/ads/MediaAdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/media/StillImage.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/render/Renderer.h"
#include "platform/system/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// The overlay's canvas, in its own units.
constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;
// Pictures are decoded at most this large: the overlay never shows a video bigger on a 1080p window
// than its 720p creative anyway, and a smaller picture is cheaper to scale and upload.
constexpr int kMaxPictureWidth = 1280, kMaxPictureHeight = 720;
// The first picture has this long to arrive before the ad counts as unplayable.
constexpr double kFirstPictureSeconds = 5;
// What the audio device still holds when a sample has been pulled: its buffer, about 23 ms.
constexpr double kSoundOutputLatency = 1024.0 / SoundFeed::kSampleRate;

std::string Seconds(double s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s)))); }

}  // namespace

const BehaviourClass& MediaAdPanel::Class() const {
  static const auto cls = DefineBehaviour<MediaAdPanel>(
      "MediaAdPanel",
      {{"Close", &MediaAdPanel::Close}, {"Skip", &MediaAdPanel::Skip}, {"LearnMore", &MediaAdPanel::LearnMore}});
  return cls;
}

void MediaAdPanel::Start() {
  const bool still = ad->kind == VastCreativeKind::Static;
  const double length = ad->durationSeconds > 0 || !still ? ad->durationSeconds : stillSeconds;
  timeline_ = std::make_unique<AdTimeline>(length, *events);
  const Renderer* renderer = engine().renderer();
  if (renderer && renderer->drawsFrames()) OpenCreative();
  // A headless run has the media fetched and probed; the ad is "on screen" from its first frame.
  if (!ended_ && !decoder_) timeline_->Begin();
  ShowState();
}

void MediaAdPanel::OpenCreative() {
  std::string error;
  sprite_ = std::make_shared<Sprite>();
  sprite_->name = "ad-creative";
  if (ad->kind == VastCreativeKind::Static) {
    sprite_->picture = LoadStillImage(ad->localMediaPath, error);
    if (!sprite_->picture) {
      engine().log.Warning("The ad's picture cannot be shown: " + error);
      return Fail(vast_error::kMediaDisplay);
    }
    FitMedia(sprite_->picture->width, sprite_->picture->height);
  } else {
    // Without a backend to play it, the sound is not decoded at all: it would hold the pictures back.
    decoder_ = VideoDecoder::Open(
        ad->localMediaPath,
        {.maxWidth = kMaxPictureWidth, .maxHeight = kMaxPictureHeight, .sound = engine().audio().playsFeeds()}, error);
    if (!decoder_) {
      engine().log.Warning("The ad's video cannot be played: " + error);
      return Fail(vast_error::kMediaDisplay);
    }
    frames_ = std::make_shared<MovingPicture>();
    sprite_->moving = frames_;
    if (const auto sound = decoder_->sound()) {
      sound->SetPaused(true);  // until the first picture is up
      soundPlaying_ = engine().audio().PlayFeed(sound);
    }
  }
  if (media) {
    media->sprite = sprite_.get();
    // A video's stays black until its first picture is in.
    if (!decoder_) media->color = colors::white;
  }
}

void MediaAdPanel::Update() {
  if (ended_) return;
  if (!timeline_->begun()) {
    // A video is on screen with its first picture, not before.
    if (std::optional<VideoPicture> first = decoder_->TakePictureDue(0)) {
      FitMedia(first->picture.width, first->picture.height);
      frames_->Show(std::move(first->picture));
      if (media) media->color = colors::white;
      // The picture covers what the panel's black would: one full-window layer less to draw.
      if (Image* backdrop = gameObject().GetComponent<Image>()) backdrop->enabled = false;
      if (decoder_->sound()) decoder_->sound()->SetPaused(timeline_->paused());
      timeline_->Begin();
    } else if ((waitedForFirstPicture_ += engine().time().realDeltaTime) > kFirstPictureSeconds ||
               !decoder_->failure().empty()) {
      return Fail(vast_error::kMediaDisplay);
    }
    ShowState();
    return;
  }
  if (!timeline_->paused()) {
    clock_ = NextClock();
    ShowPicture();
    if (decoder_ && !decoder_->failure().empty()) {
      engine().log.Warning("The ad's video broke off: " + decoder_->failure());
      return Fail(vast_error::kMediaDisplay);
    }
    // A file shorter than the duration its ad gives still ends the ad when it ends.
    if (decoder_ && decoder_->ended() && (!decoder_->sound() || decoder_->sound()->ended()))
      clock_ = std::max(clock_, timeline_->duration());
    timeline_->Advance(clock_);
    if (timeline_->complete() && !watchedReported_) {
      watchedReported_ = true;
      if (watched) watched();
    }
  }
  ShowState();
}

double MediaAdPanel::NextClock() {
  const auto sound = decoder_ ? decoder_->sound() : nullptr;
  // While the sound plays, the picture keeps to what the listener hears.
  if (soundPlaying_ && sound && !sound->ended()) return std::max(clock_, sound->playedSeconds() - kSoundOutputLatency);
  return clock_ + engine().time().realDeltaTime;
}

void MediaAdPanel::ShowPicture() {
  if (!decoder_) return;
  if (std::optional<VideoPicture> due = decoder_->TakePictureDue(clock_)) frames_->Show(std::move(due->picture));
}

void MediaAdPanel::FitMedia(int width, int height) {
  if (!mediaRect || width <= 0 || height <= 0) return;
  const float scale = std::min(kCanvasWidth / static_cast<float>(width), kCanvasHeight / static_cast<float>(height));
  mediaRect->stretch = false;
  mediaRect->size = {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}

void MediaAdPanel::ShowState() {
  const bool complete = timeline_ && timeline_->complete();
  if (countdown) {
    const double left = timeline_ ? timeline_->remaining() : 0;
    if (complete || ended_) countdown->text = "";
    else countdown->text = Format(rewarded ? N_("Reward in %s") : N_("Ad \u00b7 %s"), {Seconds(left)});
  }
  if (closeButton) closeButton->SetActive(mayClose());
  if (skipButton) {
    const bool offered = ad->skippable() && !complete && timeline_ && timeline_->begun();
    skipButton->SetActive(offered);
    if (offered) {
      const bool ready = maySkip();
      skipButton->GetComponent<Button>()->interactable = ready;
      if (skipLabel)
        skipLabel->text =
            ready ? N_("Skip ad") : Format("Skip in %s", {Seconds(*ad->skipOffsetSeconds - timeline_->playhead())});
    }
  }
  if (soundLabel) soundLabel->text = muted_ ? N_("Sound off") : N_("Sound on");
}

bool MediaAdPanel::mayClose() const { return !ended_ && timeline_ && timeline_->complete(); }

bool MediaAdPanel::maySkip() const {
  return !ended_ && timeline_ && timeline_->begun() && !timeline_->complete() && ad->SkippableAt(timeline_->playhead());
}

void MediaAdPanel::Skip() {
  if (maySkip()) End(AdEvent::Skip);
}

void MediaAdPanel::Close() {
  if (mayClose()) End(AdEvent::Close);
}

void MediaAdPanel::LearnMore() {
  if (ended_ || !timeline_->begun()) return;
  events->Fire(AdEvent::Click);
  if (!ad->clickThrough.empty()) engine().services().urls.Open(ad->clickThrough);
}

void MediaAdPanel::ToggleSound() {
  muted_ = !muted_;
  if (decoder_ && decoder_->sound()) decoder_->sound()->SetMuted(muted_);
  timeline_->SetMuted(muted_);
  ShowState();
}

void MediaAdPanel::OnApplicationPause(bool paused) {
  if (ended_ || !timeline_) return;
  timeline_->SetPaused(paused);
  if (decoder_ && decoder_->sound()) decoder_->sound()->SetPaused(paused || !timeline_->begun());
}

void MediaAdPanel::Fail(int vastErrorCode) {
  if (ended_) return;
  ended_ = leaving_ = true;
  events->Error(vastErrorCode);
  engine().Destroy(gameObject());
}

void MediaAdPanel::End(AdEvent how) {
  ended_ = leaving_ = true;
  events->Fire(how);
  engine().Destroy(gameObject());
}

void MediaAdPanel::OnDestroy() {
  if (soundPlaying_) engine().audio().StopFeed();
  soundPlaying_ = false;
  decoder_.reset();
  ended_ = true;
  events->Ended();
  // Only a viewer's (or the media's) end is reported back: at the application's exit nobody is
  // left to tell.
  if (leaving_ && closed) closed();
}

}  // namespace engine
