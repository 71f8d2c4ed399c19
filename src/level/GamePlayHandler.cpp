/*
 * Runs one attempt at the selected level, from scene set-up to result. Start switches on the
 * level's objects and leads, through the opening cut-scene or directly, to SkipCutCam, which hands
 * control to the player. From then on Interact casts a ray from the view, and each accepted use
 * schedules the next numbered checkpoint on that level's script. The ending comes through
 * StartEndCutCam, which plays the closing camera where there is one and reports the win through
 * the hooks. result_ ties these together: it leaves Open once, and uses and endings that come
 * later are refused.
 */
#include "level/GamePlayHandler.h"

#include <array>
#include <string_view>

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/Progress.h"
#include "level/LevelFacts.h"
#include "level/LevelScript.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/Registration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"

engine::Ref<GamePlayHandler> GamePlayHandler::instance;

const engine::BehaviourClass& GamePlayHandler::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(GamePlayHandler, SkipCutCam, StartEndCutCam, EnemyDead,
                                           InstantiateStarParticle, Interact, DestroyInstantiatedParticle);
  return cls;
}

namespace {

using levelscript::PlaceAt;
using levelscript::PlayEffect;
using levelscript::SetActive;
using levelscript::TimelineSeconds;

constexpr double kEndAfterKill = 5;         // from the kill shot to the closing routine
constexpr double kStarParticleSeconds = 2;  // how long a star's pick-up effect stays

int SelectedLevel() { return GameManager::instance ? GameManager::instance->LevelSelected : 0; }

// The layer of a name as the scene and the level scripts spell it.
engine::Layer LayerNamed(std::string_view name, engine::DebugLog& log) {
  constexpr std::array kLayers{engine::Layer::Default,
                               engine::Layer::TransparentFX,
                               engine::Layer::IgnoreRaycast,
                               engine::Layer::Water,
                               engine::Layer::UI,
                               GameLayer::Interactable,
                               GameLayer::Player,
                               GameLayer::Enemy};
  // A name that matches none of these puts the object on Default, where Interact's ray cannot find
  // it, since layer_mask holds the Interactable layer alone.
  for (const engine::Layer layer : kLayers)
    if (GameLayerName(layer) == name) return layer;
  log.Warning("No layer named '" + std::string(name) + "'; using Default");
  return engine::Layer::Default;
}

}  // namespace

void GamePlayHandler::Awake() { RegisterPerScene(*this, instance); }

Levels* GamePlayHandler::CurrentLevel() {
  const int l = SelectedLevel();
  // With ten records, 0 to 9 pass; callers must handle null for anything else.
  if (l < 0 || static_cast<std::size_t>(l) >= levels.size()) return nullptr;
  return &levels[static_cast<std::size_t>(l)];
}

void GamePlayHandler::Start() {
  if (const AudioClipsSource* clips = AudioClipsSource::Instance.Get()) {
    if (auto* sounds = SoundManager::instance(engine())) {
      sounds->StopBackgroundMusic(clips->MainMenuClip);
      sounds->PlayBackgroundMusic(clips->GamePlayClip);
    }
  }
  if (GameManager::instance) GameManager::instance->FromGamePlay = true;

  Levels* level = CurrentLevel();
  if (!level) {
    // A stored level beyond the scene's records: nothing to set up, but the scene stays usable.
    engine().log.Error("The gameplay scene has no level " + std::to_string(SelectedLevel()));
    return;
  }
  SetActive(level->LevelHandler, true);
  SetActive(level->Environment, true);
  // Both branches end in SkipCutCam. With a cut-scene the player arrives only after the wait,
  // while the rest of Start carries on and sets up stars, mask and enemy.
  if (level->StartCutCam) {
    StartCoroutine(StartCutCam());
  } else {
    SkipCutCam();
  }
  InstantiateStars();
  layer_mask = engine::LayerBit(GameLayer::Interactable);

  switch (levelfacts::Of(SelectedLevel()).enemy) {
    case EnemyAtStart::Shown: SetActive(Enemy, true); break;
    case EnemyAtStart::Hidden: SetActive(Enemy, false); break;
    case EnemyAtStart::AsTheSceneHasIt: break;
  }

  if (GameManager::instance) GameManager::instance->GameplayStart();
}

