// Where canvases land in a window, and what the pointer, the shortcuts and the cursor capture do
// with them, on real objects in a real engine.

#include <gtest/gtest.h>

#include "platform/input/Controls.h"
#include "platform/player/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// Builds small canvases in a running engine and checks them from two sides: LayOutUi gives the
// pixel rectangles for a window, while Controls takes mouse, key and pad events whose effect shows
// in click counters, focus and eng.input. The tests with Controls create their objects first, then
// run a frame before sending events. Those that aim the pointer also give Controls the window
// size. Elements are placed in canvas units with y up, the pointer in window pixels with y down;
// at 1280 × 720 one unit is two thirds of a pixel.
constexpr glm::vec2 kWindow{1280, 720};

class UiPointer : public EngineFixture {
 protected:
  // The order goes into the name as well, so two canvases in one test are Canvas0 and Canvas1000.
  GameObject& MakeCanvas(int order = 0) {
    GameObject& canvas = eng.CreateObject("Canvas" + std::to_string(order));
    canvas.AddComponent<Canvas>([order](Canvas& c) { c.sortingOrder = order; });
    return canvas;
  }
  // The anchor is a fraction of the parent, {0, 0} its bottom left and {1, 1} its top right;
  // position runs from there to the element's centre. With stretch the tests pass a zero size, as
  // the parent's rectangle decides.
  GameObject& Element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      bool stretch = false) {
    GameObject& object = eng.CreateObject(name, &parent);
    object.AddComponent<RectTransform>([&](RectTransform& r) {
      r.anchor = anchor;
      r.position = position;
      r.size = size;
      r.stretch = stretch;
    });
    return object;
  }
  // The listener keeps the clicks pointer itself, so the counter must outlive every press of the
  // button. Being centre-anchored, a button at {0, 0} lies under pixel {640, 360} of kWindow.
  Button& AddButton(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size, int* clicks) {
    GameObject& object = Element(parent, name, {0.5f, 0.5f}, position, size);
    object.AddComponent<Image>();
    return object.AddComponent<Button>([clicks](Button& b) { b.AddListener([clicks] { ++*clicks; }); });
  }
  // Returns the first match or null. The pointer leads into the caller's vector, so that vector
  // must be kept in a variable while the result is used.
  const UiElement* Find(const std::vector<UiElement>& elements, const std::string& name) {
    for (const UiElement& e : elements)
      if (e.object->name == name) return &e;
    return nullptr;
  }
  // Press and release come at the same point, because a release away from the button would cancel
  // the click. The first argument picks the left button, the second tells down from up.
  void Click(Controls& controls, glm::vec2 at) {
    controls.MouseButton(true, true, at);
    controls.MouseButton(true, false, at);
  }
};

