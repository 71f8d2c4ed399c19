/*
 * Runs a banner's cycle of load, display, report and timed reload. Load picks the ad server or a
 * simulated fill; either way the change to the view is queued for the main thread, while the load
 * handlers are called on the thread that brought the answer. The callbacks share State rather than
 * the BannerView itself, so a load still under way stays valid after the BannerView is gone. The
 * mutex guards the handler lists; the view, the ad on show and its trackers are kept to the main
 * thread instead of being locked.
 */
#include "platform/ads/unit/BannerView.h"

#include "platform/ads/vast/VastClient.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"

namespace engine {

BannerView::BannerView(AdSimulator& sim, std::string adUnitId, AdSize size, AdPosition position)
    : state_(std::make_shared<State>(sim, std::move(adUnitId))), position_(position) {
  state_->size = size;
  state_->view = Ref<GameObject>(
      sim.overlay().AddBannerView({static_cast<float>(size.width), static_cast<float>(size.height)}, position));
}

void BannerView::OnBannerAdLoaded(std::function<void()> handler) {
  std::lock_guard lock(state_->mutex);
  state_->loaded.push_back(std::move(handler));
}

void BannerView::OnBannerAdLoadFailed(std::function<void(const AdError&)> handler) {
  std::lock_guard lock(state_->mutex);
  state_->failed.push_back(std::move(handler));
}

void BannerView::LoadAd(const AdRequest&) { Load(state_); }

// Copies the list under the lock and calls the handlers after releasing it, so a handler may
// subscribe another without deadlock; the newcomer hears from the next notification on. The calls
// happen on the caller's thread, before Notify returns.
template <class... Args>
void BannerView::Notify(const std::shared_ptr<State>& state, std::vector<std::function<void(Args...)>> State::*list,
                        Args... args) {
  std::vector<std::function<void(Args...)>> handlers;
  {
    std::lock_guard lock(state->mutex);
    handlers = (*state).*list;
  }
  for (const auto& h : handlers) h(args...);
}

void BannerView::LoadFromServer(const std::shared_ptr<State>& state, VastClient& vast) {
  // The unit id's ending picks the format: "lobby_bigbanner" asks for the "bigbanner" tag,
  // "lobby_banner" for the "banner" one.
  const bool big = state->adUnitId.ends_with("bigbanner");
  const std::string tag = state->sim.TagFor(state->adUnitId, big ? "bigbanner" : "banner");
  const double refresh = state->sim.BannerRefreshSeconds();
  // Runs after a fill and after a failed load alike, so one empty answer does not end the
  // refreshing; a cadence of 0 does.
  const auto again = [state, refresh] {
    if (refresh > 0) state->sim.Deliver(refresh, [state] { Load(state); });
  };
  if (tag.empty()) {
    // Delivered later rather than called here, so LoadAd returns before its handlers hear of the
    // failure. No reload is scheduled on this path.
    state->sim.Deliver(AdSimulator::kNotifySeconds, [state] {
      Notify<const AdError&>(state, &State::failed,
                             AdError{vast_error::kNoAdAfterWrapper, "No ad tag serves this unit."});
    });
    return;
  }
  vast.Load({tag, big ? "bigbanner" : "banner", state->adUnitId, true, state->size.width, state->size.height},
            [state, again](const VastResult& result) {
              // The media side has checked the still reads as a picture; the view shows it on the main thread.
              state->sim.OnMainThread([state, ad = result.ad] { ShowFill(state, ad); });
              if (result.ad) Notify(state, &State::loaded);
              else Notify<const AdError&>(state, &State::failed, AdError{result.error, result.reason});
              again();
            });
}

// A null ad, or a still the overlay cannot show, hides the content and clears the ad and its
// trackers, so a failed reload also takes the previous still away. If the view no longer exists,
// nothing is touched.
void BannerView::ShowFill(const std::shared_ptr<State>& state, std::shared_ptr<const VastAd> ad) {
  GameObject* view = state->view.Get();
  if (!view) return;
  GameObject* content = view->transform().childCount() ? &view->transform().GetChild(0).gameObject() : nullptr;
  std::string unreadable;
  const bool shown = ad && state->sim.overlay().ShowBannerImage(*view, ad->localMediaPath, unreadable);
  if (content) content->SetActive(shown);
  state->ad = shown ? ad : nullptr;
  // Dropped before the new trackers are made, so a click or a view can't be counted against the
  // previous fill.
  state->events = nullptr;
  if (Button* button = content ? content->GetComponent<Button>() : nullptr) {
    button->interactable = shown;
    // The button outlives each fill; without clearing, every reload would add a listener and one
    // click would be counted several times.
    button->onClick.clear();
    if (shown)
      button->AddListener([weak = std::weak_ptr<State>(state)] {
        if (const auto alive = weak.lock()) Click(alive);
      });
  }
  if (!shown) return;
  if (VastClient* vast = state->sim.vast()) state->events = vast->Track(ad, {});
  // A fill that arrives while the view is hidden is not counted here; Show counts it once the view
  // is active.
  if (view->activeSelf()) CountView(state);
}

// The player clicked the still on show: its click trackers go out through the tracking queue and
// its click-through opens in the browser (the still's own address first, else the ad's).
void BannerView::Click(const std::shared_ptr<State>& state) {
  const std::shared_ptr<const VastAd> ad = state->ad;
  if (!ad || !state->events) return;
  state->events->Fire(AdEvent::Click);
  // This reference points into the ad, which the local `ad` pointer keeps alive while the address
  // is used.
  const std::string& url =
      ad->companion && !ad->companion->clickThrough.empty() ? ad->companion->clickThrough : ad->clickThrough;
  if (!url.empty()) state->sim.engine().services().urls.Open(url);
}

// The still is on screen: its impression (once per fill, however often the view is shown).
void BannerView::CountView(const std::shared_ptr<State>& state) {
  if (!state->events) return;
  state->events->Fire(AdEvent::Impression);
  state->events->Fire(AdEvent::CreativeView);
}

void BannerView::Load(const std::shared_ptr<State>& state) {
  if (VastClient* vast = state->sim.vast()) return LoadFromServer(state, *vast);
  const FillPlan plan = state->sim.Plan(state->adUnitId);
  state->sim.Deliver(plan.latency, [state, fills = plan.fills] {
    // What the view shows changes on the main thread; the game hears of it from here.
    state->sim.OnMainThread([state, fills] {
      if (GameObject* view = state->view.Get())
        if (GameObject* content =
                view->transform().childCount() ? &view->transform().GetChild(0).gameObject() : nullptr)
          content->SetActive(fills);
    });
    if (fills) Notify(state, &State::loaded);
    else Notify<const AdError&>(state, &State::failed, NoFill());
    // The cadence is read again after each answer, so a value that drops to 0 ends the cycle at
    // the next load.
    if (const double refresh = state->sim.RefreshSeconds(state->adUnitId); refresh > 0)
      state->sim.Deliver(refresh, [state] { Load(state); });
  });
}

void BannerView::Show() {
  GameObject* v = state_->view.Get();
  if (!v) return;
  v->SetActive(true);
  // Does nothing when no server fill is on show, since there are no trackers then.
  CountView(state_);
}

void BannerView::Hide() {
  if (GameObject* v = state_->view.Get()) v->SetActive(false);
}

bool BannerView::visible() const {
  const GameObject* v = state_->view.Get();
  return v && v->activeSelf();
}

}  // namespace engine
