// The slider control with each device: the mouse drags it, a finger drags it, and once focused the
// arrow keys and the D-pad step it; values snap to whole steps within the ends.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Controls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// In a 1280×720 window a 600-unit track at the centre spans x 440..840 pixels, y 340..380.
constexpr float kLeft = 440, kWidth = 400, kMiddleY = 360;
// Maps a fraction of the track to window pixels: 0.26 gives 440 + 0.26 * 400 = 544. Fractions
// above 1 land past the right end, which the drag test uses.
glm::vec2 At(float fraction) { return {kLeft + fraction * kWidth, kMiddleY}; }

class SliderTest : public EngineFixture {
 protected:
  Controls controls{eng};
  Slider* slider = nullptr;
  GameObject* knob = nullptr;
  std::vector<float> heard;

  void SetUp() override {
    GameObject& canvas = eng.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& track = eng.CreateObject("Volume", &canvas);
    track.AddComponent<RectTransform>([](RectTransform& r) { r.size = {600, 60}; });
    track.AddComponent<Image>();
    knob = &eng.CreateObject("Knob", &track);
    knob->AddComponent<RectTransform>([](RectTransform& r) { r.size = {60, 60}; });
    knob->AddComponent<Image>();
    track.AddComponent<Button>();
    slider = &track.AddComponent<Slider>([&](Slider& s) {
      s.minValue = 0;
      s.maxValue = 100;
      s.step = 5;
      s.knob = Ref<GameObject>(*knob);
      // Records the values listeners are told, so tests can check which changes were announced as
      // well as the final value.
      s.onValueChanged.push_back([this](float v) { heard.push_back(v); });
    });
    controls.SetWindowSize({1280, 720});
    Frames(1);
  }
};

TEST_F(SliderTest, TheMouseDragsItAlongItsTrackWithinItsEnds) {
  // A fraction of 0.26 on a range of 0 to 100 is 26, which snaps to the nearest step of 5, 25;
  // likewise 0.74 gives 74 and then 75.
  controls.MouseButton(true, true, At(0.26f));  // on the knob's side of the track: the value jumps there
  EXPECT_FLOAT_EQ(slider->value(), 25);
  controls.MouseMoved(At(0.74f), {200, 0});
  EXPECT_FLOAT_EQ(slider->value(), 75);
  // The knob's position is measured from the track's centre, so the 600-unit track runs from -300
  // to 300 and a value of 75 puts it at 150.
  EXPECT_FLOAT_EQ(knob->GetComponent<RectTransform>()->position.x, -300 + 0.75f * 600) << "the knob shows it";
  controls.MouseMoved(At(1.6f), {300, 0});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 100);
  controls.MouseButton(true, false, At(1.6f));
  controls.MouseMoved(At(0.1f), {-600, 0});  // let go: no more drag
  EXPECT_FLOAT_EQ(slider->value(), 100);
  // One entry per change: the release and the move after it add nothing.
  EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));
  EXPECT_TRUE(slider->gameObject().GetComponent<Button>()->focused) << "a dragged slider takes the focus";
}

TEST_F(SliderTest, FocusedTheKeysAndTheDpadStepIt) {
  // Set without notice so that heard holds just the key and D-pad steps.
  slider->SetValueWithoutNotify(50);
  controls.KeyDown("tab");  // the only focusable control
  struct Step {
    const char* what;
    std::function<void()> press;
    float value;
  };
  const Step steps[] = {
      {"right arrow", [&] { controls.KeyDown("right"); }, 55},
      {"left arrow", [&] { controls.KeyDown("left"); }, 50},
      {"D-pad right", [&] { controls.GamepadButtonDown("dpright"); }, 55},
      {"D-pad left", [&] { controls.GamepadButtonDown("dpleft"); }, 50},
  };
  // The expected values build on one another, starting from 50, so the order of the table matters.
  for (const Step& s : steps) {
    s.press();
    EXPECT_FLOAT_EQ(slider->value(), s.value) << s.what;
  }
  slider->SetValueWithoutNotify(100);
  controls.KeyDown("right");
  EXPECT_FLOAT_EQ(slider->value(), 100) << "stays at its end";
  // The press at 100 changed nothing and was not announced, so the list still has four entries.
  EXPECT_EQ(heard, (std::vector<float>{55, 50, 55, 50}));
}

TEST_F(SliderTest, AFingerDragsItAndAHiddenSliderIgnoresEverything) {
  controls.FingerDown(3, At(0.5f));
  EXPECT_FLOAT_EQ(slider->value(), 50);
  controls.FingerMoved(3, At(0.9f), {160, 0});
  EXPECT_FLOAT_EQ(slider->value(), 90);
  controls.FingerUp(3, At(0.9f));
  controls.FingerMoved(3, At(0.2f), {-280, 0});
  EXPECT_FLOAT_EQ(slider->value(), 90);

  // At 0.1 a press or touch on a visible slider would set 10, so an unchanged 90 shows the hidden
  // one took no input.
  slider->gameObject().SetActive(false);
  controls.MouseButton(true, true, At(0.1f));
  controls.FingerDown(4, At(0.1f));
  controls.KeyDown("left");
  EXPECT_FLOAT_EQ(slider->value(), 90);
}

TEST(Slider, ValuesSnapToWholeStepsWithinTheEnds) {
  struct Case {
    float min, max, step, set, expected;
  };
  // 42 / 5 = 8.4 rounds down to 8 steps, 40, and 43 / 5 = 8.6 rounds up to 9, 45. Values outside
  // the range stop at the nearer end, a step of 0 leaves 0.37 unsnapped, and NaN comes out as the
  // minimum.
  const Case cases[] = {{0, 100, 5, 42, 40},    {0, 100, 5, 43, 45},     {50, 100, 5, 10, 50},
                        {20, 300, 5, 301, 300}, {0, 1, 0, 0.37f, 0.37f}, {0, 100, 5, std::nanf(""), 0}};
  for (const Case& c : cases) {
    // Declared before the engine so that the folder and the trace are destroyed after it, as
    // locals go in reverse order.
    testing_support::TempFolder folder;
    auto trace = Trace::InMemory();
    Engine e(TestConfig(folder.Path()), *trace);
    Slider& s = e.CreateObject("S").AddComponent<Slider>([&](Slider& x) {
      x.minValue = c.min;
      x.maxValue = c.max;
      x.step = c.step;
    });
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set;
  }
}

}  // namespace
}  // namespace engine::testing_engine
