#pragma once
// The gameplay HUD: the in-play panel with the use button and crosshair, the objective panel and
// skip button of the opening, and the pause, hint, extra-time and result panels.

#include "platform/core/Engine.h"
#include "scenes/SceneContext.h"

class GamePlayHandler;
class UIManager;

namespace hud {

inline constexpr const char* kMainPanel = "Canvas/MainPanel";
inline constexpr const char* kUseButton = "Canvas/MainPanel/UseButton";
// Widgets of the later levels, hidden until a level script shows them: the distance meter (its first
// child is the reading) and the shoot button, whose press the level binds.
inline constexpr const char* kDistanceMeter = "Canvas/MainPanel/DistanceImg";
inline constexpr const char* kShootButton = "Canvas/MainPanel/ShootButton";
inline constexpr const char* kShowHintPanel = "Canvas/ShowHintPanel";
inline constexpr const char* kSkipButton = "Canvas/SkipButton";
inline constexpr const char* kCompletePanel = "Canvas/LevelCompletePanel";
inline constexpr const char* kFailedPanel = "Canvas/LevelFailedPanel";
inline constexpr const char* kWatchVideoPanel = "Canvas/WatchVideoPanel";
inline constexpr const char* kNextButton = "Canvas/LevelCompletePanel/Content/NextButton";
inline constexpr const char* kCompleteMainMenuButton = "Canvas/LevelCompletePanel/Content/MainMenuButton";
inline constexpr const char* kFailedLevelsButton = "Canvas/LevelFailedPanel/Content/LevelsButton";
inline constexpr const char* kFailedMainMenuButton = "Canvas/LevelFailedPanel/Content/MainMenuButton";
inline constexpr const char* kNoThanksButton = "Canvas/WatchVideoPanel/Content/NoThanksButton";
inline constexpr int kHintPrice = 20;

UIManager& Build(engine::Engine& e, const SceneContext& context, GamePlayHandler& controller);

}  // namespace hud
