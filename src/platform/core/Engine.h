#pragma once
// The engine: objects, time and the frame. The application owns the services the game calls
// beside it (store, ads, analytics, browser: Services.h) and attaches them here.
//
// Errors, in this layer: a failure a caller can act on comes back as a value (a bool, StoreRead, an
// optional, a reason string) with at most one log line; a device or file that cannot be opened at
// start-up throws (WindowError, std::runtime_error) to the application's edge; misuse of the engine
// itself (a service asked for before it is attached) throws std::logic_error.
//
// One frame, in this order: platform events → main-thread queue → scene activation → start-up steps
// → physics → frame steps → delayed calls and routines → tweens → navigation → destruction → rendering.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DebugLog.h"
#include "platform/system/RandomSource.h"
#include "platform/system/SystemClock.h"
#include "platform/trace/Trace.h"
#include "platform/tween/Tween.h"

namespace engine {

class Behaviour;
class NavigationWorld;
class PhysicsWorld;
class Renderer;
class Services;
class Window;

// A template object: `build` gives each copy its components and children. A copy's creation steps
// run once it is complete, as a scene object's do.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

struct EngineConfig {
  std::filesystem::path dataDir;
  std::uint64_t seed = 0;
  bool echoLog = true;             // debug lines on standard error
  std::filesystem::path cacheDir;  // baked data kept between runs; empty: nothing is kept
};

// Work a subsystem does at its place in the frame (SDK clocks, physics, navigation, rendering).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Before the main-thread queue drains: SDK threads catch up with the real clock.
  virtual void AdvanceSdks(double /*realTime*/) {}
  // Right after it: what the SDKs have to tell the debug log.
  virtual void DeliverSdkReports() {}
  virtual void Physics(double /*scaledDelta*/) {}
  virtual void Navigation(double /*scaledDelta*/) {}
  virtual void Render() {}
};

class Engine {
 public:
  Engine(const EngineConfig& config, Trace& trace);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Services.
  Trace& trace;
  DebugLog log;
  SystemClock clock;
  RandomSource random;
  Input input;
  MainThreadQueue mainThread;
  TweenSystem tweens;
  SceneManager scenes;
  // The application's services; throws std::logic_error while none are attached.
  Services& services() const;
  void AttachServices(Services& services) { services_ = &services; }
  void DetachServices(const Services& services) {
    if (services_ == &services) services_ = nullptr;
  }
  AudioDevice& audio() { return *audio_; }
  void SetAudioDevice(std::unique_ptr<AudioDevice> device);
  void AddSystem(FrameSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }
  // The 3D world's systems, when the run has them (they register themselves when made).
  PhysicsWorld* physics() const { return physics_; }
  NavigationWorld* navigation() const { return navigation_; }
  void SetPhysics(PhysicsWorld* world) { physics_ = world; }
  void SetNavigation(NavigationWorld* world) { navigation_ = world; }
  // Where frames are drawn and shown, when the run has them (the application sets them).
  Renderer* renderer() const { return renderer_; }
  Window* window() const { return window_; }
  void SetPresentation(Renderer* renderer, Window* window) {
    renderer_ = renderer;
    window_ = window;
  }
  // The player's scale for the canvases' elements marked to follow it (the HUD): 1 as laid out.
  float uiScale = 1.0f;
  // Cameras on active objects, kept by the cameras themselves.
  std::vector<class Camera*> activeCameras;

  // Time.
  const Time& time() const { return time_; }
  void SetTimeScale(double scale);

  // One frame of `unscaledDelta` real seconds.
  void Frame(double unscaledDelta);

  // A cover over the whole game (a full-screen ad), as a phone pauses an app under one: while it is
  // up the game stands still (its scaled and unscaled time, start and frame steps, delayed calls,
  // routines, tweens, physics, navigation, scene activation and main-thread work all wait) and
  // game input is held back. Only the cover's own objects run, on the real clock. The hold ends
  // when the cover object is destroyed. SDK notifications still reach their adapters meanwhile.
  // `opaque`: the cover hides the whole window, so nothing under it need be drawn.
  void HoldGameUnder(GameObject& cover, bool opaque = false);
  // An opaque cover is up: the renderer draws only the cover.
  bool gameHidden() const { return coverOpaque_ && cover_; }
  // Runs `work` now, or in the first frame after the cover has gone (a reward paid once the ad
  // that earned it has closed).
  void WhenUncovered(std::function<void()> work);
  bool gameHeld() const { return static_cast<bool>(cover_); }
  // True when no cover is up, or the object is the cover or inside it.
  bool Reachable(const GameObject& object) const;

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A copy of the template at a world position and rotation, named "<name>(Clone)".
  GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  // The object (and its children) reads as destroyed at once and is removed at the end of the frame.
  void Destroy(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);
  // The objects without a parent that are not destroyed, in the order they were created.
  std::vector<GameObject*> Roots() const;
  // An object was created, given another parent, a component or destroyed: the roots and the
  // components by type are listed anew.
  void HierarchyChanged() {
    rootsListed_ = false;
    ++hierarchyGeneration_;
  }
  // "Root/Child/Grandchild" among the loaded objects, or null.
  GameObject* FindByPath(std::string_view path) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;  // on active objects
  std::size_t ObjectCount() const { return objects_.size(); }

