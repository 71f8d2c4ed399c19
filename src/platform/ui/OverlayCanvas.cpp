/*
 * Builds a root object for a separate UI tree, with its rectangle and canvas, and registers it to
 * outlive scene loads.
 */
#include "platform/ui/OverlayCanvas.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

GameObject& CreateOverlayCanvas(Engine& engine, const std::string& name, int sortingOrder) {
  GameObject& root = engine.CreateObject(name);
  root.layer = Layer::UI;
  // stretch keeps its default of false, so this size is used.
  root.AddComponent<RectTransform>([](RectTransform& r) { r.size = kReferenceCanvas; });
  root.AddComponent<Canvas>([sortingOrder](Canvas& c) { c.sortingOrder = sortingOrder; });
  engine.DontDestroyOnLoad(root);
  return root;
}

}  // namespace engine