// The scale is the smaller of width / 1920 and height / 1080. For 2560 × 1080 that is min(1.33, 1)
// = 1, so the 100-unit box stays 100 px. For 1080 × 1920 it is 0.5625, so a height of 100 becomes
// 56.25 px around the middle at 960: 931.875 to 988.125.
TEST_F(UiPointer, ElementsLandWhereTheReferenceCanvasPutsThemInAnyWindow) {
  struct Case {
    const char* what;
    // Window is in pixels; position and size are in canvas units. Offset {300, 150} therefore
    // moves the centred box 200 px right and 100 px up, which lowers its pixel y from 310 to 210.
    glm::vec2 window, anchor, position, size;
    glm::vec2 min, max;  // expected pixels
  };
  const Case cases[] = {
      {"centred in 16:9", kWindow, {0.5f, 0.5f}, {0, 0}, {300, 150}, {540, 310}, {740, 410}},
      {"offset up and right (y runs up)", kWindow, {0.5f, 0.5f}, {300, 150}, {300, 150}, {740, 210}, {940, 310}},
      {"bottom-left anchor", kWindow, {0, 0}, {75, 75}, {150, 150}, {0, 620}, {100, 720}},
      {"a wide window keeps the top-right corner's element at its edge",
       {2560, 1080},
       {1, 1},
       {-50, -50},
       {100, 100},
       {2460, 0},
       {2560, 100}},
      {"a tall window scales by its width",
       {1080, 1920},
       {0.5f, 0.5f},
       {0, 0},
       {1920, 100},
       {0, 931.875f},
       {1080, 988.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& canvas = MakeCanvas();
    Element(canvas, "Box", c.anchor, c.position, c.size).AddComponent<Image>();
    Frames(1);
    const std::vector<UiElement> elements = LayOutUi(eng, c.window);
    const UiElement* box = Find(elements, "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->rect.min.x, c.min.x, 0.5f);
    EXPECT_NEAR(box->rect.min.y, c.min.y, 0.5f);
    EXPECT_NEAR(box->rect.max.x, c.max.x, 0.5f);
    EXPECT_NEAR(box->rect.max.y, c.max.y, 0.5f);
    // The old canvas has to be gone before the next case, since every case names its element Box
    // and Find would stop at the first one.
    eng.Destroy(canvas);
    Frames(1);
  }
}

TEST_F(UiPointer, StretchScaleActivityAndSortingOrderShapeTheDrawList) {
  // The overlay's canvas is made first on purpose: if creation order decided, it would draw first,
  // so its place at the end of the list can only come from the sorting order.
  GameObject& over = MakeCanvas(1000);
  Element(over, "Overlay", {0.5f, 0.5f}, {0, 0}, {0, 0}, true).AddComponent<Image>();
  GameObject& canvas = MakeCanvas(0);
  GameObject& panel = Element(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 600});
  panel.transform().localScale = glm::vec3(0.5f);  // half-way through a pop-in
  // Half the corner's size inward from the top-right anchor puts its outer edges exactly on the
  // panel's, which is why its right edge is expected at the scaled panel's edge, 640 + 100 = 740.
  Element(panel, "Corner", {1, 1}, {-50, -50}, {100, 100}).AddComponent<Image>();
  Element(canvas, "Hidden", {0.5f, 0.5f}, {0, 0}, {10, 10}).SetActive(false);
  Frames(1);

  const std::vector<UiElement> elements = LayOutUi(eng, kWindow);
  // The three are Overlay, Panel and Corner: an element without an Image is listed too, and the
  // canvas objects themselves are not.
  ASSERT_EQ(elements.size(), 3u) << "inactive elements are left out";
  EXPECT_EQ(elements.back().object->name, "Overlay") << "the higher sorting order draws last";
  EXPECT_NEAR(elements.back().rect.size().x, 1280, 0.5f) << "stretched over the whole window";
  const UiElement* corner = Find(elements, "Corner");
  ASSERT_NE(corner, nullptr);
  // The panel is 400 px wide at rest; scaled by half about its centre, its corner box lands at
  // 640 + 0.5 * (200 - 66.7) .. 640 + 0.5 * 200.
  EXPECT_NEAR(corner->rect.min.x, 640 + 0.5f * (200 - 66.67f), 0.5f);
  EXPECT_NEAR(corner->rect.max.x, 740, 0.5f);
  EXPECT_NEAR(corner->scale.x, 0.5f, 1e-5f);
}

TEST_F(UiPointer, AClickPressesTheTopMostButtonUnderThePointerOnly) {
  int below = 0, above = 0, locked = 0;
  GameObject& canvas = MakeCanvas();
  AddButton(canvas, "Below", {0, 0}, {300, 150}, &below);
  Button& lockedButton = AddButton(canvas, "Locked", {-600, 0}, {150, 150}, &locked);
  lockedButton.interactable = false;
  GameObject& labelled = AddButton(canvas, "Above", {600, 0}, {300, 150}, &above).gameObject();
  // The label covers the whole button and is drawn over it, so the click meets the label first and
  // has to find its way to the parent's Button.
  Element(labelled, "Label", {0.5f, 0.5f}, {0, 0}, {0, 0}, true).AddComponent<Image>();
  Controls controls(eng);
  controls.SetWindowSize(kWindow);
  Frames(1);
  controls.Update(0);
  ASSERT_FALSE(controls.cursorCaptured()) << "no player: the cursor is free";

  Click(controls, {640, 360});
  EXPECT_EQ(below, 1);
  // Converts canvas units to pixels: 600 × 2/3 + 640 = 1040. The y offset is zero, so the opposite
  // directions of the two y axes do not matter here.
  Click(controls, CanvasScale(kWindow) * glm::vec2(600, 0) + glm::vec2(640, 360));
  EXPECT_EQ(above, 1) << "a click on a button's label presses the button";
  Click(controls, CanvasScale(kWindow) * glm::vec2(-600, 0) + glm::vec2(640, 360));
  EXPECT_EQ(locked, 0) << "not interactable";

  controls.MouseButton(true, true, {640, 360});
  EXPECT_TRUE(canvas.transform().Find("Below")->gameObject().GetComponent<Button>()->held) << "drawn pressed";
  // Below covers x 540 to 740 and y 310 to 410, so {100, 100} is well outside it.
  controls.MouseButton(true, false, {100, 100});
  EXPECT_EQ(below, 1) << "sliding off before the release takes the click back";

  // A dimmed panel over the screen takes the click; the button beneath stays untouched.
  Element(canvas, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, true).AddComponent<Image>();
  Frames(1);
  Click(controls, {640, 360});
  EXPECT_EQ(below, 1);
}

// A banner ad takes a click, but the focus that Tab and the pad walk passes it by.
TEST_F(UiPointer, AButtonThatTakesNoFocusIsPressedByTheClickAlone) {
  int first = 0, banner = 0, last = 0;
  GameObject& canvas = MakeCanvas();
  Button& firstButton = AddButton(canvas, "First", {-600, 0}, {200, 100}, &first);
  Button& bannerButton = AddButton(canvas, "Banner", {0, 0}, {300, 100}, &banner);
  bannerButton.takesFocus = false;
  Button& lastButton = AddButton(canvas, "Last", {600, 0}, {200, 100}, &last);
  Controls controls(eng);
  controls.SetWindowSize(kWindow);
  Frames(1);
  std::vector<std::string> walked;
  // Four steps over two focusable buttons go round twice, which shows both the skipped banner and
  // the wrap from Last to First. The walk ends on Last, so that is the button Return must press.
  for (int i = 0; i < 4; ++i) {
    controls.KeyDown("Tab");
    walked.push_back(firstButton.focused    ? "First"
                     : lastButton.focused   ? "Last"
                     : bannerButton.focused ? "Banner"
                                            : "");
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"First", "Last", "First", "Last"}));
  controls.KeyDown("Return");
  EXPECT_EQ(banner, 0);
  EXPECT_EQ(last, 1);
  Click(controls, {640, 360});
  EXPECT_EQ(banner, 1);
}

