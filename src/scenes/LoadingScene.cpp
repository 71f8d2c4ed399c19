// The loading screen between level selection and play.

#include "core/LoadingHandler.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuilder.h"

void BuildLoadingScene(engine::Engine& e, const SceneContext& context) {
  const SpriteSet& sprites = context.content.sprites;
  engine::GameObject& canvas = ui::Canvas(e);
  ui::AddImage(canvas, "Background", ui::kFill, &sprites.menuBackground);
  engine::Image& picture = ui::AddImage(canvas, "IceCream", {{0, 60}, {520, 720}}, &sprites.loadingSplash);
  ui::AddText(canvas, "LoadingText", {{0, -400}, {800, 70}}, "Loading...", 52);

  // The handler comes after the picture so that its set-up can take the picture's address. The
  // three images are pointers into the sprite set, not copies, so that set must stay in place
  // while the handler uses them.
  e.CreateObject("LoadingHandler").AddComponent<LoadingHandler>([&](LoadingHandler& h) {
    h.IceCream = &picture;
    h.Image0 = &sprites.loadingEarly;
    h.Image1 = &sprites.loadingMiddle;
    h.Image2 = &sprites.loadingReady;
  });
}
