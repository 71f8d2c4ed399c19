// Controls by position and rebinding: each action answers to the control bound to it and to no
// other, a control taken from another action swaps, bindings are stored and read back, and a key
// is named by where it sits, so an AZERTY layout walks with the same fingers.

#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include <functional>
#include <string>

#include "core/BindingSettings.h"
#include "platform/input/Controls.h"
#include "platform/input/KeyNames.h"
#include "platform/player/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/sdl/SdlKeyNames.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// Sets up a player, two buttons that count their presses, and the Controls that turn key, mouse
// and gamepad events into engine input. Tests send raw events to controls and read the outcome
// from eng.input, from controls or from the counters.
class BindingsTest : public EngineFixture {
 protected:
  Controls controls{eng};
  int pauses = 0, hints = 0;

  void SetUp() override {
    eng.CreateObject("Player").AddComponent<FirstPersonController>();
    GameObject& canvas = eng.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The shortcut stands for an action, not a fixed key: this button answers to P once Pause is
    // rebound to P.
    AddButton(canvas, "Pause", {800, 400}, "escape", &pauses);
    AddButton(canvas, "Hint", {800, 250}, "hint", &hints);
    controls.SetWindowSize({1280, 720});
    Frames(1);
    eng.input.SetGameplayControl(true);  // the HUD has handed the view to the player
    controls.Update(1.0 / 60);           // in play: the cursor is captured
  }

  void AddButton(GameObject& canvas, const std::string& name, glm::vec2 at, const char* shortcut, int* presses) {
    GameObject& object = eng.CreateObject(name, &canvas);
    object.AddComponent<RectTransform>([at](RectTransform& r) {
      r.position = at;
      r.size = {100, 100};
    });
    object.AddComponent<Image>();
    object.AddComponent<Button>([&](Button& b) {
      b.shortcut = shortcut;
      // The listener copies the pointer because it runs after AddButton has returned; capturing
      // the parameter by reference would leave it dangling.
      b.AddListener([presses] { ++*presses; });
    });
  }

  // Presses and lets go of a key over one frame; true when the action did what it does.
  bool KeyDoes(const std::string& key, Action action) {
    // The counters keep growing over a test, so a press shows only as a rise from these values.
    const int pausesBefore = pauses, hintsBefore = hints;
    controls.KeyDown(key);
    // The outcome is read after this frame while the key is still down. The frame after KeyUp lets
    // the next call begin with the key released.
    Frames(1);
    bool did = false;
    // Pause and hint show through their buttons' counters, fullscreen as a request held by
    // controls, and walking and running as the state of the action.
    switch (action) {
      case Action::Use: did = eng.input.GetUseDown(); break;
      case Action::Pause: did = pauses > pausesBefore; break;
      case Action::Hint: did = hints > hintsBefore; break;
      case Action::Fullscreen: did = controls.TakeFullscreenRequest(); break;
      default: did = eng.input.GetAction(action); break;
    }
    controls.KeyUp(key);
    Frames(1);
    return did;
  }
};

