/*
 * Builds the gameplay canvas in code and fills the UIManager's pointers to the widgets it drives
 * afterwards. Build makes the canvas and the manager first, then runs one function per panel; each
 * adds its own subtree and stores what the manager needs. The order of those calls is also the
 * stacking order, since a later sibling lies over an earlier one, and that decides both what
 * covers what and which button gets a shared shortcut. Object names are part of the contract,
 * because the paths in the header find widgets by them.
 */
#include "scenes/GamePlayHud.h"

#include <string>

#include "core/GameManager.h"
#include "level/ChaseCue.h"
#include "level/GamePlayHandler.h"
#include "level/ImageFadeBlack.h"
#include "platform/system/Translations.h"
#include "platform/ui/ShortcutCap.h"
#include "platform/ui/TouchOnly.h"
#include "platform/ui/UiScaled.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/UiBuilder.h"
#include "ui/UIManager.h"

namespace hud {

namespace {

using engine::colors::white;

constexpr engine::Color kDark{0.2f, 0.15f, 0.1f, 1};
// The in-play widgets keep to the window's edges and corners at any window shape.
constexpr glm::vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottomRight{1, 0};

// Every HUD button clicks, then does its own work.
void Bind(engine::Button& button, UIManager& manager, void (UIManager::*action)()) {
  // Two listeners rather than one, with the click added first. The manager is captured by
  // reference and has to live as long as the button; both sit under the same canvas. The action is
  // copied, because the parameter is gone once this function returns.
  button.AddListener([&manager] { manager.GenericBtnClick(); });
  button.AddListener([&manager, action] { (manager.*action)(); });
}

// The name of the control that presses a button ("Esc", "E", the pad's "Start"), along the
// lower edge of its face.
void KeyCap(engine::Button& button, glm::vec2 size) {
  // The label is 40 high and its centre lies 22 above the lower edge. On a button 120 high that is
  // y = -60 + 22 = -38, so the label covers -58 to -18 and stays inside the face. The text starts
  // empty and is left to ShortcutCap.
  engine::Text& cap =
      ui::AddText(button.gameObject(), "KeyCap", {{0, -size.y / 2 + 22}, {size.x, 40}}, "", 30, {1.0f, 0.9f, 0.55f, 1});
  cap.gameObject().AddComponent<engine::ShortcutCap>();
}

// The button that Escape also presses: a panel's close or back button, or pause itself.
void BindEscape(engine::Button& button, UIManager& manager, void (UIManager::*action)()) {
  // Several buttons carry this same shortcut at once. The top-most one showing takes the press, so
  // an open panel's close button wins over the pause button beneath it.
  button.shortcut = "escape";
  Bind(button, manager, action);
}

// A panel over the level: child 0 the dimmed background, child 1 the box with the content.
engine::GameObject& Panel(engine::GameObject& canvas, const std::string& name, const std::string& title,
                          const SpriteSet& sprites, glm::vec2 boxSize = {1000, 700}) {
  // The background is added before the box because the child numbers and the stacking both follow
  // the order of creation. The title hangs 90 below the box's top edge: a box 700 high puts it at
  // y = 350 - 90 = 260.
  engine::GameObject& panel = ui::Element(canvas, name, ui::kFill);
  ui::AddImage(panel, "Background", ui::kFill, &sprites.dim);
  engine::GameObject& box = ui::AddImage(panel, "Content", {{0, 0}, boxSize}, &sprites.panel).gameObject();
  ui::AddText(box, "Title", {{0, boxSize.y / 2 - 90}, {boxSize.x - 100, 100}}, title, 72, kDark);
  // Hidden from birth; the callers go on filling the box while it is inactive, and opening it is
  // left to the manager.
  panel.SetActive(false);
  return panel;
}

// A widget of the play's HUD grows with the player's UI scale.
void Grows(engine::GameObject& widget, bool keepWidth = false) {
  widget.AddComponent<engine::UiScaled>([keepWidth](engine::UiScaled& s) { s.keepWidth = keepWidth; });
}

// Needs a panel with a direct child named "Content", as Panel makes it: the result of Find is used
// without a test.
engine::GameObject& ContentOf(engine::GameObject& panel) { return panel.transform().Find("Content")->gameObject(); }

// These two widgets get no pointer in the UIManager. Level scripts reach them through
// kDistanceMeter and kShootButton, so their names and their place directly under the main panel
// must match those paths. The meter's text has to stay its first child.
void LevelWidgets(engine::GameObject& main, const SpriteSet& sprites) {
  engine::GameObject& meter =
      ui::AddImage(main, "DistanceImg", {{0, -165}, {260, 80}, kTop}, &sprites.distanceMeter).gameObject();
  ui::AddText(meter, "Metres", ui::kFill, "", 48);
  Grows(meter);
  meter.SetActive(false);
  // The use control fires while it shows: the top-most button of a control takes its press.
  engine::Button& shoot =
      ui::AddButton(main, "ShootButton", {{-490, 200}, {220, 220}, kBottomRight}, &sprites.shootButton, "Shoot");
  // The button spans x from -600 to -380 and the Use button from -340 to -100, which leaves 40
  // units between them when both show.
  shoot.shortcut = "use";
  KeyCap(shoot, {220, 220});
  Grows(shoot.gameObject());
  shoot.gameObject().SetActive(false);
}

// The in-play layer. Widgets are placed from the corner or edge they are anchored to, so negative
// offsets lead inwards from the top and from the right. The panel is hidden as the last step and
// stays so until something activates it.
void MainPanel(engine::GameObject& canvas, UIManager& m, GamePlayHandler& controller, const SpriteSet& sprites) {
  engine::GameObject& main = ui::Element(canvas, "MainPanel", ui::kFill);
  m.MainPanel = &main;
  m.Crosshair = &ui::AddImage(main, "Crosshair", {{0, 0}, {40, 40}}, &sprites.crosshair);
  engine::GameObject& objective =
      ui::AddImage(main, "ObjectiveBar", {{0, -70}, {1100, 90}, kTop}, &sprites.objectiveBar).gameObject();
  m.InfoUpdate = &ui::AddText(objective, "InfoText", ui::kFill, "", 48);
  Grows(m.Crosshair->gameObject());
  Grows(objective, true);  // as wide as the corners leave room for
  engine::GameObject& time =
      ui::AddImage(main, "TimeBar", {{160, -70}, {240, 90}, kTopLeft}, &sprites.objectiveBar).gameObject();
  m.TimeText = &ui::AddText(time, "TimeText", ui::kFill, "00:00", 52);
  Grows(time);
  engine::GameObject& coins =
      ui::AddImage(main, "CoinBar", {{-180, -70}, {280, 90}, kTopRight}, &sprites.objectiveBar).gameObject();
  ui::AddImage(coins, "CoinIcon", {{-95, 0}, {70, 70}}, &sprites.coin);
  m.CoinText = &ui::AddText(coins, "CoinText", {{35, 0}, {180, 80}}, "0", 48);
  Grows(coins);
  // The right-hand column runs downwards from the top edge: the coin bar covers 25 to 115, this
  // button 160 to 280 and the hint button 310 to 430. A taller widget here has to push the ones
  // below it.
  engine::Button& pause =
      ui::AddButton(main, "PauseButton", {{-100, -220}, {120, 120}, kTopRight}, &sprites.hudButton, "II");
  BindEscape(pause, m, &UIManager::PauseBtn);
  KeyCap(pause, {120, 120});
  m.PauseButton = &pause;
  Grows(pause.gameObject());
  m.HintBtn = &ui::AddButton(main, "HintButton", {{-100, -370}, {120, 120}, kTopRight}, &sprites.hudButton, "?");
  m.HintBtn->shortcut = "hint";
  KeyCap(*m.HintBtn, {120, 120});
  Grows(m.HintBtn->gameObject());
  Bind(*m.HintBtn, m, &UIManager::OpenHintPanel);
  m.HintBtn->gameObject().SetActive(false);  // the HUD shows it from level 3 on
  engine::Button& use =
      ui::AddButton(main, "UseButton", {{-220, 200}, {240, 240}, kBottomRight}, &sprites.useButton, "Use");
  use.shortcut = "use";
  // Goes straight to the controller instead of through Bind, so a use press makes no button click.
  use.AddListener([&controller] { controller.Interact(); });
  use.gameObject().AddComponent<engine::TouchOnly>();
  Grows(use.gameObject());
  // Has to come after the Use button: the shoot button answers to the same "use" control, and as
  // the later sibling it is the top-most and takes the press.
  LevelWidgets(main, sprites);
  main.SetActive(false);
}

// Built without Panel, so there is no dimmed background and the level stays visible around the
// box, which sits 300 below the middle. It holds text only and has no button of its own to close
// it.
void ObjectivePanel(engine::GameObject& canvas, UIManager& m, const SpriteSet& sprites) {
  engine::GameObject& panel = ui::Element(canvas, "ObjectivePanel", ui::kFill);
  engine::GameObject& box =
      ui::AddImage(panel, "Content", {{0, -300}, {1300, 260}}, &sprites.objectiveBar).gameObject();
  ui::AddText(box, "Title", {{0, 70}, {1200, 70}}, "Objective", 52, {1.0f, 0.85f, 0.3f, 1});
  m.ObjectiveStartText = &ui::AddText(box, "ObjectiveText", {{0, -30}, {1250, 120}}, "", 44);
  panel.SetActive(false);
  m.ObjectivePanelStart = &panel;
}

void PausePanel(engine::GameObject& canvas, UIManager& m, const SpriteSet& sprites) {
  engine::GameObject& panel = Panel(canvas, "PausePanel", "Paused", sprites);
  engine::GameObject& box = ContentOf(panel);
  // The four buttons stand 130 apart and are 110 high, which leaves 20 between neighbours. Resume
  // holds the Escape shortcut, so the key that opened the pause also ends it.
  engine::Button& resume = ui::AddButton(box, "ResumeButton", {{0, 140}, {420, 110}}, &sprites.button, "Resume");
  BindEscape(resume, m, &UIManager::ResumeBtn);
  Bind(ui::AddButton(box, "SettingsButton", {{0, 10}, {420, 110}}, &sprites.button, "Settings"), m,
       &UIManager::OpenPauseSettings);
  Bind(ui::AddButton(box, "RestartButton", {{0, -120}, {420, 110}}, &sprites.button, "Restart"), m,
       &UIManager::RestartBtn);
  Bind(ui::AddButton(box, "MainMenuButton", {{0, -250}, {420, 110}}, &sprites.button, "Main Menu"), m,
       &UIManager::MainMenuBtn);
  m.PausePanel = &panel;
}

// The player's settings, opened from the pause panel over the paused level.
void PauseSettingsPanel(engine::GameObject& canvas, UIManager& m, const SpriteSet& sprites) {
  engine::GameObject& panel = Panel(canvas, "PauseSettingsPanel", "Settings", sprites, {1300, 960});
  engine::GameObject& box = ContentOf(panel);
  // The title a little higher and the pages a little lower, so the page tabs keep clear of it.
  box.transform().Find("Title")->gameObject().GetComponent<engine::RectTransform>()->position.y += 40;
  // With a box 960 high the title started at 480 - 90 = 390 and now stands at 430, clear of what
  // is built here.
  settings_ui::Build(box, sprites, {{-20, 230}, 82, 1240}, kDark);
  // This panel is added after the pause panel and so lies over it: Escape presses Back first, and
  // only the next press can reach Resume. The button covers y from -460 to -360, 20 above the
  // box's lower edge at -480.
  engine::Button& back = ui::AddButton(box, "BackButton", {{0, -410}, {360, 100}}, &sprites.button, "Back");
  BindEscape(back, m, &UIManager::ClosePauseSettings);
  m.PauseSettingsPanel = &panel;
}

// Two panels: the offer, where a hint is bought or earned, and the one that shows the hint's
// picture.
void HintPanels(engine::GameObject& canvas, UIManager& m, const SpriteSet& sprites) {
  engine::GameObject& offer = Panel(canvas, "HintPanel", "Need A Hint?", sprites);
  engine::GameObject& box = ContentOf(offer);
  // The label and the charge both come from kHintPrice, so they cannot drift apart; at 20 it reads
  // "Hint for 20 coins". The listeners are written out because Bind takes only actions without an
  // argument.
  engine::Button& buy =
      ui::AddButton(box, "BuyHintButton", {{0, 60}, {560, 130}}, &sprites.button,
                    engine::Format(engine::Counted("Hint for %s coins"), {std::to_string(kHintPrice)}));
  buy.AddListener([&m] { m.GenericBtnClick(); });
  buy.AddListener([&m] { m.PurcahseHint(kHintPrice); });
  // The 50 is only text here and the coins are paid through the manager, so a change of the reward
  // has to be made in both places.
  Bind(ui::AddButton(box, "WatchVideoButton", {{0, -110}, {560, 130}}, &sprites.button, "Watch Video +50"), m,
       &UIManager::WatchVideo);
  // The centre lies 60 inside the box's corner: 500 - 60 = 440 across and 350 - 60 = 290 up. The
  // button is 100 wide, so a margin of 10 is left. The hint picture's close button follows the
  // same rule in its larger box.
  engine::Button& closeOffer = ui::AddButton(box, "CloseButton", {{440, 290}, {100, 100}}, &sprites.roundButton, "X");
  BindEscape(closeOffer, m, &UIManager::CloseHintPanel);
  m.HintPanel = &offer;

  engine::GameObject& shown = Panel(canvas, "ShowHintPanel", "Hint", sprites, {1300, 900});
  engine::GameObject& frame = ContentOf(shown);
  // Starts without a sprite; the picture is set later through HintImg.
  m.HintImg = &ui::AddImage(frame, "HintImage", {{0, -40}, {1100, 620}}, nullptr);
  engine::Button& closeHint = ui::AddButton(frame, "CloseButton", {{590, 390}, {100, 100}}, &sprites.roundButton, "X");
  BindEscape(closeHint, m, &UIManager::CloseHint);
  m.ShowHintPanel = &shown;
}

// Neither button has a shortcut, so no key set here answers the question for the player.
// WatchVideo is the same method the hint offer calls, with no argument to tell them apart: which
// reward is due has to be known on the manager's side.
void WatchVideoPanel(engine::GameObject& canvas, UIManager& m, const SpriteSet& sprites) {
  engine::GameObject& panel = Panel(canvas, "WatchVideoPanel", "Out Of Time", sprites);
  engine::GameObject& box = ContentOf(panel);
  ui::AddText(box, "Message", {{0, 90}, {900, 100}}, engine::Counted("Watch a video for 40 more seconds?"), 44, kDark);
  Bind(ui::AddButton(box, "WatchVideoButton", {{0, -60}, {460, 130}}, &sprites.button, "Watch Video"), m,
       &UIManager::WatchVideo);
  Bind(ui::AddButton(box, "NoThanksButton", {{0, -220}, {460, 110}}, &sprites.hudButton, "No Thanks"), m,
       &UIManager::NoThanks);
  m.WatchVideoPanel = &panel;
}

// Content children: 0 the star row (slot i's first child is the filled star, hidden), 1 the title,
// 2 the coins won, 3 the Next button (hidden after the last level), then Restart and Main Menu.
void CompletePanel(engine::GameObject& canvas, UIManager& m, const SpriteSet& sprites) {
  // Made without Panel and its dimmed background, so Content is child 0 of this panel, not child
  // 1. Inside Content the child numbers come from the order of creation, so a new element belongs
  // after the Main Menu button.
  engine::GameObject& panel = ui::Element(canvas, "LevelCompletePanel", ui::kFill);
  engine::GameObject& box = ui::AddImage(panel, "Content", {{0, 0}, {1100, 820}}, &sprites.panel).gameObject();
  engine::GameObject& stars = ui::Element(box, "Stars", {{0, 230}, {600, 180}});
  for (int i = 0; i < 3; ++i) {
    // Slot centres fall at x = -200, 0 and 200; at 160 wide they leave 40 between them.
    engine::GameObject& slot =
        ui::AddImage(stars, "Star" + std::to_string(i), {{-200.0f + 200.0f * static_cast<float>(i), 0}, {160, 160}},
                     &sprites.starEmpty)
            .gameObject();
    // Hidden twice over, inactive and with an alpha of 0. Showing a star takes both: activating it
    // and raising its alpha.
    ui::AddImage(slot, "Filled", ui::kFill, &sprites.starFilled, {1, 1, 1, 0}).gameObject().SetActive(false);
  }
  ui::AddText(box, "Title", {{0, 350}, {900, 90}}, "Level Complete", 72, kDark);
  engine::GameObject& coins = ui::Element(box, "Coins", {{0, 80}, {500, 100}});
  ui::AddImage(coins, "CoinIcon", {{-120, 0}, {80, 80}}, &sprites.coin);
  m.ScoreWinText = &ui::AddText(coins, "ScoreText", {{40, 0}, {220, 90}}, "0", 64, kDark);
  Bind(ui::AddButton(box, "NextButton", {{0, -80}, {440, 120}}, &sprites.button, "Next"), m, &UIManager::NextBtn);
  Bind(ui::AddButton(box, "RestartButton", {{-240, -250}, {400, 110}}, &sprites.button, "Restart"), m,
       &UIManager::RestartBtn);
  Bind(ui::AddButton(box, "MainMenuButton", {{240, -250}, {400, 110}}, &sprites.button, "Main Menu"), m,
       &UIManager::MainMenuBtn);
  panel.SetActive(false);
  m.LevelCompletePanel = &panel;
}

// Laid out like the complete panel, again with Content as child 0.
void FailedPanel(engine::GameObject& canvas, UIManager& m, const SpriteSet& sprites) {
  engine::GameObject& panel = ui::Element(canvas, "LevelFailedPanel", ui::kFill);
  engine::GameObject& box = ui::AddImage(panel, "Content", {{0, 0}, {1100, 820}}, &sprites.panel).gameObject();
  ui::AddText(box, "Title", {{0, 330}, {900, 90}}, "Level Failed", 72, {0.6f, 0.1f, 0.1f, 1});
  engine::GameObject& coins = ui::Element(box, "Coins", {{0, 150}, {500, 100}});
  ui::AddImage(coins, "CoinIcon", {{-120, 0}, {80, 80}}, &sprites.coin);
  m.ScoreLoseText = &ui::AddText(coins, "ScoreText", {{40, 0}, {220, 90}}, "0", 64, kDark);
  Bind(ui::AddButton(box, "RestartButton", {{0, -20}, {440, 120}}, &sprites.button, "Try Again"), m,
       &UIManager::RestartBtn);
  // Shares NextBtn with the Next button of the complete panel, so a change to that method reaches
  // both results.
  Bind(ui::AddButton(box, "LevelsButton", {{-240, -200}, {400, 110}}, &sprites.button, "Levels"), m,
       &UIManager::NextBtn);
  Bind(ui::AddButton(box, "MainMenuButton", {{240, -200}, {400, 110}}, &sprites.button, "Main Menu"), m,
       &UIManager::MainMenuBtn);
  panel.SetActive(false);
  m.LevelFailed = &panel;
}

}  // namespace

// The context's game data and the controller must outlive the HUD: the manager keeps a pointer to
// the first, and button listeners hold a reference to the second. The returned manager is a
// component of the canvas, which owns it.
UIManager& Build(engine::Engine& e, const SceneContext& context, GamePlayHandler& controller) {
  const SpriteSet& sprites = context.content.sprites;
  engine::GameObject& canvas = ui::Canvas(e);
  UIManager& m = canvas.AddComponent<UIManager>([&context](UIManager& u) { u.Gdata = &context.records.gameData; });
  MainPanel(canvas, m, controller, sprites);
  // Over the view, under everything else: the moment he starts chasing, the edge pulses red.
  engine::Image& vignette = ui::AddImage(canvas, "ChaseVignette", ui::kFill, &sprites.chaseVignette);
  // The image fills the window and lies over the main panel, so it would otherwise take the
  // presses meant for the buttons beneath.
  vignette.catchesPointer = false;
  vignette.gameObject().SetActive(false);
  canvas.AddComponent<ChaseCue>([&](ChaseCue& cue) { cue.Vignette = &vignette; });
  ObjectivePanel(canvas, m, sprites);
  // A child of the canvas and not of the main panel, so it can show while that panel is hidden.
  // Unlike the panels it is left active here.
  m.SkipBtn = &ui::AddButton(canvas, "SkipButton", {{-160, 90}, {240, 100}, kBottomRight}, &sprites.hudButton, "Skip");
  m.SkipBtn->shortcut = "escape";
  KeyCap(*m.SkipBtn, {240, 100});
  Grows(m.SkipBtn->gameObject());
  m.SkipBtn->AddListener([&m] { m.GenericBtnClick(); });
  m.SkipBtn->AddListener([&controller] { controller.SkipCutCam(); });
  // The fade of a location change lies over the play but under every panel, so a pause or a
  // result opened while it fades shows at once.
  engine::Image& fade = ui::AddImage(canvas, "FadeImage", ui::kFill, &sprites.fade);
  fade.gameObject().AddComponent<ImageFadeBlack>();
  fade.gameObject().SetActive(false);
  m.FadedImage = &fade;
  PausePanel(canvas, m, sprites);
  PauseSettingsPanel(canvas, m, sprites);
  HintPanels(canvas, m, sprites);
  WatchVideoPanel(canvas, m, sprites);
  CompletePanel(canvas, m, sprites);
  FailedPanel(canvas, m, sprites);
  // Comes after the panel functions, when the manager's widget pointers are filled.
  m.AnswerTo(controller);
  // A video watched in the level pays its extra time or coins here.
  if (GameManager* game = GameManager::instance.Get())
    game->onVideoReward = [hud = engine::Ref<UIManager>(m)] {
      // The game manager may keep this callback after the HUD is gone. The Ref is tested for that
      // case, where a plain reference would dangle.
      if (hud) hud->OnWatchVideoSuccessful();
    };
  return m;
}

}  // namespace hud