  // Routines and delayed calls (used through Behaviour).
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }

  // Application state.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Ends the run with an error line; the normal application exit still runs (a missing link
  // found when a scene is built, and whatever escapes a frame, end the run here too).
  void Fail(std::string message);
  const std::optional<std::string>& failure() const { return failure_; }
  // Why the player's progress is not stored right now (empty once a save has gone through again);
  // a driven run ends with its own status when it ends unsaved.
  void SetUnsaved(std::optional<std::string> reason) { unsaved_ = std::move(reason); }
  const std::optional<std::string>& unsaved() const { return unsaved_; }
  void SetApplicationPaused(bool paused);
  // The window lost or regained the keyboard focus (the player switched to another window).
  void SetApplicationFocused(bool focused);
  void AddPauseListener(std::function<void(bool)> listener) { pauseListeners_.push_back(std::move(listener)); }
  // The application exit: exit steps of every behaviour, then every object destroyed.
  void Shutdown();

  // Called by the scene manager.
  void DestroySceneObjects();
  void BuildScene(const std::function<void()>& build);

  // Called by objects.
  bool deferringActivation() const { return deferActivation_; }
  void TrackBehaviour(Behaviour& behaviour) { behaviours_.push_back(&behaviour); }
  void BehaviourActivated(Behaviour& behaviour);
  void BehaviourDeactivated(Behaviour& behaviour);

 private:
  // Every behaviour of the objects has its links; else the run fails, naming the first missing.
  bool LinksComplete(const std::vector<GameObject*>& created);
  void RunStartSteps(bool held);
  void RunFrameSteps(bool held);
  void DestroyPending();
  void DestroyNow(GameObject& object);
  template <class Fn>
  void ForEachBehaviour(Fn fn, bool activeOnly);

  Time time_;
  Ref<GameObject> cover_;
  bool coverOpaque_ = false;
  std::vector<std::function<void()>> afterCover_;
  std::unique_ptr<AudioDevice> audio_;
  Services* services_ = nullptr;  // the application's, which detach before they go
  Scheduler scheduler_;
  RoutineRunner routines_;
  std::vector<FrameSystem*> systems_;
  PhysicsWorld* physics_ = nullptr;
  NavigationWorld* navigation_ = nullptr;
  Renderer* renderer_ = nullptr;
  Window* window_ = nullptr;
  // Scripts and the autoplay look objects up by path every frame; a scene holds thousands of
  // objects. Declared before the objects, which tell it of their going as they are destroyed.
  const std::vector<GameObject*>& ListedRoots() const;
  mutable std::vector<GameObject*> roots_;
  mutable bool rootsListed_ = false;
  // The components of each type looked for, on objects not yet removed, kept for as long as no
  // object or component comes or goes (the controls and the sound look for theirs every frame).
  struct ComponentsOfType {
    std::uint64_t generation = 0;
    std::vector<Component*> components;
  };
  mutable std::unordered_map<std::type_index, ComponentsOfType> componentsOfType_;
  std::uint64_t hierarchyGeneration_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Behaviour*> behaviours_;  // every behaviour of a live object, in the order they were added
  std::vector<Behaviour*> frameScratch_;
  std::uint64_t nextSerial_ = 0;
  bool deferActivation_ = false;
  bool hasPendingDestroy_ = false;
  bool sceneLoadedThisFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  std::optional<std::string> failure_;
  std::optional<std::string> unsaved_;
  std::vector<std::function<void(bool)>> pauseListeners_;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  ComponentsOfType& listed = componentsOfType_[std::type_index(typeid(T))];
  if (listed.generation != hierarchyGeneration_) {
    listed.components.clear();
    for (const auto& object : objects_)
      for (const auto& c : object->components())
        if (dynamic_cast<T*>(c.get())) listed.components.push_back(c.get());
    listed.generation = hierarchyGeneration_;
  }
  std::vector<T*> found;
  for (Component* c : listed.components) {
    const GameObject& object = c->gameObject();
    if (!object.IsDestroyed() && object.activeInHierarchy()) found.push_back(static_cast<T*>(c));
  }
  return found;
}

}  // namespace engine
