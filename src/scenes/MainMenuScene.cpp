// The main menu: the main panel, and the settings, information, privacy, gift and exit panels over it.

#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/DataFolder.h"
#include "platform/system/Translations.h"
#include "scenes/GameScenes.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/UiBuilder.h"
#include "ui/MainMenuHandler.h"
#include "ui/PrivacyStatement.h"
#include "ui/SettingsControls.h"

namespace {

using engine::colors::clear;
using engine::colors::white;

// Every menu button clicks, then does its own work.
void Bind(engine::Button& button, MainMenuHandler& menu, void (MainMenuHandler::*action)()) {
  // The listeners hold the handler by reference and the action by value, so the handler has to
  // live as long as the button does, while the action needs no storage beyond this call.
  button.AddListener([&menu] { menu.GenericBtnClick(); });
  button.AddListener([&menu, action] { (menu.*action)(); });
}

// A gift panel: child 0 the background that fades in, child 1 the content that pops in.
engine::GameObject& GiftPanel(engine::GameObject& canvas, const std::string& name, const std::string& message,
                              MainMenuHandler& menu, void (MainMenuHandler::*close)(), const SpriteSet& sprites) {
  // The panel is built in its closed state: a transparent background, the content at scale zero
  // and the whole inactive. The two children have their roles by index, so a further child has to
  // be added after them or go inside the content.
  engine::GameObject& panel = ui::Element(canvas, name, ui::kFill);
  ui::AddImage(panel, "Background", ui::kFill, &sprites.dim, clear);
  engine::GameObject& content = ui::AddImage(panel, "Content", {{0, 0}, {900, 600}}, &sprites.panel).gameObject();
  content.transform().localScale = glm::vec3(0);
  ui::AddImage(content, "Gift", {{0, 120}, {220, 220}}, &sprites.gift);
  ui::AddText(content, "Message", {{0, -60}, {800, 80}}, message, 52, {0.25f, 0.15f, 0.10f, 1});
  Bind(ui::AddButton(content, "CollectButton", {{0, -200}, {360, 110}}, &sprites.button, "Collect"), menu, close);
  panel.SetActive(false);
  return panel;
}

// A titled panel: child 0 the background; within it, child 0 the close button that shows only
// while the panel is fully open, child 1 the content box, child 2 the title.
struct TitledPanel {
  engine::GameObject* panel;
  engine::GameObject* content;
};
// The content box is returned along with the panel because the caller still has to fill it, while
// the background, the close button and the title are finished here.
TitledPanel MakeTitledPanel(engine::GameObject& canvas, const std::string& name, const std::string& title,
                            MainMenuHandler& menu, void (MainMenuHandler::*close)(), const SpriteSet& sprites,
                            glm::vec2 contentSize = {1100, 640}) {
  engine::GameObject& panel = ui::Element(canvas, name, ui::kFill);
  engine::GameObject& background = ui::AddImage(panel, "Background", ui::kFill, &sprites.dim, clear).gameObject();
  // The box hangs 40 below the centre, so its top edge is at half its height less 40. For the
  // default 1100 by 640 its top right corner is (550, 280) and the button's centre (560, 340). The
  // button is 110 high, so its lower edge, at 285, just clears the box.
  const glm::vec2 corner{contentSize.x / 2 + 10, contentSize.y / 2 + 20};
  engine::Button& closeButton =
      ui::AddButton(background, "CloseButton", {corner, {110, 110}}, &sprites.roundButton, "X");
  closeButton.shortcut = "escape";  // shown once the panel is fully open
  Bind(closeButton, menu, close);
  closeButton.gameObject().SetActive(false);
  engine::GameObject& content =
      ui::AddImage(background, "Content", {{0, -40}, contentSize}, &sprites.panel).gameObject();
  content.transform().localScale = glm::vec3(0);
  // The title and the background start transparent and the box at scale zero, so a panel that is
  // merely activated looks blank: whatever opens it has to bring in all three.
  ui::AddText(background, "Title", {{0, contentSize.y / 2 + 60}, {1000, 100}}, title, 72, clear);
  panel.SetActive(false);
  return {&panel, &content};
}

// The statement installed with the game; empty when this installation lacks it.
std::string ReadPrivacyStatement() {
  // A file that cannot be opened needs no check of its own: its buffer yields no characters, the
  // insertion only sets the fail bit of `text`, and `str()` then returns an empty string.
  std::ifstream in(engine::GameDataFolder() / "PRIVACY.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The handler is made before the canvas because every button's listeners refer to it. Its pointers
// to texts, buttons and panels are filled in as those objects are made, so it is complete only
// when this function returns.
void BuildMainMenuScene(engine::Engine& e, const SceneContext& context) {
  const SpriteSet& sprites = context.content.sprites;
  AddClipRegistry(e, context.content.clips);
  MainMenuHandler& menu = e.CreateObject("MainMenuHandler").AddComponent<MainMenuHandler>();
  // The handler keeps addresses of the shared game data and, below, of the sprites, so the records
  // and the content must outlive the scene.
  menu.Gdata = &context.records.gameData;
  menu.privacyPolicy = "https://hideaway-game.org/privacy";
  // The statement is cut into pages once, here. The text and page number on the privacy panel are
  // built empty, and the Next button steps through these pages.
  menu.privacyPages = PrivacyPages(ReadPrivacyStatement());
  // The handler gets both pictures of each switch, since the buttons further down are built with
  // the "on" picture whatever the player's setting is.
  menu.EffectButtonEnable = &sprites.effectsOn;
  menu.EffectButtonDisable = &sprites.effectsOff;
  menu.SoundButtonEnable = &sprites.musicOn;
  menu.SoundButtonDisable = &sprites.musicOff;

  engine::GameObject& canvas = ui::Canvas(e);

  engine::GameObject& main = ui::Element(canvas, "MainPanel", ui::kFill);
  ui::AddImage(main, "Background", ui::kFill, &sprites.menuBackground);
  menu.Logo = &ui::AddImage(main, "Logo", {{0, 250}, {820, 380}}, &sprites.logo);
  menu.PlayButton = &ui::AddButton(main, "PlayButton", {{0, -120}, {460, 150}}, &sprites.button, "Play");
  Bind(*menu.PlayButton, menu, &MainMenuHandler::PlayBtn);
  Bind(ui::AddButton(main, "SettingsButton", {{-840, -420}, {140, 140}}, &sprites.roundButton, "Settings"), menu,
       &MainMenuHandler::OpenSettingsBtn);
  Bind(ui::AddButton(main, "InfoButton", {{-670, -420}, {140, 140}}, &sprites.roundButton, "Info"), menu,
       &MainMenuHandler::OpenInfoBtn);
  Bind(ui::AddButton(main, "PrivacyButton", {{-500, -420}, {140, 140}}, &sprites.roundButton, "Privacy"), menu,
       &MainMenuHandler::PrivacyPolicyBtn);
  Bind(ui::AddButton(main, "ExitButton", {{840, -420}, {140, 140}}, &sprites.roundButton, "Exit"), menu,
       &MainMenuHandler::ExitButtonClick);
  menu.DailyRewardButton = &ui::AddButton(main, "DailyRewardButton", {{760, 180}, {260, 260}}, &sprites.gift, "Daily");
  // The button cannot be pressed as built, so no reward can be collected until the button is made
  // interactable.
  menu.DailyRewardButton->interactable = false;
  Bind(*menu.DailyRewardButton, menu, &MainMenuHandler::CollectDailyRewardBtn);
  menu.DailyRewardDueText = &ui::AddText(main, "DailyRewardDue", {{760, 10}, {360, 60}}, "", 36);
  menu.NoticeText = &ui::AddText(main, "Notice", {{0, -300}, {1500, 80}}, "", 36, {1, 0.85f, 0.5f, 1});
  menu.NoticeText->gameObject().SetActive(false);
  engine::GameObject& coins = ui::AddImage(main, "CoinBar", {{-700, 440}, {420, 110}}, &sprites.barFrame).gameObject();
  ui::AddImage(coins, "CoinIcon", {{-150, 0}, {90, 90}}, &sprites.coin);
  menu.CoinText = &ui::AddText(coins, "CoinText", {{40, 0}, {260, 90}}, "0", 56);

  // The music and effects switches on the right, the player's settings in rows beside them.
  const TitledPanel settings = MakeTitledPanel(canvas, "SettingPanel", "Settings", menu,
                                               &MainMenuHandler::CloseSettingsBtn, sprites, {1600, 780});
  // Only the outer panel is handed to the handler; the content box is used below as the parent of
  // the switches and rows.
  menu.SettingPanel = settings.panel;
  const engine::Color ink{0.25f, 0.15f, 0.10f, 1};
  menu.MusicButton = &ui::AddButton(*settings.content, "MusicButton", {{600, 190}, {170, 170}}, &sprites.musicOn);
  Bind(*menu.MusicButton, menu, &MainMenuHandler::MusicEnableBtn);
  ui::AddText(*settings.content, "MusicLabel", {{600, 70}, {300, 60}}, "Music", 44, ink);
  menu.EffectsButton =
      &ui::AddButton(*settings.content, "EffectsButton", {{600, -110}, {170, 170}}, &sprites.effectsOn);
  Bind(*menu.EffectsButton, menu, &MainMenuHandler::EffectsEnableBtn);
  ui::AddText(*settings.content, "EffectsLabel", {{600, -230}, {300, 60}}, "Effects", 44, ink);
  // The rows are centred on x = -200, so their value column ends at 400 and leaves the right side
  // of the box to the two switches, whose labels begin at 450.
  SettingsControls& rows = settings_ui::Build(*settings.content, sprites, {{-200, 215}, 86, 1500}, ink);
  // The switches belong to the Audio page alone. The key bindings' grid is 1500 wide and reaches x
  // = 750, so it would run across them if they stayed in view on its page. The four names must
  // match those given above, because the result of the lookup is used directly.
  for (const char* name : {"MusicButton", "MusicLabel", "EffectsButton", "EffectsLabel"})
    rows.extras.emplace_back(SettingsPage::Audio,
                             engine::Ref<engine::GameObject>(settings.content->transform().Find(name)->gameObject()));

  const TitledPanel privacy =
      MakeTitledPanel(canvas, "PrivacyPanel", "Privacy", menu, &MainMenuHandler::ClosePrivacyBtn, sprites, {1600, 800});
  menu.PrivacyPanel = privacy.panel;
  // The statement is 660 high around y = 40, so it ends at -290. The Next button below it, 90 high
  // around -340, starts at -295, which leaves 5 between them: a taller text area would need a
  // taller box.
  menu.PrivacyText = &ui::AddText(*privacy.content, "Statement", {{0, 40}, {1480, 660}}, "", 32, ink);
  menu.PrivacyText->align = engine::Text::Align::Left;
  menu.PrivacyPageText = &ui::AddText(*privacy.content, "Page", {{-560, -340}, {300, 60}}, "", 34, ink);
  Bind(ui::AddButton(*privacy.content, "NextButton", {{560, -340}, {260, 90}}, &sprites.button, "Next"), menu,
       &MainMenuHandler::NextPrivacyPageBtn);

  const TitledPanel info =
      MakeTitledPanel(canvas, "InfoPanel", "How To Play", menu, &MainMenuHandler::CloseInfoBtn, sprites);
  menu.InfoPanel = info.panel;
  // This text uses the default box of 1100 by 640, which leaves a margin of 50 at the sides and 40
  // above and below. Added lines have to fit the 560 of height at this font size.
  ui::AddText(*info.content, "Controls", {{0, 0}, {1000, 560}},
              "Move: W A S D or the arrows, the left stick, or the on-screen stick\n"
              "Look: the mouse, the right stick, or drag on the screen\n"
              "Use: E, the left mouse button, A on a gamepad, or the Use button\n"
              "Pause: Esc or Start (again to resume); Esc also skips a cut-scene\n"
              "Hint (from level 4): H, Y on a gamepad, or the ? button\n"
              "Menus: click or tap; arrows or the D-pad, then Enter or A\n"
              "Fullscreen: F11 or Alt+Enter\n"
              "Every key can be changed on the Controls page of the settings.\n\n"
              "Follow the objective, keep away from the enemy\nand finish before the time runs out.",
              34, {0.25f, 0.15f, 0.10f, 1});

  // The amount is part of the fixed wording and is not read from the game data, so a change of the
  // reward has to be made in this text too.
  menu.Coins200Panel = &GiftPanel(canvas, "Coins200Panel", engine::Counted("Welcome! You Got 200 Coins"), menu,
                                  &MainMenuHandler::CloseFirstTime200CoinsPanel, sprites);
  menu.Coins50Panel = &GiftPanel(canvas, "Coins50Panel", engine::Counted("Daily Reward: 50 Coins"), menu,
                                 &MainMenuHandler::Close50CoinsPanel, sprites);

  // Unlike the other panels this one is built in its open look, with a visible background and a
  // full-size box, so activating it is enough to show it.
  engine::GameObject& exit = ui::Element(canvas, "ExitPanel", ui::kFill);
  ui::AddImage(exit, "Background", ui::kFill, &sprites.dim);
  engine::GameObject& box = ui::AddImage(exit, "Box", {{0, 0}, {900, 500}}, &sprites.panel).gameObject();
  ui::AddText(box, "Message", {{0, 100}, {800, 100}}, "Do You Want To Exit?", 56, {0.25f, 0.15f, 0.10f, 1});
  Bind(ui::AddButton(box, "YesButton", {{-180, -120}, {300, 110}}, &sprites.button, "Yes"), menu,
       &MainMenuHandler::ConfirmExit);
  Bind(ui::AddButton(box, "NoButton", {{180, -120}, {300, 110}}, &sprites.button, "No"), menu,
       &MainMenuHandler::CancelExit);
  exit.SetActive(false);
  menu.ExitPanel = &exit;
  // The main panel is the one panel left active, so it is what the player sees first.
  menu.MainPanel = &main;
}