void GamePlayHandler::InstantiateStars() {
  const Levels* level = CurrentLevel();
  if (!level || !level->Star) return;
  const engine::Transform& marker = level->Star->transform();
  // At most three stars, one per child of the marker; a marker with two children gives two.
  for (std::size_t i = 0; i < 3 && i < marker.childCount(); ++i) {
    const engine::Transform& spot = marker.GetChild(i);
    engine().Instantiate(StarTemplate, spot.position(), spot.rotation());
  }
}

engine::Routine GamePlayHandler::StartCutCam() {
  // Not checked for null here: Start launches this routine only after finding both the record and
  // its camera.
  engine::GameObject* camera = CurrentLevel()->StartCutCam;
  camera->SetActive(true);
  cutcamtime = static_cast<float>(TimelineSeconds(*camera));
  co_await engine::WaitForSeconds(cutcamtime);
  SkipCutCam();
}

void GamePlayHandler::SkipCutCam() {
  if (Levels* level = CurrentLevel()) SetActive(level->StartCutCam, false);
  hooks.PlayBegins();
  // On an early skip StartCutCam is still waiting. Left running, it would call this method again
  // when the timeline ends and put the player back at the start position.
  StopAllCoroutines();
  ActivatePlayer();
}

void GamePlayHandler::ActivatePlayer() {
  const Levels* level = CurrentLevel();
  if (level) PlaceAt(Player, level->PlayerPos);
  SetActive(Player, true);
  hooks.PanelUp(false);
  SetActive(TimeHandler, true);
}

const Levels* GamePlayHandler::LevelRecord(int level) const {
  if (level < 0 || static_cast<std::size_t>(level) >= levels.size()) return nullptr;
  return &levels[static_cast<std::size_t>(level)];
}

// The first caller decides. After Won, asking for Lost changes nothing and returns false, while
// asking for Won again returns true.
bool GamePlayHandler::EndsAs(Result wanted) {
  if (result_ == Result::Open) result_ = wanted;
  return result_ == wanted;
}

bool GamePlayHandler::PlayerInPlay() const { return result_ == Result::Open && Player && Player->activeInHierarchy(); }

// EndsAs alone cannot stop a repeat, because it returns true again for a level already won; the
// test for Open does that.
void GamePlayHandler::StartEndCutCam() {
  // Once: a second call (two kill shots) would play the ending twice. After a catch the level is
  // lost, and the ending a checkpoint had scheduled is not played.
  if (result_ != Result::Open || !EndsAs(Result::Won)) {
    engine().log.Info(result_ == Result::Lost ? "The level is lost already: its ending is not played"
                                              : "The level's ending is playing already");
    return;
  }
  StartCoroutine(EndCutCam());
}

// The player goes off before the camera comes on, and Win is called last on both paths, after the
// full timeline if there is one.
engine::Routine GamePlayHandler::EndCutCam() {
  SetActive(Player, false);
  hooks.PanelUp(true);
  const Levels* level = CurrentLevel();
  // A level whose scene lacks its closing camera goes to the result at once too.
  if (levelfacts::Of(SelectedLevel()).closingCutScene && level && level->EndCutCam) {
    level->EndCutCam->SetActive(true);
    cutcamtime = static_cast<float>(TimelineSeconds(*level->EndCutCam));
    co_await engine::WaitForSeconds(cutcamtime);
  }
  hooks.Win();
}

