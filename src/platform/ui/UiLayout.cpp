#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScaled.h"

namespace engine {

namespace {

// Canvas coordinates run from the bottom left; an element's frame maps its parent's coordinates
// to pixels, with the scale of the transforms above it about each one's centre.
struct Frame {
  glm::vec2 origin{0.0f};  // pixel of canvas point (0, 0)
  glm::vec2 scale{1.0f};   // pixels per canvas unit on each axis (y negative: pixels run down)

  glm::vec2 ToPixels(glm::vec2 point) const { return origin + point * scale; }
};

struct Box {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

// The UI parts of one object, found in one pass: the layout runs every frame (the controls and the
// banners ask for it), over every shown element, and a failed cast per part and element adds up.
struct UiParts {
  const RectTransform* rect = nullptr;
  const Image* image = nullptr;
  const Text* text = nullptr;
  Button* button = nullptr;
  const UiScaled* scaled = nullptr;

  explicit UiParts(const GameObject& object) {
    // The UI classes have no subclasses, so their exact types are enough.
    for (const auto& c : object.components()) {
      const std::type_info& type = typeid(*c);
      if (!rect && type == typeid(RectTransform)) {
        rect = static_cast<const RectTransform*>(c.get());
      } else if (!image && type == typeid(Image)) {
        image = static_cast<const Image*>(c.get());
      } else if (!text && type == typeid(Text)) {
        text = static_cast<const Text*>(c.get());
      } else if (!button && type == typeid(Button)) {
        button = static_cast<Button*>(c.get());
      } else if (!scaled && type == typeid(UiScaled)) {
        scaled = static_cast<const UiScaled*>(c.get());
      }
    }
  }
};

class Layouter {
 public:
  Layouter(std::vector<UiElement>& out, float unit, float uiScale) : out_(out), unit_(unit), uiScale_(uiScale) {}

  // `grow`: the player's UI scale as it reaches this element (1 outside scaled elements), for its
  // geometry on each axis and for its text.
  void Visit(GameObject& object, const Box& parentBox, const Frame& parentFrame, glm::vec2 parentScale,
             glm::vec2 grow = glm::vec2(1.0f), float textGrow = 1.0f) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    const UiParts parts(object);
    const RectTransform* rect = parts.rect;
    if (parts.scaled) {
      grow = {parts.scaled->keepWidth ? grow.x : grow.x * uiScale_, grow.y * uiScale_};
      textGrow *= uiScale_;
    }
    Box box = parentBox;
    if (rect && !rect->stretch) {
      const glm::vec2 anchor = parentBox.min + rect->anchor * (parentBox.max - parentBox.min);
      const glm::vec2 centre = anchor + rect->position * grow;
      box = {centre - rect->size * grow * 0.5f, centre + rect->size * grow * 0.5f};
    }
    const glm::vec2 own(object.transform().localScale.x, object.transform().localScale.y);
    const glm::vec2 centre = (box.min + box.max) * 0.5f;
    // Scaling about the centre: p -> centre + own * (p - centre), then the parent's frame.
    Frame frame;
    frame.scale = parentFrame.scale * own;
    frame.origin = parentFrame.ToPixels(centre - own * centre);
    Emit(object, parts, box, frame, parentScale * own, textGrow);
    for (const Transform* child : object.transform().children())
      Visit(child->gameObject(), box, frame, parentScale * own, grow, textGrow);
  }

 private:
  void Emit(GameObject& object, const UiParts& parts, const Box& box, const Frame& frame, glm::vec2 scale,
            float textGrow) {
    UiElement element;
    element.object = &object;
    const glm::vec2 a = frame.ToPixels(box.min);
    const glm::vec2 b = frame.ToPixels(box.max);
    element.rect = {glm::min(a, b), glm::max(a, b)};
    element.scale = glm::abs(scale);
    element.pixelsPerUnit = unit_ * textGrow;
    if (parts.image && parts.image->enabled) element.image = parts.image;
    element.text = parts.text;
    element.button = parts.button;
    out_.push_back(element);
  }

  std::vector<UiElement>& out_;
  float unit_;
  float uiScale_;
};

}  // namespace

float CanvasScale(glm::vec2 windowPixels) {
  return std::max(1e-3f, std::min(windowPixels.x / kReferenceCanvas.x, windowPixels.y / kReferenceCanvas.y));
}

std::vector<UiElement> LayOutUi(const Engine& engine, glm::vec2 windowPixels) {
  std::vector<std::pair<int, GameObject*>> canvases;
  // The shown canvases at the roots, in the order they were made.
  for (const Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
    GameObject& root = canvas->gameObject();
    if (!root.transform().parent() && root.GetComponent<Canvas>() == canvas)
      canvases.emplace_back(canvas->sortingOrder, &root);
  }
  // Stable: canvases of one order keep the order they were made in.
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const float unit = CanvasScale(windowPixels);
  const Box whole{{0, 0}, windowPixels / unit};
  Frame frame;
  frame.origin = {0, windowPixels.y};
  frame.scale = {unit, -unit};
  std::vector<UiElement> elements;
  Layouter layouter(elements, unit, std::clamp(engine.uiScale, 0.5f, 2.5f));
  for (const auto& [order, root] : canvases) {
    // The root is the canvas itself: it covers the window whatever its own rectangle says.
    for (const Transform* child : root->transform().children())
      layouter.Visit(child->gameObject(), whole, frame, {1, 1});
  }
  return elements;
}

const UiElement* HitTest(const std::vector<UiElement>& elements, glm::vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->button && (!it->image || !it->image->catchesPointer)) continue;
    if (it->rect.Contains(point)) return &*it;
  }
  return nullptr;
}

Button* ButtonOf(const UiElement& element) {
  for (Transform* t = &element.object->transform(); t; t = t->parent())
    if (auto* button = t->gameObject().GetComponent<Button>()) return button;
  return nullptr;
}

}  // namespace engine