TEST_F(BindingsTest, EachActionAnswersToItsReboundKeyAndNoLongerToItsDefault) {
  struct Case {
    Action action;
    const char* defaultKey;
    const char* rebound;
  };
  // None of the rebound keys is a default in this table, so no row causes a swap and a row's
  // outcome does not depend on the rows before it.
  const Case cases[] = {{Action::Forward, "W", "I"},
                        {Action::Back, "S", "K"},
                        {Action::Left, "A", "J"},
                        {Action::Right, "D", "L"},
                        {Action::Run, "Left Shift", "Left Ctrl"},
                        {Action::Use, "E", "F"},
                        {Action::Pause, "Escape", "P"},
                        {Action::Hint, "H", "G"},
                        {Action::Fullscreen, "F11", "F10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ActionName(c.action)));
    EXPECT_TRUE(KeyDoes(c.defaultKey, c.action)) << "the default";
    EXPECT_FALSE(KeyDoes(c.rebound, c.action)) << "not yet bound";
    ASSERT_TRUE(settings::WriteBinding(eng, c.action, BindingSlot::Keyboard, c.rebound));
    EXPECT_TRUE(KeyDoes(c.rebound, c.action));
    EXPECT_FALSE(KeyDoes(c.defaultKey, c.action)) << "the old key is free";
  }
  // Mouse buttons and gamepad buttons bind as keys do.
  const int before = hints;
  ASSERT_TRUE(settings::WriteBinding(eng, Action::Hint, BindingSlot::Keyboard, "mouse right"));
  // No frame is stepped here: the press reaches the button's listener within the call, so the
  // counter can be read at once.
  controls.MouseButton(MouseButtonId::Right, true, {0, 0});
  EXPECT_EQ(hints, before + 1);
  // The two slots are independent: hint's keyboard slot now holds a mouse button, yet its default
  // gamepad button still works.
  controls.GamepadButtonDown("y");
  EXPECT_EQ(hints, before + 2) << "the hint has a gamepad button";
  ASSERT_TRUE(settings::WriteBinding(eng, Action::Hint, BindingSlot::Gamepad, "X"));
  controls.GamepadButtonDown("y");
  controls.GamepadButtonDown("x");
  // Two presses raise the count by one, from 2 to 3 above the start: y no longer counts and x,
  // bound as "X", does.
  EXPECT_EQ(hints, before + 3);
}

TEST_F(BindingsTest, AControlAnotherActionHadSwapsAndBothAreStoredAndReadBack) {
  std::optional<Action> swapped;
  // The lower-case name is accepted and kept as "W". That key belonged to Forward, so the two
  // actions trade keys and neither is left without one.
  ASSERT_TRUE(settings::WriteBinding(eng, Action::Use, BindingSlot::Keyboard, "w", &swapped));
  EXPECT_EQ(swapped, Action::Forward);
  EXPECT_EQ(eng.input.bindings.Get(Action::Use, BindingSlot::Keyboard), "W");
  EXPECT_EQ(eng.input.bindings.Get(Action::Forward, BindingSlot::Keyboard), "E") << "forward takes use's old key";
  KeyValueStore& store = eng.services().store;
  // The keyboard slot is stored under the bare action name; the gamepad slot adds ".gamepad", so
  // one action can hold both.
  EXPECT_EQ(store.GetString("settings.bind.use"), "W");
  EXPECT_EQ(store.GetString("settings.bind.forward"), "E");
  EXPECT_TRUE(settings::WriteBinding(eng, Action::Hint, BindingSlot::Gamepad, "leftshoulder"));
  EXPECT_EQ(store.GetString("settings.bind.hint.gamepad"), "leftshoulder");
  EXPECT_FALSE(settings::WriteBinding(eng, Action::Hint, BindingSlot::Keyboard, "NoSuchKey"));

  // This resets only the bindings in memory. The store keeps its entries, so the values checked
  // next can only have come from ApplyBindings.
  eng.input.bindings.ResetToDefaults();
  settings::ApplyBindings(eng);
  EXPECT_EQ(eng.input.bindings.Get(Action::Use, BindingSlot::Keyboard), "W") << "read back";
  EXPECT_EQ(eng.input.bindings.Get(Action::Forward, BindingSlot::Keyboard), "E");
  EXPECT_EQ(eng.input.bindings.Get(Action::Hint, BindingSlot::Gamepad), "leftshoulder");
  EXPECT_TRUE(LogTexts("warning").empty());

  // A stored name that names nothing gives way to the default with one warning, and goes.
  store.SetString("settings.bind.pause", "Pedal");
  settings::ApplyBindings(eng);
  EXPECT_EQ(eng.input.bindings.Get(Action::Pause, BindingSlot::Keyboard), "Escape");
  EXPECT_FALSE(store.HasKey("settings.bind.pause"));
  // The log held no warnings before this step, so a count of one belongs to the bad entry alone.
  EXPECT_EQ(LogTexts("warning").size(), 1u);

  settings::ResetBindings(eng);
  // A reset removes the stored entries rather than writing the defaults into them, so a default
  // binding leaves no key in the store.
  for (Action action : kActions)
    for (BindingSlot slot : {BindingSlot::Keyboard, BindingSlot::Gamepad}) {
      EXPECT_EQ(eng.input.bindings.Get(action, slot), Bindings::Default(action, slot));
      EXPECT_FALSE(store.HasKey(settings::BindingKey(action, slot)));
    }
}

TEST_F(BindingsTest, RebindingTakesTheNextControlOfItsSlotAndEscapeGivesUp) {
  // A capture waits for one control of the given slot. That press ends it, TakeCaptured hands over
  // the name, and nothing is bound until a caller writes it.
  eng.input.BeginCapture({Action::Use, BindingSlot::Keyboard});
  controls.GamepadButtonDown("x");  // the other slot: swallowed
  controls.KeyDown("F");
  EXPECT_FALSE(eng.input.GetUseDown()) << "the pressed key is taken, not used";
  EXPECT_EQ(eng.input.TakeCaptured(), std::optional<std::string>("F"));
  EXPECT_FALSE(eng.input.capture().has_value());

  eng.input.BeginCapture({Action::Hint, BindingSlot::Keyboard});
  controls.KeyDown("Escape");
  EXPECT_EQ(eng.input.TakeCaptured(), std::optional<std::string>(""));
  EXPECT_EQ(pauses, 0) << "giving up does not pause";
  // Escape cancels the capture for Hint above but is an ordinary choice for Pause; otherwise Pause
  // could not be given its default key back.
  eng.input.BeginCapture({Action::Pause, BindingSlot::Keyboard});
  controls.KeyDown("Escape");
  EXPECT_EQ(eng.input.TakeCaptured(), std::optional<std::string>("Escape")) << "pause may be Escape";
  eng.input.BeginCapture({Action::Hint, BindingSlot::Gamepad});
  // Mouse buttons belong to the keyboard slot, so this press does not end a gamepad capture.
  controls.MouseButton(MouseButtonId::Right, true, {0, 0});
  controls.GamepadButtonDown("rightshoulder");
  EXPECT_EQ(eng.input.TakeCaptured(), std::optional<std::string>("rightshoulder"));
}

TEST(KeyPositions, AnAzertyLayoutWalksWithTheKeysWhereWasdSit) {
  // On AZERTY the key at W's place prints Z, at A's place Q: SDL reports the letter as the key
  // code and the place as the scancode. The game goes by the place.
  struct Case {
    SDL_Scancode place;
    SDL_Keycode printed;
    const char* name;
  };
  // S and D print the same letter on both layouts; W, A and Q are the rows where the place and the
  // print differ, so a lookup by key code would fail there.
  const Case azerty[] = {{SDL_SCANCODE_W, SDLK_z, "W"},
                         {SDL_SCANCODE_A, SDLK_q, "A"},
                         {SDL_SCANCODE_S, SDLK_s, "S"},
                         {SDL_SCANCODE_D, SDLK_d, "D"},
                         {SDL_SCANCODE_Q, SDLK_a, "Q"}};
  const Bindings defaults;
  for (const Case& c : azerty) {
    // Value-initialised so that the fields the test does not set are zero.
    SDL_Keysym key{};
    key.scancode = c.place;
    key.sym = c.printed;
    EXPECT_EQ(KeyName(key), c.name);
  }
  SDL_Keysym forward{};
  forward.scancode = SDL_SCANCODE_W;
  forward.sym = SDLK_z;
  EXPECT_EQ(defaults.ActionOf(KeyName(forward), BindingSlot::Keyboard), Action::Forward);
  SDL_Keysym printedW{};
  printedW.scancode = SDL_SCANCODE_Z;  // where W is printed on AZERTY
  printedW.sym = SDLK_w;
  // The key code says W, but the place is that of Z, which no default binding uses. Going by the
  // print would give Forward here.
  EXPECT_EQ(defaults.ActionOf(KeyName(printedW), BindingSlot::Keyboard), std::nullopt);
}

TEST(KeyPositions, NamesAreCanonicalInAnyCaseAndUnknownOnesAreRefused) {
  struct Case {
    const char* given;
    BindingSlot slot;
    const char* canonical;
  };
  // Keyboard names settle on upper-case letters and gamepad names on lower case, and "enter" is
  // another name for Return. The last two rows are refused: Pedal is no control at all, and F is a
  // key, not a gamepad button.
  const Case cases[] = {{"f", BindingSlot::Keyboard, "F"},
                        {"escape", BindingSlot::Keyboard, "Escape"},
                        {"enter", BindingSlot::Keyboard, "Return"},
                        {"f11", BindingSlot::Keyboard, "F11"},
                        {"MOUSE X1", BindingSlot::Keyboard, "Mouse X1"},
                        {"Y", BindingSlot::Gamepad, "y"},
                        {"leftshoulder", BindingSlot::Gamepad, "leftshoulder"},
                        {"Pedal", BindingSlot::Keyboard, ""},
                        {"F", BindingSlot::Gamepad, ""}};
  for (const Case& c : cases) EXPECT_EQ(CanonicalControl(c.given, c.slot), c.canonical) << c.given;
  // A label may differ from the stored name: the gamepad button kept as "y" is shown as "Y".
  EXPECT_EQ(ControlLabel("y", BindingSlot::Gamepad), "Y");
  EXPECT_EQ(ControlLabel("E", BindingSlot::Keyboard), "E");
}

}  // namespace
}  // namespace engine::testing_engine