// The level stays Open for the five seconds until the ending, so a loss decided in between still
// stands. Each further hit schedules another StartEndCutCam, but only the first to run can play
// the ending.
void GamePlayHandler::EnemyDead() {
  if (Enemy) {
    if (engine::Behaviour* wandering = Enemy->FindBehaviour("EnemyWandering")) wandering->CallOperation("StandStill");
    if (auto* animator = Enemy->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Dead");
  }
  Invoke(&GamePlayHandler::StartEndCutCam, kEndAfterKill);
}

// The player is inactive while being moved and active again at the end. Without NewPos the
// environments still change, but the player keeps the old position.
void GamePlayHandler::ChangeLocation(engine::GameObject* PreviousEnv, engine::GameObject* NewEnv,
                                     engine::Transform* NewPos) {
  hooks.FadeView();
  SetActive(PreviousEnv, false);
  SetActive(NewEnv, true);
  SetActive(PlayerLocationChangeCam, true);
  SetActive(Player, false);
  if (Player && NewPos) {
    PlaceAt(Player, NewPos);
    // The view turns with the body so the player looks the way the new spot faces.
    if (Player->transform().childCount() > 0) Player->transform().GetChild(0).SetRotation(NewPos->rotation());
  }
  SetActive(PlayerLocationChangeCam, false);
  SetActive(Player, true);
}

void GamePlayHandler::InstantiateStarParticle() {
  if (!Player) return;
  const engine::Transform& at = Player->transform();
  engine::GameObject& effect = engine().Instantiate(StarPickParticle, at.position(), at.rotation());
  InstantiatedStarParticle = &effect;
  Invoke(&GamePlayHandler::DestroyInstantiatedParticle, kStarParticleSeconds);
}

void GamePlayHandler::DestroyInstantiatedParticle() {
  // Only the effect spawned last is tracked; an earlier one stays.
  if (InstantiatedStarParticle) engine().Destroy(*InstantiatedStarParticle);
  InstantiatedStarParticle = nullptr;
}

void GamePlayHandler::WinLevel(int levelselected) {
  if (Gdata) Progress::RecordWin(*Gdata, levelselected, StarsCollected);
}

// The layer decides whether Interact's ray can hit the object, the tag what a hit does: "PickAble"
// destroys it, "Interactable" leaves it in place. Both must be set for an object to become usable.
void GamePlayHandler::Interactable(engine::GameObject* G, const std::string& Tag, const std::string& Layer) {
  if (!G) return;
  G->layer = LayerNamed(Layer, engine().log);
  G->tag = Tag;
}

// The sound plays on every press, even when nothing is in reach or the level is decided.
void GamePlayHandler::Interact() {
  PlayEffect(engine(), &AudioClipsSource::Interact);
  // A decided level takes no more uses: no checkpoint runs behind a catch or a closing camera.
  if (result_ != Result::Open) return;

  const engine::PhysicsWorld* physics = engine().physics();
  const engine::Camera* camera = engine::Camera::Main(engine());
  if (!physics || !camera) return;
  const engine::Transform& view = camera->transform();
  engine::RaycastHit hit;
  if (!physics->Raycast(view.position(), view.forward(), kInteractDistance, hit, layer_mask) || !hit.gameObject) return;

  engine::GameObject& target = *hit.gameObject;
  // Any other tag returns before the counter moves, so an object on the right layer can be
  // highlighted and still not count as a use.
  if (target.CompareTag("PickAble")) {
    engine().Destroy(target);
  } else if (!target.CompareTag("Interactable")) {
    return;
  }
  // The counter is passed before it is raised: the first use runs CheckPoint0, the second
  // CheckPoint1. It rises even if the level has no script to call, and without waiting for the
  // delayed checkpoint.
  PerformActionWithRespectToScript(SelectedLevel(), CheckPoint);
  ++CheckPoint;
}

// The script and its step are found by name: level 5 with count 1 gives "Level5Handler" and
// "CheckPoint1". Renaming a handler class or a checkpoint therefore breaks the link without a
// compile error.
void GamePlayHandler::PerformActionWithRespectToScript(int l, int f) {
  const std::string script = "Level" + std::to_string(l) + "Handler";
  if (l < 0 || static_cast<std::size_t>(l) >= levels.size() || !levels[static_cast<std::size_t>(l)].LevelHandler)
    return;
  if (engine::Behaviour* behaviour = levels[static_cast<std::size_t>(l)].LevelHandler->FindBehaviour(script))
    behaviour->Invoke("CheckPoint" + std::to_string(f), kCheckPointDelay);
}
