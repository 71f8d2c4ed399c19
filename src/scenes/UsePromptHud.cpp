#include "scenes/UsePromptHud.h"

#include "level/UsePrompt.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScaled.h"
#include "scenes/GamePlayHud.h"
#include "scenes/LevelContent.h"
#include "scenes/UiBuilder.h"

namespace hud {

void AddUsePrompt(engine::Engine& e, const WorldClipSet& clips) {
  engine::GameObject& main = content::Need(e, "Canvas/MainPanel");
  // Just right of the crosshair, where the eye already is.
  // Room for the longer words of other languages, starting where the crosshair ends.
  engine::Text& prompt = ui::AddText(main, "UsePrompt", {{250, 0}, {420, 60}}, "", 40, {1.0f, 0.92f, 0.6f, 1});
  prompt.align = engine::Text::Align::Left;
  prompt.gameObject().AddComponent<engine::UiScaled>();
  prompt.gameObject().SetActive(false);
  engine::Text& line = ui::AddText(main, "TriedLine", {{0, -110}, {700, 70}}, "", 44);
  line.gameObject().AddComponent<engine::UiScaled>();
  line.gameObject().SetActive(false);
  UsePrompt& behaviour = main.AddComponent<UsePrompt>([&](UsePrompt& u) {
    u.Prompt = &prompt;
    u.Line = &line;
    u.LockedClip = &clips.locked;
  });
  // After the interaction's own listener, so the tap has been counted (or not) first.
  content::Need(e, kUseButton).GetComponent<engine::Button>()->AddListener([&behaviour] { behaviour.Tried(); });
}

}  // namespace hud
