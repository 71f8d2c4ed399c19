#pragma once
// Where every shown UI element lands in the window. Canvases are laid out on a 1920×1080
// reference canvas scaled to fit the window; the canvas then grows along the longer side, so
// anchored elements keep to the window's edges and stretched backgrounds cover it whole.

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class GameObject;
class Image;
class Text;
class Button;

// A rectangle in window pixels, y down.
struct PixelRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
};

struct UiElement {
  GameObject* object = nullptr;
  PixelRect rect;
  glm::vec2 scale{1.0f};         // the transforms' scale down to this element (pop-in animations)
  float pixelsPerUnit = 1;       // canvas units to window pixels, before `scale`
  const Image* image = nullptr;  // null when not shown
  const Text* text = nullptr;
  Button* button = nullptr;  // this element's own button
};

inline constexpr glm::vec2 kReferenceCanvas{1920.0f, 1080.0f};

// Canvas units to pixels for a window of this size.
float CanvasScale(glm::vec2 windowPixels);

// Every active element under a canvas root, lowest sorting order first and, within a canvas,
// parents before their children: the order they are drawn in.
std::vector<UiElement> LayOutUi(const Engine& engine, glm::vec2 windowPixels);

// The element a pointer at `point` lands on, top-most first: the first image or button under it.
// Null when it lands on no element.
const UiElement* HitTest(const std::vector<UiElement>& elements, glm::vec2 point);

// The button a click on `element` presses: its own, else the nearest one among its parents
// (a button's label or icon belongs to the button). Null when none.
Button* ButtonOf(const UiElement& element);

}  // namespace engine
