#include "platform/ads/BannerLayout.h"

#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

namespace engine {

namespace {

// An element over this share of the window is a background, not content.
constexpr float kBackgroundShare = 0.9f;
// How far a banner shrinks before it gives up: whole, then by steps down to half.
constexpr std::array<float, 4> kShrinkSteps{1.0f, 0.85f, 0.7f, 0.5f};

// Places on the window's edges, as anchors (0..1, y up): the middle of each edge and the corners.
constexpr glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr glm::vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
// A strip banner looks along the top and bottom first; a big one beside the middle first.
constexpr std::array<glm::vec2, 8> kStripOrder{kBottom,  kTop,      kBottomLeft, kBottomRight,
                                               kTopLeft, kTopRight, kLeft,       kRight};
constexpr std::array<glm::vec2, 8> kBoxOrder{kLeft,    kRight,    kBottomLeft, kBottomRight,
                                             kTopLeft, kTopRight, kBottom,     kTop};

glm::vec2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return kTop;
    case AdPosition::Bottom: return kBottom;
    case AdPosition::TopLeft: return kTopLeft;
    case AdPosition::TopRight: return kTopRight;
    case AdPosition::BottomLeft: return kBottomLeft;
    case AdPosition::BottomRight: return kBottomRight;
  }
  return kBottom;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Under(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// What a player reads or presses: a visible picture or text short of a background.
bool IsContent(const UiElement& element, glm::vec2 window) {
  const bool seen = (element.image && element.image->color.a > 0.01f) ||
                    (element.text && !element.text->text.empty() && element.text->color.a > 0.01f);
  const glm::vec2 size = element.rect.size();
  return seen && size.x * size.y < window.x * window.y * kBackgroundShare;
}

// The window rectangle of a banner of `pixels` at an anchor.
PixelRect At(glm::vec2 anchor, glm::vec2 pixels, glm::vec2 window) {
  const glm::vec2 min{anchor.x * (window.x - pixels.x), (1 - anchor.y) * (window.y - pixels.y)};
  return {min, min + pixels};
}

bool Free(const PixelRect& place, const std::vector<PixelRect>& taken) {
  for (const PixelRect& other : taken)
    if (Overlap(place, other)) return false;
  return true;
}

// Moves the view to `anchor` at `scale` of its asked size; a scale of 0 puts it out of sight.
void Put(GameObject& view, const BannerSpot& spot, glm::vec2 anchor, float scale) {
  auto* rect = view.GetComponent<RectTransform>();
  if (!rect) return;
  const glm::vec2 size = spot.size * scale;
  rect->anchor = anchor;
  rect->size = size;
  // The centre's offset from the anchor point, keeping the banner inside the window.
  rect->position = (glm::vec2(0.5f) - anchor) * size;
  view.transform().localScale = glm::vec3(scale > 0 ? 1.0f : 0.0f);
}

}  // namespace

const BehaviourClass& BannerSpot::Class() const {
  static const auto cls = DefineBehaviour<BannerSpot>("BannerSpot");
  return cls;
}

void KeepBannersClear(const Engine& engine, GameObject& overlayRoot, glm::vec2 windowPixels) {
  const std::vector<UiElement> elements = LayOutUi(engine, windowPixels);
  std::vector<PixelRect> taken;
  for (const UiElement& element : elements)
    if (!Under(*element.object, overlayRoot) && IsContent(element, windowPixels)) taken.push_back(element.rect);
  const float unit = CanvasScale(windowPixels);
  for (Transform* child : overlayRoot.transform().children()) {
    GameObject& view = child->gameObject();
    const auto* spot = view.GetComponent<BannerSpot>();
    if (!spot || !view.activeInHierarchy()) continue;
    const bool strip = spot->size.x > 2 * spot->size.y;
    std::vector<glm::vec2> order{AnchorOf(spot->asked)};
    for (const glm::vec2 anchor : strip ? kStripOrder : kBoxOrder) order.push_back(anchor);
    bool placed = false;
    for (const float scale : kShrinkSteps) {
      for (const glm::vec2 anchor : order) {
        const PixelRect place = At(anchor, spot->size * scale * unit, windowPixels);
        if (!Free(place, taken)) continue;
        Put(view, *spot, anchor, scale);
        taken.push_back(place);  // the next banner keeps clear of this one too
        placed = true;
        break;
      }
      if (placed) break;
    }
    if (!placed) Put(view, *spot, AnchorOf(spot->asked), 0);
  }
}

const BehaviourClass& BannerKeeper::Class() const {
  static const auto cls = DefineBehaviour<BannerKeeper>("BannerKeeper");
  return cls;
}

void BannerKeeper::Update() {
  const Window* window = engine().window();
  const glm::vec2 pixels = window ? glm::vec2(window->drawableSize()) : glm::vec2(1280, 720);
  KeepBannersClear(engine(), gameObject(), pixels);
}

}  // namespace engine
