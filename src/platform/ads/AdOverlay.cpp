/*
 * Builds the ad screens as UI objects under one overlay canvas and hands their callbacks to the
 * panel components that run them. A full-screen request goes to the test card or to the media
 * panel, depending on whether it carries an ad, and the game is then held under the resulting
 * panel. Buttons and panels refer to one another through Ref handles, so a press that comes after
 * its panel is gone does nothing. Banner views start hidden as a view with a content child, and a
 * picture loaded later replaces the test card inside that child.
 */
#include "platform/ads/AdOverlay.h"

#include "platform/ads/BannerLayout.h"
#include "platform/ads/FullScreenAdPanel.h"
#include "platform/ads/MediaAdPanel.h"
#include "platform/ads/media/StillImage.h"
#include "platform/ads/vast/VastAd.h"
#include "platform/core/Engine.h"
#include "platform/system/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Only a size of zero on both axes stretches the object over its parent; {0, 50} would stay a
// fixed rectangle with no width.
GameObject& Element(Engine& e, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
  GameObject& object = e.CreateObject(name, &parent);
  object.layer = Layer::UI;
  object.AddComponent<RectTransform>([&](RectTransform& r) {
    r.anchor = anchor;
    r.position = position;
    r.size = size;
    r.stretch = size.x == 0 && size.y == 0;
  });
  return object;
}

// `size` {0, 0} fills the parent.
Text& AddText(Engine& e, GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
              const std::string& text, int fontSize) {
  return Element(e, parent, name, {0.5f, 0.5f}, position, size).AddComponent<Text>([&](Text& t) {
    t.text = text;
    t.fontSize = fontSize;
  });
}

// Anchor and centre offset of a rectangle of `size` placed at `position` on the screen.
std::pair<glm::vec2, glm::vec2> Placement(AdPosition position, glm::vec2 size) {
  // The offset moves the centre inwards by half the size, so the rectangle touches the screen edge
  // from inside: a 320 by 50 banner at Top gets anchor {0.5, 1} and offset {0, -25}.
  const glm::vec2 half = size * 0.5f;
  switch (position) {
    case AdPosition::Top: return {{0.5f, 1}, {0, -half.y}};
    case AdPosition::Bottom: return {{0.5f, 0}, {0, half.y}};
    case AdPosition::TopLeft: return {{0, 1}, {half.x, -half.y}};
    case AdPosition::TopRight: return {{1, 1}, {-half.x, -half.y}};
    case AdPosition::BottomLeft: return {{0, 0}, {half.x, half.y}};
    case AdPosition::BottomRight: return {{1, 0}, {-half.x, half.y}};
  }
  // Reached only by a value outside the enum, which is placed as Bottom.
  return {{0.5f, 0}, {0, half.y}};
}

// Plain references into the canvas, meant to be used while the panel is being built; code that
// runs later keeps a Ref instead.
struct LabelledButton {
  GameObject& object;
  Text& label;
};

// A button of the overlay: a box with a label; pressing it calls `action` on `panel`.
template <class Panel>
LabelledButton AddButton(Engine& e, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, const std::string& label, Panel& panel, void (Panel::*action)()) {
  GameObject& button = Element(e, parent, name, anchor, position, size);
  button.AddComponent<Image>([](Image& i) { i.color = Color{0.12f, 0.12f, 0.16f, 0.85f}; });
  Text& text = AddText(e, button, "Label", {0, 0}, {0, 0}, label, 36);
  // The listener holds a Ref and a member pointer, not the panel's address, and tests the Ref
  // before the call.
  button.AddComponent<Button>().AddListener([panelRef = Ref<Panel>(panel), action] {
    if (panelRef) ((*panelRef).*action)();
  });
  return {button, text};
}

}  // namespace

GameObject& AdOverlay::Root() {
  // Built on first use, and again if the handle has become empty, so callers should ask for the
  // root each time and not keep the reference.
  if (!root_) {
    GameObject& root = CreateOverlayCanvas(engine_, kRootName, kSortingOrder);
    root.AddComponent<BannerKeeper>();
    root_ = Ref<GameObject>(root);
  }
  return *root_;
}

