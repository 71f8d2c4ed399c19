#include "core/SaveNotice.h"

#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Above the screens and their ads: the player must be able to read it whatever is showing.
constexpr int kSortingOrder = 2000;
}  // namespace

void SaveNotice::Show(engine::Engine& engine, const std::string& text) {
  if (root_) {
    if (auto* line = root_->GetComponentInChildren<engine::Text>()) line->text = text;
    return;
  }
  engine::GameObject& root = engine::CreateOverlayCanvas(engine, kObjectName, kSortingOrder);

  engine::GameObject& bar = engine.CreateObject("Bar", &root);
  bar.layer = engine::Layer::UI;
  bar.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
    r.anchor = {0.5f, 1};
    // Clear of both top corners, where panels and ads keep their close buttons.
    r.position = {0, -36};
    r.size = {1500, 72};
  });
  bar.AddComponent<engine::Image>([](engine::Image& i) {
    i.color = engine::Color{0.45f, 0.05f, 0.05f, 0.9f};
    i.catchesPointer = false;  // a notice, not a control: clicks go to what is beneath
  });
  engine::GameObject& label = engine.CreateObject("Text", &bar);
  label.layer = engine::Layer::UI;
  label.AddComponent<engine::RectTransform>([](engine::RectTransform& r) { r.stretch = true; });
  label.AddComponent<engine::Text>([&](engine::Text& t) {
    t.text = text;
    t.fontSize = 28;
  });
  root_ = engine::Ref<engine::GameObject>(root);
}

void SaveNotice::Hide(engine::Engine& engine) {
  if (root_) engine.Destroy(*root_);
  root_ = {};
}
