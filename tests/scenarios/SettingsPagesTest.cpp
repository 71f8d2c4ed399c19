// The settings panel's pages, walked as a mouse, a keyboard and a gamepad player would, and a
// binding chosen on its Controls page: "press a key", the key taken, a conflict swapped and said.

#include <gtest/gtest.h>

#include "core/PlayerSettings.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Services.h"
#include "platform/input/Controls.h"
#include "platform/ui/Slider.h"
#include "support/GameHarness.h"
#include "ui/SettingsControls.h"

namespace {

// Drives the open settings panel by mouse, keyboard and gamepad and checks what the player sees.
// The fixture brings each test to the panel in a fresh folder, and ShownPage names the page from
// whichever page object is active, so a page turn is judged by its result and not by the input
// that caused it. The later tests work the rows of a single page and compare a row's label with
// the stored value, or with the device or service behind it.
const std::string kSettings = "Canvas/SettingPanel/Background/Content/Settings";

class SettingsPages : public ::testing::Test {
 protected:
  // Declared before the game because members are built in order: the harness takes this folder's
  // path. They are destroyed in reverse, so the game is gone before its folder.
  TempFolder folder;
  GameHarness game{folder.Path()};

  void SetUp() override {
    game.ToMainMenu();
    game.Click("Canvas/MainPanel/SettingsButton");
    game.Seconds(3);
  }
  engine::Controls& controls() { return game.app().controls(); }
  std::string ShownPage() {
    // The first active page in this order is returned, so two pages active at once would show as
    // the earlier one. With none active the result is an empty string, which matches no page name.
    for (const char* page : {"Audio", "Video", "Controls", "Accessibility", "Language", "Privacy"})
      if (game.Object(kSettings + "/" + page + "Page").activeSelf()) return page;
    return "";
  }
};

TEST_F(SettingsPages, MouseKeyboardAndGamepadAllTurnThePages) {
  EXPECT_EQ(ShownPage(), "Audio");
  // The button sits beside the Settings object, not under the Audio page, so hiding that page does
  // not hide it; it has to be switched along with the page.
  EXPECT_TRUE(game.Object("Canvas/SettingPanel/Background/Content/MusicButton").activeSelf());
  game.Click(kSettings + "/VideoTab");
  EXPECT_EQ(ShownPage(), "Video");
  EXPECT_FALSE(game.Object("Canvas/SettingPanel/Background/Content/MusicButton").activeSelf())
      << "the music switch belongs to the Audio page";
  // No frame is run between this press and the check, so the page must turn within the call
  // itself.
  controls().KeyDown("PageDown");
  EXPECT_EQ(ShownPage(), "Controls");
  controls().GamepadButtonDown("rightshoulder");
  EXPECT_EQ(ShownPage(), "Accessibility");
  controls().GamepadButtonDown("leftshoulder");
  controls().KeyDown("PageUp");
  EXPECT_EQ(ShownPage(), "Video");
  // From Video the first click goes back to Audio and the second wraps past the first page to the
  // last.
  game.Click(kSettings + "/PreviousPageButton");
  game.Click(kSettings + "/PreviousPageButton");
  EXPECT_EQ(ShownPage(), "Privacy") << "the pages turn round";

  // Tab walks the focus along the tabs, in reading order; Return presses the focused tab.
  game.Click(kSettings + "/AudioTab");
  engine::Button& video = game.ButtonAt(kSettings + "/VideoTab");
  // The bound of six presses makes a focus that never arrives fail the assertion below instead of
  // looping for ever.
  for (int i = 0; i < 6 && !video.focused; ++i) controls().KeyDown("Tab");
  ASSERT_TRUE(video.focused);
  controls().KeyDown("Return");
  EXPECT_EQ(ShownPage(), "Video");
  // Focus is still on the Video tab, so one step right reaches Controls and the button presses it.
  controls().GamepadButtonDown("dpright");
  controls().GamepadButtonDown("a");
  EXPECT_EQ(ShownPage(), "Controls");
}

// The sound's own settings are rows of the Audio page, and each reaches the sound as it is moved.
TEST_F(SettingsPages, TheAudioPageSetsAmbienceCaptionsAndHeadphones) {
  const std::string page = kSettings + "/AudioPage/";
  // A cast to a reference throws if the harness runs another kind of device, so the test stops
  // here rather than reading the wrong object.
  auto& device = dynamic_cast<engine::HeadlessAudioDevice&>(game.engine().audio());
  EXPECT_EQ(game.TextAt(page + "HeadphonesSwitch/Label"), "Off");
  game.Click(page + "HeadphonesSwitch");
  EXPECT_TRUE(device.headphones());
  EXPECT_EQ(game.TextAt(page + "HeadphonesSwitch/Label"), "On");
  game.Click(page + "CaptionsSwitch");
  EXPECT_EQ(settings::Read(game.engine(), settings::kCaptions), 1);
  EXPECT_EQ(game.TextAt(page + "CaptionsSwitch/Label"), "On");

  EXPECT_EQ(game.TextAt(page + "AmbienceVolumeValue"), "100%");
  // The slider counts from 0 to 100 while the mix holds a fraction: 50 shows as "50%" and arrives
  // as 0.5.
  game.Object(page + "AmbienceVolumeSlider").GetComponent<engine::Slider>()->SetValue(50);
  EXPECT_EQ(game.TextAt(page + "AmbienceVolumeValue"), "50%");
  EXPECT_FLOAT_EQ(device.mix().slider(engine::VolumeControl::Ambience), 0.5f);
  game.Click(page + "HeadphonesSwitch");
  EXPECT_FALSE(device.headphones());
}

TEST_F(SettingsPages, ABindingWaitsForAKeyAndSwapsAConflict) {
  game.Click(kSettings + "/ControlsTab");
  const std::string page = kSettings + "/ControlsPage/";
  EXPECT_EQ(game.TextAt(page + "UseKey/Label"), "E");
  EXPECT_EQ(game.TextAt(page + "HintGamepad/Label"), "Y");
  game.Click(page + "UseKey");
  // While the row waits for a key, a placeholder stands where the old key was.
  EXPECT_EQ(game.TextAt(page + "UseKey/Label"), "\xe2\x80\xa6");
  EXPECT_EQ(game.TextAt(kSettings + "/Status"), "Press a key or mouse button for Use (Esc to cancel)");
  controls().KeyDown("F");
  game.Frames(1);
  EXPECT_EQ(game.TextAt(page + "UseKey/Label"), "F");
  EXPECT_EQ(game.engine().services().store.GetString("settings.bind.use"), "F");
  EXPECT_EQ(game.TextAt(kSettings + "/Status"), "");

  // Use now holds F and Move Forward holds W. Taking W for Use hands F to Move Forward, so neither
  // action is left without a key.
  game.Click(page + "UseKey");
  controls().KeyDown("W");
  game.Frames(1);
  EXPECT_EQ(game.TextAt(page + "UseKey/Label"), "W");
  EXPECT_EQ(game.TextAt(page + "MoveForwardKey/Label"), "F") << "forward took use's old key";
  EXPECT_EQ(game.TextAt(kSettings + "/Status"), "W was on Move Forward: they have swapped");

  // The reset undoes both halves of the swap. It removes the stored entry instead of writing "E",
  // so a missing entry stands for the default.
  game.Click(page + "ResetControlsButton");
  EXPECT_EQ(game.TextAt(page + "UseKey/Label"), "E");
  EXPECT_EQ(game.TextAt(page + "MoveForwardKey/Label"), "W");
  EXPECT_FALSE(game.engine().services().store.HasKey("settings.bind.use"));
}

TEST_F(SettingsPages, PersonalisedAdsAreOffUntilTheirSwitchOnThePrivacyPageIsPressed) {
  game.Click(kSettings + "/PrivacyTab");
  EXPECT_EQ(ShownPage(), "Privacy");
  const std::string button = kSettings + "/PrivacyPage/PersonalisedadsSwitch";
  EXPECT_EQ(game.TextAt(kSettings + "/PrivacyPage/PersonalisedadsLabel"), "Personalised ads");
  EXPECT_EQ(game.TextAt(button + "/Label"), "Off");
  EXPECT_FALSE(game.engine().services().ads.personalisedAds());
  game.Click(button);
  EXPECT_EQ(game.TextAt(button + "/Label"), "On");
  EXPECT_EQ(game.engine().services().store.GetInt("settings.personalisedAds", -1), 1);
  EXPECT_TRUE(game.engine().services().ads.personalisedAds()) << "the next ad request asks for personalised ads";
  game.Click(button);
  // The fallback of -1 tells a stored 0 from a missing entry: switching off has to write 0, not
  // just delete the key.
  EXPECT_EQ(game.engine().services().store.GetInt("settings.personalisedAds", -1), 0);
  EXPECT_FALSE(game.engine().services().ads.personalisedAds());
}

}  // namespace