bool AdOverlay::ShowFullScreen(FullScreenShow show) {
  // A refused request is dropped whole: neither its watched nor its closed callback is called from
  // here, so the caller must act on the false result.
  if (fullScreen_) return false;
  const bool real = static_cast<bool>(show.ad);
  GameObject& panel = real ? MediaPanel(show) : TestCardPanel(show);
  // Nothing in this class clears the handle. It turns empty when the panel goes away, and that is
  // what lets the next ad through.
  fullScreen_ = Ref<GameObject>(panel);
  // A real ad's black panel hides the game whole; the test card lets a little through.
  engine_.HoldGameUnder(panel, real);
  ++fullScreenShows_;
  return true;
}

GameObject& AdOverlay::TestCardPanel(FullScreenShow& show) {
  GameObject& panel = Element(engine_, Root(), "FullScreenAd", {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel.AddComponent<Image>([](Image& i) { i.color = Color{0.05f, 0.05f, 0.08f, 0.97f}; });
  AddText(engine_, panel, "Title", {0, 200}, {1400, 120}, Format(N_("Test ad: %s"), {show.format}), 64);
  Text& countdown = AddText(engine_, panel, "Countdown", {0, 0}, {1400, 120}, "", 56);
  GameObject& close = Element(engine_, panel, "CloseButton", {1, 1}, {-90, -90}, {120, 120});
  close.AddComponent<Image>([](Image& i) { i.color = colors::white; });
  AddText(engine_, close, "Label", {0, 0}, {0, 0}, "X", 64).color = colors::black;
  // With nothing to watch the button is there at once; with 5 seconds it starts hidden, and the
  // panel gets a handle to it together with the countdown.
  close.SetActive(show.watchSeconds <= 0);

  FullScreenAdPanel& behaviour = panel.AddComponent<FullScreenAdPanel>([&](FullScreenAdPanel& p) {
    p.secondsLeft = show.watchSeconds;
    p.countdown = Ref<Text>(countdown);
    p.closeButton = Ref<GameObject>(close);
    // The callbacks are moved out of the request, so from here on the panel owns them and `show`
    // must not be used to call them.
    p.watched = std::move(show.watched);
    p.closed = std::move(show.closed);
  });
  Button& closeButton = close.AddComponent<Button>();
  closeButton.shortcut = "escape";  // shown only once the ad may be closed, as on a real ad
  closeButton.AddListener([panelRef = Ref<FullScreenAdPanel>(behaviour)] {
    if (panelRef) panelRef->Close();
  });
  return panel;
}

GameObject& AdOverlay::MediaPanel(FullScreenShow& show) {
  GameObject& panel = Element(engine_, Root(), "FullScreenAd", {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel.AddComponent<Image>([](Image& i) { i.color = colors::black; });
  GameObject& media = Element(engine_, panel, "Media", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Black until the first picture is up.
  Image& picture = media.AddComponent<Image>([](Image& i) { i.color = colors::black; });
  Text& countdown = AddText(engine_, panel, "Countdown", {0, 0}, {0, 0}, "", 36);
  RectTransform& countdownRect = *countdown.gameObject().GetComponent<RectTransform>();
  // AddText was given a zero size and so made a stretched rectangle; that must be turned off for
  // the anchor, position and size below to count. They put the text 20 units from the left edge
  // (190 less half of 340) and 20 from the top.
  countdownRect.stretch = false;
  countdownRect.anchor = {0, 1};
  countdownRect.position = {190, -50};
  countdownRect.size = {340, 60};
  countdown.align = Text::Align::Left;

  // Added before its buttons, so each button's listener reaches it through a safe handle.
  MediaAdPanel* behaviour = nullptr;
  panel.AddComponent<MediaAdPanel>([&](MediaAdPanel& p) {
    // Copied, not moved, because the click-through and the creative's kind are still read from
    // `show.ad` further down.
    p.ad = show.ad;
    p.events = show.events;
    p.rewarded = show.format == "rewarded";
    p.stillSeconds = show.watchSeconds;
    p.watched = std::move(show.watched);
    p.closed = std::move(show.closed);
    behaviour = &p;
  });
  MediaAdPanel& p = *behaviour;
  // The handles are filled in after the component was added, since the buttons need the finished
  // panel as their target and the panel needs the buttons.
  p.media = Ref<Image>(picture);
  p.mediaRect = Ref<RectTransform>(*media.GetComponent<RectTransform>());
  p.countdown = Ref<Text>(countdown);

  const LabelledButton skip =
      AddButton(engine_, panel, "SkipButton", {1, 0}, {-200, 90}, {320, 90}, "", p, &MediaAdPanel::Skip);
  // Shares Escape with the close button below. Both start inactive, and the panel holds handles to
  // both; keep them from being active together, or one key press would have two takers.
  skip.object.GetComponent<Button>()->shortcut = "escape";
  p.skipButton = Ref<GameObject>(skip.object);
  p.skipLabel = Ref<Text>(skip.label);
  skip.object.SetActive(false);
  // Relies on the ad being set; ShowFullScreen comes here only when it is.
  if (!show.ad->clickThrough.empty())
    AddButton(engine_, panel, "LearnMoreButton", {0, 0}, {200, 90}, {320, 90}, N_("Learn more"), p,
              &MediaAdPanel::LearnMore);
  // Spans 210 to 450 units from the right edge, clear of the close button, which takes up 30 to
  // 150.
  const LabelledButton sound = AddButton(engine_, panel, "SoundButton", {1, 1}, {-330, -70}, {240, 80}, N_("Sound on"),
                                         p, &MediaAdPanel::ToggleSound);
  p.soundLabel = Ref<Text>(sound.label);
  // A creative of another kind keeps the button hidden, though its label handle is set all the
  // same.
  sound.object.SetActive(show.ad->kind == VastCreativeKind::Linear);

  GameObject& close = Element(engine_, panel, "CloseButton", {1, 1}, {-90, -90}, {120, 120});
  close.AddComponent<Image>([](Image& i) { i.color = colors::white; });
  AddText(engine_, close, "Label", {0, 0}, {0, 0}, "X", 64).color = colors::black;
  Button& closeButton = close.AddComponent<Button>();
  closeButton.shortcut = "escape";  // shown only once the ad may be closed
  closeButton.AddListener([panelRef = Ref<MediaAdPanel>(p)] {
    if (panelRef) panelRef->Close();
  });
  close.SetActive(false);
  p.closeButton = Ref<GameObject>(close);
  return panel;
}

GameObject& AdOverlay::AddBannerView(const glm::vec2& size, AdPosition position) {
  const auto [anchor, offset] = Placement(position, size);
  // The counter only goes up, so a name is not used twice even after a view has gone.
  GameObject& view = Element(engine_, Root(), "BannerView" + std::to_string(bannerCount_++), anchor, offset, size);
  view.AddComponent<BannerSpot>([&](BannerSpot& spot) {
    spot.asked = position;
    spot.size = size;
  });
  // ShowBannerImage finds this child and its label by name, so the names "Content" and "Label"
  // must stay the same in both places.
  GameObject& content = Element(engine_, view, "Content", {0.5f, 0.5f}, {0, 0}, {0, 0});
  content.AddComponent<Image>([](Image& i) { i.color = Color{0.95f, 0.85f, 0.2f, 1}; });
  AddText(engine_, content, "Label", {0, 0}, {0, 0}, N_("Test ad"), 28).color = colors::black;
  // Pressed by a click on a real ad's still (its banner view binds what it does); never by the focus.
  content.AddComponent<Button>([](Button& b) {
    b.interactable = false;
    b.takesFocus = false;
  });
  // View and content are hidden separately; both have to be activated before the banner can be
  // seen.
  content.SetActive(false);
  view.SetActive(false);
  return view;
}

}  // namespace engine

namespace engine {

// Everything that can fail comes first, the lookup of the content and then the decoding, so a
// false result leaves the old picture in place. Whether the view or its content is active is not
// changed here.
bool AdOverlay::ShowBannerImage(GameObject& view, const std::filesystem::path& file, std::string& error) {
  Transform* content = view.transform().Find("Content");
  Image* image = content ? content->gameObject().GetComponent<Image>() : nullptr;
  if (!image) {
    error = "'" + view.name + "' is not a banner view";
    return false;
  }
  auto picture = LoadStillImage(file, error);
  if (!picture) return false;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "ad-banner";
  sprite->picture = std::move(picture);
  // The image gets a bare pointer; the sprite is kept alive by the entry in bannerPictures_ made
  // below.
  image->sprite = sprite.get();
  image->color = colors::white;
  // The test card's label is switched off, not removed, and is simply absent or already off when a
  // later picture arrives.
  if (Transform* label = content->Find("Label")) label->gameObject().SetActive(false);
  // The picture shown before goes only now that nothing draws it.
  bannerPictures_[&view] = std::move(sprite);
  return true;
}

}  // namespace engine
