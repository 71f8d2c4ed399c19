/*
 * Turns a sound's words and direction into one line of text on screen. Show asks LineIn for the
 * line, which is built on first need and found by its object name afterwards, and CaptionLine then
 * holds the text and the time to hide it. Show compares a new caption with that text, so clearing
 * it in Update is what lets the same caption appear again.
 */
#include "sound/Captions.h"

#include "core/PlayerSettings.h"
#include "platform/audio/Spatial.h"
#include "platform/core/GameObject.h"
#include "platform/system/Translations.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayCanvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Over the HUD, under the screens that cover it.
constexpr int kSortingOrder = 900;

// The CaptionLine sits on the root rather than the bar, so its own object stays active while the
// bar is switched on and off.
CaptionLine& LineIn(engine::Engine& engine) {
  if (engine::GameObject* found = engine.FindByPath(CaptionLine::kObjectName))
    if (auto* line = found->GetComponent<CaptionLine>()) return *line;
  engine::GameObject& root = engine::CreateOverlayCanvas(engine, CaptionLine::kObjectName, kSortingOrder);
  engine::GameObject& bar = engine.CreateObject("Bar", &root);
  bar.layer = engine::Layer::UI;
  bar.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
    r.anchor = {0.5f, 0};
    r.position = {0, 190};  // above the HUD's bottom controls
    r.size = {900, 56};
  });
  bar.AddComponent<engine::Image>([](engine::Image& i) {
    i.color = engine::Color{0, 0, 0, 0.6f};
    i.catchesPointer = false;
  });
  engine::GameObject& label = engine.CreateObject("Text", &bar);
  label.layer = engine::Layer::UI;
  label.AddComponent<engine::RectTransform>([](engine::RectTransform& r) { r.stretch = true; });
  label.AddComponent<engine::Text>([](engine::Text& t) { t.fontSize = 30; });
  bar.SetActive(false);
  return root.AddComponent<CaptionLine>();
}
}  // namespace

namespace captions {

void Show(engine::Engine& engine, const std::string& what, const std::string& direction) {
  if (settings::Read(engine, settings::kCaptions) == 0) return;
  const std::string text = direction.empty() ? what : what + ", " + direction;
  // The line reads in the player's language; the trace keeps the English.
  const std::string shown =
      direction.empty() ? engine::Translate(what) : engine::Translate(what) + ", " + engine::Translate(direction);
  CaptionLine& line = LineIn(engine);
  // A repeat leaves before Say, so it neither extends the hide time nor adds to the trace.
  if (line.shown() == shown) return;
  line.Say(shown);
  engine.trace.Emit("caption", {{"text", text}});
}

std::string Direction(const engine::Engine& engine, const glm::vec3& position) {
  // In the listener's frame x is rightward and z is ahead, and the larger of the two decides. For
  // example (2, 0, -1) gives "to the right" and (1, 0, -3) gives "behind"; a tie, or the
  // listener's own spot, falls to the ahead/behind pair.
  const glm::vec3 at = engine::Place(engine::ListenerAt(engine), position, {}).at;
  if (std::abs(at.x) > std::abs(at.z)) return at.x > 0 ? engine::N_("to the right") : engine::N_("to the left");
  return at.z >= 0 ? engine::N_("ahead") : engine::N_("behind");
}

}  // namespace captions

const engine::BehaviourClass& CaptionLine::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(CaptionLine);
  return cls;
}

void CaptionLine::Say(const std::string& text) {
  shown_ = text;
  // Each new text restarts the full time: said at 10 s, it hides at 13 s, counted on the unscaled
  // clock.
  hideAt_ = engine().time().unscaledTime + captions::kShownSeconds;
  if (auto* label = gameObject().GetComponentInChildren<engine::Text>()) label->text = text;
  if (!gameObject().transform().children().empty())
    gameObject().transform().children().front()->gameObject().SetActive(true);
}

void CaptionLine::Update() {
  if (shown_.empty() || engine().time().unscaledTime < hideAt_) return;
  shown_.clear();
  if (!gameObject().transform().children().empty())
    gameObject().transform().children().front()->gameObject().SetActive(false);
}