TEST_F(UiPointer, ShortcutsPressTheTopMostShownButtonBoundToThem) {
  int pause = 0, resume = 0, use = 0;
  GameObject& canvas = MakeCanvas();
  Button& pauseButton = AddButton(canvas, "Pause", {800, 400}, {100, 100}, &pause);
  pauseButton.shortcut = "escape";
  // The panel is created after Pause on the same canvas and so lies above it; this order decides
  // which of the two Escape buttons wins once both are shown.
  GameObject& pausePanel = Element(canvas, "PausePanel", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  AddButton(pausePanel, "Resume", {0, 0}, {300, 100}, &resume).shortcut = "escape";
  AddButton(canvas, "Use", {700, -300}, {200, 200}, &use).shortcut = "use";
  pausePanel.SetActive(false);
  Controls controls(eng);
  Frames(1);

  controls.KeyDown("escape");
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(resume, 0) << "hidden";
  // No frame runs before the next key, so the shortcut has to go by what is active at the moment
  // of the press.
  pausePanel.SetActive(true);
  controls.KeyDown("escape");
  EXPECT_EQ(resume, 1) << "the panel on top takes Esc";
  EXPECT_EQ(pause, 1) << "one press, one button";
  controls.KeyDown("e");
  controls.GamepadButtonDown("start");
  EXPECT_EQ(use, 1);
  EXPECT_EQ(resume, 2) << "Start is Esc";
  // The button's listener has already run inside KeyDown, but the use control is read from
  // eng.input only after a frame has passed.
  Frames(1);
  EXPECT_TRUE(eng.input.GetUseDown()) << "E is the use control";
}

TEST_F(UiPointer, F11AndAltEnterAskForFullscreenAndPressNothingElse) {
  int pressed = 0;
  GameObject& canvas = MakeCanvas();
  AddButton(canvas, "Play", {0, 0}, {300, 100}, &pressed);
  Controls controls(eng);
  Frames(1);
  controls.KeyDown("tab");  // the button has the focus: Enter would press it
  controls.KeyDown("alt");
  controls.KeyDown("enter");
  // Taking the request also clears it, hence the false on the second call.
  EXPECT_TRUE(controls.TakeFullscreenRequest());
  EXPECT_FALSE(controls.TakeFullscreenRequest()) << "one request a chord";
  EXPECT_EQ(pressed, 0);
  controls.KeyUp("enter");
  // Alt has to be up before the last Enter, or that Enter would be another fullscreen chord
  // instead of a press of the button.
  controls.KeyUp("alt");
  controls.KeyDown("f11");
  EXPECT_TRUE(controls.TakeFullscreenRequest());
  controls.KeyDown("enter");
  EXPECT_FALSE(controls.TakeFullscreenRequest()) << "Enter alone presses the focused button";
  EXPECT_EQ(pressed, 1);
}

// Capture needs three things at once: gameplay control given by the game, an active player object
// and an enabled controller on it. The cases further down take away one at a time and put it back.
// Each check of cursorCaptured follows an Update.
TEST_F(UiPointer, TheCursorIsCapturedDuringPlayOnlyAndThenClicksAreTheUseControl) {
  GameObject& player = eng.CreateObject("Player");
  player.AddComponent<FirstPersonController>();
  GameObject& canvas = MakeCanvas();
  int use = 0;
  AddButton(canvas, "Use", {700, -300}, {200, 200}, &use).shortcut = "use";
  Element(canvas, "Crosshair", {0.5f, 0.5f}, {0, 0}, {40, 40}).AddComponent<Image>();
  Controls controls(eng);
  controls.SetWindowSize(kWindow);
  Frames(1);

  controls.Update(1.0 / 60);
  ASSERT_FALSE(controls.cursorCaptured()) << "until the game hands the view to the player";
  eng.input.SetGameplayControl(true);
  controls.Update(1.0 / 60);
  ASSERT_TRUE(controls.cursorCaptured());
  controls.MouseMoved({0, 0}, {10, -4});
  // The Use button is near {1107, 560}, far from this point, so the count can only rise through
  // its "use" shortcut.
  Click(controls, {10, 10});
  EXPECT_EQ(use, 1) << "during play the left button uses, wherever the (hidden) pointer is";
  // The pad reports up as negative y, while moveAxes has forward as positive y, so the sign is
  // turned on the way.
  controls.GamepadStick(true, {0.0f, -1.0f});
  controls.Update(1.0 / 60);
  Frames(1);
  EXPECT_EQ(eng.input.mouseMovement(), glm::vec2(10, -4));
  EXPECT_EQ(eng.input.moveAxes(), glm::vec2(0, 1)) << "stick up walks forward";
  controls.GamepadStick(true, {0.1f, 0.1f});
  controls.Update(1.0 / 60);
  EXPECT_EQ(eng.input.moveAxes(), glm::vec2(0)) << "a resting stick's drift is inside the dead zone";

  struct Case {
    // Each leave must undo its enter completely: the cases share one player and one engine, and
    // the loop expects the cursor captured again before the next case begins.
    const char* what;
    std::function<void()> enter, leave;
  };
  const Case released[] = {
      {"the HUD has a panel up", [&] { eng.input.SetGameplayControl(false); },
       [&] { eng.input.SetGameplayControl(true); }},
      {"the player is out of control (a cut-scene)", [&] { player.SetActive(false); }, [&] { player.SetActive(true); }},
      {"the player's controller is off (the catch)",
       [&] { player.GetComponent<FirstPersonController>()->SetEnabled(false); },
       [&] { player.GetComponent<FirstPersonController>()->SetEnabled(true); }},
  };
  for (const Case& c : released) {
    SCOPED_TRACE(c.what);
    c.enter();
    controls.Update(1.0 / 60);
    EXPECT_FALSE(controls.cursorCaptured());
    c.leave();
    controls.Update(1.0 / 60);
    EXPECT_TRUE(controls.cursorCaptured());
  }
  // Slow motion, however slow, is still play: only the game's word frees the cursor.
  eng.SetTimeScale(0.25);
  controls.Update(1.0 / 60);
  EXPECT_TRUE(controls.cursorCaptured()) << "slow motion below one half";
  eng.SetTimeScale(1);
}

}  // namespace
}  // namespace engine::testing_engine
