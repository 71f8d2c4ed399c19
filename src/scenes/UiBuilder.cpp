/*
 * Turns rectangles in canvas units into UI objects, each a child of the object passed in, so a
 * screen is built from the canvas downwards. Images and texts start as a bare element that then
 * gets its component, and a button is an image with a click component on the same object. The
 * helpers return references to what they made, so callers can nest further elements or wire
 * listeners.
 */
#include "scenes/UiBuilder.h"

namespace ui {

namespace {
// A size of exactly zero on both axes is the signal to stretch, which is how kFill works; {0, 60}
// would still be a fixed rectangle.
void Place(engine::GameObject& object, const Rect& rect) {
  object.layer = engine::Layer::UI;
  object.AddComponent<engine::RectTransform>([&rect](engine::RectTransform& r) {
    r.stretch = rect.size.x == 0 && rect.size.y == 0;
    r.anchor = rect.anchor;
    r.position = rect.position;
    r.size = rect.size;
  });
}
}  // namespace

engine::GameObject& Canvas(engine::Engine& e, const std::string& name, int sortingOrder) {
  engine::GameObject& canvas = e.CreateObject(name);
  Place(canvas, {{0, 0}, {1920, 1080}});
  canvas.AddComponent<engine::Canvas>([sortingOrder](engine::Canvas& c) { c.sortingOrder = sortingOrder; });
  return canvas;
}

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, const Rect& rect) {
  engine::GameObject& object = parent.engine().CreateObject(name, &parent);
  Place(object, rect);
  return object;
}

engine::Image& AddImage(engine::GameObject& parent, const std::string& name, const Rect& rect,
                        const engine::Sprite* sprite, const engine::Color& color) {
  return Element(parent, name, rect).AddComponent<engine::Image>([&](engine::Image& image) {
    image.sprite = sprite;
    image.color = color;
  });
}

engine::Text& AddText(engine::GameObject& parent, const std::string& name, const Rect& rect, const std::string& text,
                      int fontSize, const engine::Color& color) {
  return Element(parent, name, rect).AddComponent<engine::Text>([&](engine::Text& t) {
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
  });
}

engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const Rect& rect,
                          const engine::Sprite* sprite, const std::string& label) {
  engine::Image& image = AddImage(parent, name, rect, sprite);
  // The label is a child of the picture and fills it, so it follows the button's size. Callers
  // that look it up rely on the name "Label".
  if (!label.empty()) AddText(image.gameObject(), "Label", kFill, label, 44, engine::colors::white);
  return image.gameObject().AddComponent<engine::Button>();
}

}  // namespace ui
