/*
 * Puts a banner on the overlay and runs its loads. Each load waits out its latency, switches the
 * content on the main thread, calls the handlers and, if the unit has a refresh time, queues the
 * next load. The work holds the shared state, so it carries on after the BannerView itself is
 * gone.
 */
#include "platform/ads/unit/BannerView.h"

#include "platform/core/GameObject.h"

namespace engine {

BannerView::BannerView(AdSimulator& sim, std::string adUnitId, AdSize size, AdPosition position)
    : state_(std::make_shared<State>(sim, std::move(adUnitId))), position_(position) {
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

void BannerView::Load(const std::shared_ptr<State>& state) {
  const FillPlan plan = state->sim.Plan(state->adUnitId);
  state->sim.Deliver(plan.latency, [state, fills = plan.fills] {
    // What the view shows changes on the main thread; the game hears of it from here.
    state->sim.OnMainThread([state, fills] {
      // Only the view's first child is switched here, while Show and Hide switch the view itself;
      // a fill therefore never reveals a hidden banner.
      if (GameObject* view = state->view.Get())
        if (GameObject* content =
                view->transform().childCount() ? &view->transform().GetChild(0).gameObject() : nullptr)
          content->SetActive(fills);
    });
    std::vector<std::function<void()>> loaded;
    std::vector<std::function<void(const AdError&)>> failed;
    {
      // Copied so that the handlers run without the lock and may register others.
      std::lock_guard lock(state->mutex);
      loaded = state->loaded;
      failed = state->failed;
    }
    if (fills)
      for (const auto& h : loaded) h();
    else
      for (const auto& h : failed) h(NoFill());
    // Reached after a failed load too, so a refreshing banner tries again; zero ends the chain.
    if (const double refresh = state->sim.RefreshSeconds(state->adUnitId); refresh > 0)
      state->sim.Deliver(refresh, [state] { Load(state); });
  });
}

void BannerView::Show() {
  if (GameObject* v = state_->view.Get()) v->SetActive(true);
}

void BannerView::Hide() {
  if (GameObject* v = state_->view.Get()) v->SetActive(false);
}

bool BannerView::visible() const {
  const GameObject* v = state_->view.Get();
  return v && v->activeSelf();
}

}  // namespace engine
