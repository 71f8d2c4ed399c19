/*
 * Drives the game's frame and the life of its objects. Frame moves the clocks, then runs each step
 * in turn; while a cover is up, start and frame steps are narrowed to the cover's objects and most
 * other game steps are skipped. Objects made inside BuildScene wake only once the whole batch
 * exists, and waking queues the Start steps that RunStartSteps runs. Destroying only marks an
 * object; DestroyPending frees it late in the frame, so pointers taken during the steps stay
 * usable until then.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace engine {

Engine::Engine(const EngineConfig& config, Trace& traceSink)
    : trace(traceSink),
      log(traceSink, config.echoLog),
      random(config.seed),
      audio_(std::make_unique<HeadlessAudioDevice>([this] { return time_.realTime; })) {
  trace.SetClock([this] { return TraceStamp{time_.time, time_.unscaledTime, time_.frameCount}; });
}

Engine::~Engine() {
  // Exit steps run while the trace still has its clock, so their lines are stamped. The clock
  // reads this engine's time, so it must be taken off before the engine goes.
  Shutdown();
  trace.SetClock(nullptr);
}

Services& Engine::services() const {
  if (!services_) throw std::logic_error("engine: no services attached (make an engine::Services for this engine)");
  return *services_;
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

void Engine::SetTimeScale(double scale) {
  time_.timeScale = std::max(0.0, scale);
  trace.Emit("timescale", {{"value", time_.timeScale}});
}

void Engine::Frame(double unscaledDelta) {
  sceneLoadedThisFrame_ = false;
  // Read once, so a cover put up during this frame holds the steps only from the next one.
  const bool held = gameHeld();
  ++time_.frameCount;
  time_.realDeltaTime = unscaledDelta;
  time_.realTime += unscaledDelta;
  time_.unscaledDeltaTime = held ? 0 : unscaledDelta;
  // With a time scale of 0.5 and a delta of 0.02 s, game time gains 0.01 s. Under a cover it gains
  // 0, while realTime still gains 0.02.
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;

  input.BeginFrame();
  for (FrameSystem* system : systems_) system->AdvanceSdks(time_.realTime);
  mainThread.Drain();
  for (FrameSystem* system : systems_) system->DeliverSdkReports();
  if (!held) {
    // The list is emptied before its work runs, so work that puts up another cover and queues more
    // adds to a fresh list, not the one being walked.
    for (auto& work : std::exchange(afterCover_, {})) work();
    sceneLoadedThisFrame_ = scenes.Activate(*this);
  }
  RunStartSteps(held);
  if (sceneLoadedThisFrame_) trace.Emit("scene", {{"name", scenes.activeScene()}});
  if (!held)
    for (FrameSystem* system : systems_) system->Physics(time_.deltaTime);
  RunFrameSteps(held);
  if (!held) {
    scheduler_.RunDue(time_.time + kTimeEpsilon, log);
    routines_.Resume(time_, log);
    tweens.Update(time_.deltaTime, unscaledDelta);
    for (FrameSystem* system : systems_) system->Navigation(time_.deltaTime);
  }
  // Runs under a cover too, so that a cover destroyed while it is up is still removed.
  DestroyPending();
  audio_->Advance(unscaledDelta);
  for (FrameSystem* system : systems_) system->Render();
}

void Engine::HoldGameUnder(GameObject& cover, bool opaque) {
  cover_ = Ref<GameObject>(cover);
  coverOpaque_ = opaque;
  trace.Emit("hold", {{"cover", cover.name}});
}

void Engine::WhenUncovered(std::function<void()> work) {
  if (gameHeld()) {
    afterCover_.push_back(std::move(work));
  } else {
    work();
  }
}

bool Engine::Reachable(const GameObject& object) const {
  const GameObject* cover = cover_.Get();
  if (!cover) return true;
  for (const Transform* at = &object.transform(); at; at = at->parent())
    if (&at->gameObject() == cover) return true;
  return false;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  // The vector may grow when waking this object creates others, but each object stays at its own
  // heap address, so the reference below holds.
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  HierarchyChanged();
  GameObject& object = *objects_.back();
  object.serial_ = nextSerial_++;
  if (parent) {
    object.transform().SetParent(&parent->transform());
  } else {
    object.RefreshActivation();
  }
  return object;
}

GameObject& Engine::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
  GameObject* copy = nullptr;
  // Position, rotation and components are all set before the copy wakes. Inside another build, the
  // copy wakes when the outer build ends.
  BuildScene([&] {
    copy = &CreateObject(prefab.name + "(Clone)", parent);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    if (prefab.build) prefab.build(*copy);
  });
  return *copy;
}

void Engine::Destroy(GameObject& object) {
  object.MarkDestroyed();
  hasPendingDestroy_ = true;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The flag goes on the topmost parent, since DestroySceneObjects reads it only from roots.
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  root->survivesSceneLoads_ = true;
}

const std::vector<GameObject*>& Engine::ListedRoots() const {
  if (!rootsListed_) {
    roots_.clear();
    for (const auto& object : objects_)
      if (!object->IsDestroyed() && !object->transform().parent()) roots_.push_back(object.get());
    rootsListed_ = true;
  }
  return roots_;
}

std::vector<GameObject*> Engine::Roots() const { return ListedRoots(); }

GameObject* Engine::FindByPath(std::string_view path) const {
  std::vector<std::string_view> parts;
  // Empty parts are dropped: "/Root//Door/" gives "Root" and "Door". An empty path, or one of
  // slashes alone, finds nothing.
  for (std::size_t begin = 0; begin <= path.size();) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    if (end > begin) parts.push_back(path.substr(begin, end - begin));
    begin = end + 1;
  }
  if (parts.empty()) return nullptr;
  for (GameObject* root : ListedRoots()) {
    // Several roots may share a name; when the rest of the path fails under one, the next is
    // tried.
    if (root->name != parts.front()) continue;
    Transform* at = &root->transform();
    for (std::size_t i = 1; at && i < parts.size(); ++i) at = at->Find(parts[i]);
    if (at && !at->gameObject().IsDestroyed()) return &at->gameObject();
  }
  return nullptr;
}

void Engine::Fail(std::string message) {
  // The first failure is the one logged and kept; later ones only ask to quit again.
  if (!failure_) {
    log.Error(message);
    failure_ = std::move(message);
  }
  Quit();
}

void Engine::SetApplicationPaused(bool paused) {
  ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); }, true);
  for (const auto& listener : pauseListeners_) listener(paused);
}

void Engine::SetApplicationFocused(bool focused) {
  ForEachBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); }, true);
}

template <class Fn>
void Engine::ForEachBehaviour(Fn fn, bool activeOnly) {
  // A copy, since steps may add behaviours; objects destroyed meanwhile stay allocated until the
  // destruction step, so their pointers remain safe to test.
  frameScratch_ = behaviours_;
  // The copy lives in one member shared by every pass, so a step must not start another pass while
  // this one is walking it.
  for (Behaviour* b : frameScratch_) {
    const GameObject& object = b->gameObject();
    if (object.IsDestroyed() || (activeOnly && !object.activeInHierarchy())) continue;
    fn(*b);
  }
}

void Engine::BehaviourActivated(Behaviour& b) {
  // Set before the call, so that activation arriving again from within Awake does not run it
  // twice. Awake runs even for a disabled behaviour.
  if (!b.awoken_) {
    b.awoken_ = true;
    b.Awake();
  }
  // Checked after Awake, which may itself destroy, deactivate or disable.
  if (b.gameObject().IsDestroyed() || !b.gameObject().activeInHierarchy() || !b.enabled_) return;
  if (!b.enabledNotified_) {
    b.enabledNotified_ = true;
    b.OnEnable();
  }
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStart_.emplace_back(b);
  }
}

void Engine::BehaviourDeactivated(Behaviour& b) {
  if (b.enabledNotified_) {
    b.enabledNotified_ = false;
    b.OnDisable();
  }
  // Disabling just the behaviour leaves its routines running; they stop when its object is
  // inactive.
  if (!b.gameObject().activeInHierarchy()) routines_.StopAll(b);
}

void Engine::RunStartSteps(bool held) {
  // Taking the batch out first means that behaviours queued by a Start step wait for the next
  // frame.
  auto batch = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : batch) {
    Behaviour* b = ref.Get();
    if (!b) continue;
    if (held && !Reachable(b->gameObject())) {  // starts once the cover has gone
      pendingStart_.push_back(std::move(ref));
      continue;
    }
    // Cleared before the test, so a behaviour disabled since it was queued can be queued again
    // when it is next enabled.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
  }
}

void Engine::RunFrameSteps(bool held) {
  ForEachBehaviour(
      [this, held](Behaviour& b) {
        if (held && !Reachable(b.gameObject())) return;
        // A behaviour woken too late for this frame's start steps gets no Update until its Start
        // has run.
        if (b.started_ && b.isActiveAndEnabled()) b.Update();
      },
      true);
}

void Engine::DestroyNow(GameObject& object) {
  for (const auto& c : object.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) {
      c->OnRemoved();
      continue;
    }
    if (b->enabledNotified_) {
      b->enabledNotified_ = false;
      b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    // Cancelled after the exit steps, so calls and routines those steps began go as well.
    scheduler_.Cancel(*b);
    routines_.StopAll(*b);
  }
}

void Engine::DestroyPending() {
  // Exit steps may destroy further objects; those get their own steps in the next round.
  while (hasPendingDestroy_) {
    hasPendingDestroy_ = false;
    std::unordered_set<GameObject*> doomed;
    std::vector<GameObject*> order;
    for (const auto& object : objects_)
      if (object->IsDestroyed()) order.push_back(object.get());
    doomed.insert(order.begin(), order.end());
    // Every exit step of the round runs before anything is freed, so doomed objects can still
    // reach each other. If A's OnDestroy destroys B, A goes in this round and B in the next.
    for (GameObject* object : order) DestroyNow(*object);
    // Must come before the objects are erased, since the test reads each behaviour's object.
    std::erase_if(behaviours_, [&](Behaviour* b) { return doomed.contains(&b->gameObject()); });
    std::erase_if(objects_, [&](const auto& object) { return doomed.contains(object.get()); });
    HierarchyChanged();
  }
}

void Engine::DestroySceneObjects() {
  for (GameObject* root : Roots())
    if (!root->survivesSceneLoads_) root->MarkDestroyed();
  hasPendingDestroy_ = true;
  DestroyPending();
}

void Engine::BuildScene(const std::function<void()>& build) {
  if (deferActivation_) {  // inside another build, which activates everything when it ends
    build();
    return;
  }
  // Serials only rise, so they mark the batch: if the next is 40 and the build makes three
  // objects, 40 to 42 are woken and older ones left alone.
  const std::uint64_t firstNew = nextSerial_;
  deferActivation_ = true;
  build();
  // Lifted before waking, so that a build started from an Awake step activates its own objects.
  deferActivation_ = false;
  // Creation steps of the new scene's active objects, parents first, in the order they were made.
  std::vector<GameObject*> created;
  // Gathered first, because waking may add to objects_ during the walk.
  for (const auto& object : objects_)
    if (object->serial_ >= firstNew) created.push_back(object.get());
  if (!LinksComplete(created)) return;
  for (GameObject* object : created)
    if (!object->IsDestroyed()) object->RefreshActivation();
}

bool Engine::LinksComplete(const std::vector<GameObject*>& created) {
  for (const GameObject* object : created) {
    if (object->IsDestroyed()) continue;
    for (const auto& component : object->components()) {
      const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
      if (!behaviour) continue;
      if (const std::string missing = behaviour->MissingLink(); !missing.empty()) {
        // Nothing of the new objects wakes: the run ends through the normal exit instead.
        Fail(object->Path() + ": " + std::string(behaviour->ClassName()) + " has no " + missing +
             ", so the scene cannot run.");
        return false;
      }
    }
  }
  return true;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set at once, so the destructor's call does nothing after an explicit shutdown.
  shutDown_ = true;
  ForEachBehaviour(
      [](Behaviour& b) {
        if (b.awoken_) b.OnApplicationQuit();
      },
      true);
  // Objects that survive scene loads are destroyed here too.
  for (const auto& object : objects_) object->MarkDestroyed();
  hasPendingDestroy_ = true;
  DestroyPending();
  routines_.Clear();
  scheduler_.Clear();
  tweens.Clear();
}

}  // namespace engine
