/*
 * Gives the player's surroundings their sound: room reverb, area ambience, occasional distant
 * noises, footsteps, doors and keys. Each Update picks the current area once and hands it to the
 * steps that depend on it, while walking, doors and keys are judged by what changed since an
 * earlier frame. Start must first record the doors' rotations and the keys. When effects are off
 * or the component is disabled, Quiet stops the loops and forgets the area and room, so both are
 * set up afresh later.
 */
#include "sound/WorldSounds.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/Translations.h"
#include "sound/Captions.h"
#include "sound/SoundSwitches.h"
#include "sound/WallOcclusion.h"

namespace {
constexpr float kFloorProbe = 2.5f;  // from the player's centre down to the floor, and a little more
constexpr float kDoorMiddle = 1.1f;  // above its hinge's foot
}  // namespace

const engine::BehaviourClass& WorldSounds::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(WorldSounds);
  return cls;
}

void WorldSounds::Start() {
  // A null door still gets an entry, because DoorsSwinging pairs Doors and doors_ by index.
  for (engine::GameObject* door : Doors)
    doors_.push_back({door ? door->transform().rotation() : glm::quat(1, 0, 0, 0), false});
  for (const std::string& path : KeyPaths) {
    engine::GameObject* key = engine().FindByPath(path);
    // A key not found now is recorded as not there, so KeysTaken does not take its absence for a
    // pickup.
    keys_.push_back({key, key != nullptr});
  }
}

const StepVariants* WorldSounds::StepOf(engine::Surface surface) const {
  using S = engine::Surface;
  switch (surface) {
    case S::WoodPlanks:
    case S::DarkWood: return Steps.wood;
    case S::Tiles: return Steps.tile;
    case S::Carpet:
    case S::Rug:
    case S::Grass: return Steps.carpet;
    case S::Asphalt:
    case S::Kerb:
    case S::Pavement: return Steps.asphalt;
    // Null tells Underfoot to fall back on the area's own steps.
    default: return nullptr;
  }
}

const WorldSounds::Area* WorldSounds::CurrentArea() const {
  // If several areas are active, the first in the list wins.
  for (const Area& area : Areas)
    if (area.root && area.root->activeInHierarchy()) return &area;
  return nullptr;
}

// The floor's own surface when it has one; else the area's.
const StepVariants* WorldSounds::Underfoot(const Area* area) const {
  if (const engine::PhysicsWorld* physics = engine().physics()) {
    engine::RaycastHit hit;
    if (physics->Raycast(transform().position(), {0, -1, 0}, kFloorProbe, hit,
                         engine::LayerBit(engine::Layer::Default)) &&
        hit.gameObject)
      if (const auto* renderer = hit.gameObject->GetComponent<engine::MeshRenderer>())
        if (const StepVariants* steps = StepOf(renderer->material.surface)) return steps;
  }
  return area ? area->steps : nullptr;
}

// The first of the area's rooms that holds the player, else the area's own.
const engine::Room& WorldSounds::RoomOf(const Area* area) const {
  if (!area) return engine::rooms::kDry;
  // Room boxes are measured from the area root's position, ignoring its rotation. With the root at
  // x = 100, a player at x = 103 is tested as 3. The lower faces belong to a box and the upper
  // ones do not, so a point on a face shared by two adjoining boxes falls in just one.
  const glm::vec3 at = transform().position() - area->root->transform().position();
  for (const Area::Box& box : area->rooms)
    if (glm::all(glm::greaterThanEqual(at, box.from)) && glm::all(glm::lessThan(at, box.to))) return box.room;
  return area->room;
}

void WorldSounds::Reverb(const Area* area) {
  const engine::Room& room = RoomOf(area);
  // The room is sent to the mix and traced only when its name changes; Quiet clears the remembered
  // name, which forces it to be sent again.
  if (heardRoom_ && std::string_view(heardRoom_) == room.name) return;
  heardRoom_ = room.name;
  engine().audio().SetRoom(room);
  engine().trace.Emit("room", {{"name", room.name}});
}

void WorldSounds::Update() {
  const Area* area = CurrentArea();
  if (!soundswitches::EffectsOn(engine())) return Quiet();
  Reverb(area);
  // Ambience and happenings wait until the component has been enabled for the settle time; reverb,
  // steps, doors and keys do not.
  if (engine().time().time - inPlaySince_ >= kSettleSeconds) {
    Ambience(area);
    Happenings(area);
  }
  Walk(area);
  DoorsSwinging();
  KeysTaken();
}

void WorldSounds::Walk(const Area* area) {
  const glm::vec3 position = transform().position();
  const double dt = engine().time().deltaTime;
  // Speed comes from the distance moved since the last frame: 0.05 in 0.02 s is 2.5. The first
  // frame has no earlier position and counts as standing, as does a frame with no elapsed time.
  const float speed = placed_ && dt > 0 ? glm::distance(position, lastPosition_) / static_cast<float>(dt) : 0.0f;
  lastPosition_ = position;
  placed_ = true;
  const double now = engine().time().time;
  if (speed < kWalkingSpeed || speed > 20.0f) {  // standing, or moved by a location change
    // Pushed forward on each standing frame, so the first step falls half an interval after
    // walking begins.
    nextStepAt_ = now + kStepSeconds / 2;
    return;
  }
  if (now < nextStepAt_ || !Feet) return;
  nextStepAt_ = now + kStepSeconds;
  if (const StepVariants* steps = Underfoot(area)) {
    const auto take = static_cast<std::size_t>(random_.Range(0, static_cast<int>(StepVariants::kCount)));
    Feet->PlayOneShot((*steps)[take], random_.Range(kStepQuietest, 1.0f),
                      random_.Range(1.0f - kStepPitchSpread, 1.0f + kStepPitchSpread));
  }
}

// A new area's sound comes in as the last one's goes out.
void WorldSounds::Ambience(const Area* area) {
  if (!Surroundings) return;
  // The loop now playing moves to Leaving at the level it had reached, so an area left at 0.4
  // fades out from 0.4 without a jump. A loop still fading there from an earlier change is cut
  // off.
  if (area != heardArea_) {
    if (Leaving) {
      if (Leaving->isPlaying()) Leaving->Stop();
      if (Surroundings->isPlaying() && Surroundings->clip) {
        Leaving->clip = Surroundings->clip;
        Leaving->loop = true;
        Leaving->SetVolume(areaLevel_);
        Leaving->Play();
      }
    }
    Surroundings->Stop();
    heardArea_ = area;
    areaLevel_ = 0;
    // A negative time makes Happenings draw a new first wait for this area.
    nextHappeningAt_ = -1;
  }
  // The share of full volume to move this frame: with a fade of 2 s, a frame of 0.02 s would move
  // it by 0.01.
  const auto step = static_cast<float>(engine().time().unscaledDeltaTime / kAreaFadeSeconds);
  if (Leaving && Leaving->isPlaying()) {
    Leaving->SetVolume(Leaving->volume() - step);
    if (Leaving->volume() <= 0) Leaving->Stop();
  }
  const engine::AudioClip* wanted = area ? area->ambience : nullptr;
  // An area without ambience stays silent, but the previous loop has already had its fade step
  // above.
  if (!wanted) return;
  if (!Surroundings->isPlaying()) {
    Surroundings->clip = wanted;
    Surroundings->loop = true;
    Surroundings->SetVolume(areaLevel_);
    Surroundings->Play();
  }
  areaLevel_ = std::min(1.0f, areaLevel_ + step);
  Surroundings->SetVolume(areaLevel_);
}

void WorldSounds::Happenings(const Area* area) {
  if (!area || area->happenings.empty() || !Surroundings) return;
  const double now = engine().time().time;
  // The first wait can be as short as half the usual minimum, so a new area may make itself heard
  // sooner.
  if (nextHappeningAt_ < 0)
    nextHappeningAt_ = now + random_.Range(static_cast<float>(kHappeningsFrom) / 2, static_cast<float>(kHappeningsTo));
  if (now < nextHappeningAt_) return;
  nextHappeningAt_ = now + random_.Range(static_cast<float>(kHappeningsFrom), static_cast<float>(kHappeningsTo));
  const auto which = static_cast<std::size_t>(random_.Range(0, static_cast<int>(area->happenings.size())));
  // A random direction on the full circle around the player, in radians. Angle 0 at distance 10
  // puts the sound 10 along x and 1.5 above the player's position.
  const float angle = random_.Range(0.0f, 6.2831853f);
  const float distance = random_.Range(kHappeningsNear, kHappeningsFar);
  const glm::vec3 at = transform().position() + glm::vec3(std::cos(angle) * distance, 1.5f, std::sin(angle) * distance);
  Surroundings->PlayOneShotAt(*area->happenings[which], at, 1.0f, 1.0f, wall_occlusion::Through(engine(), at));
}

void WorldSounds::DoorsSwinging() {
  // One creak a swing: when a door sets off; it may creak again once it has come to rest.
  for (std::size_t i = 0; i < Doors.size() && i < doors_.size(); ++i) {
    const engine::GameObject* door = Doors[i];
    if (!door || !door->activeInHierarchy()) continue;
    const glm::quat now = door->transform().rotation();
    // The turn since the last recorded rotation, in degrees: from 10 to 12 about one axis gives 2.
    // The threshold below therefore applies to a single frame's turn, not to the whole swing.
    const float turned = glm::degrees(glm::angle(glm::normalize(glm::inverse(doors_[i].last) * now)));
    doors_[i].last = now;
    const bool moving = turned > kSwingDegrees;
    if (moving && !doors_[i].moving && Feet && DoorCreak) {
      // Heard from the middle of its opening, where its sound comes from.
      const glm::vec3 hinge = door->transform().position();
      Feet->PlayOneShotAt(*DoorCreak, hinge, 1.0f, 1.0f,
                          wall_occlusion::Through(engine(), hinge + glm::vec3(0, kDoorMiddle, 0)));
      captions::Show(engine(), engine::N_("A door creaks"),
                     captions::Direction(engine(), door->transform().position()));
    }
    // Kept for the next frame, so only the change from resting to moving creaks.
    doors_[i].moving = moving;
  }
}

void WorldSounds::KeysTaken() {
  for (Key& key : keys_) {
    // A key counts as taken once its object reference has gone empty; clearing the flag keeps it
    // from being handled again.
    if (!key.there || key.object) continue;
    key.there = false;  // taken: jingle once
    if (Feet && Keys) Feet->PlayOneShot(*Keys);
  }
}

void WorldSounds::OnEnable() {
  // Restarts the settle time that Update measures each time the component is enabled.
  inPlaySince_ = engine().time().time;
  engine().audio().SetInPlay(true);
}

void WorldSounds::OnDisable() {
  engine().audio().SetInPlay(false);
  Quiet();
}

void WorldSounds::Quiet() {
  if (Surroundings && Surroundings->isPlaying()) Surroundings->Stop();
  if (Leaving && Leaving->isPlaying()) Leaving->Stop();
  // With no area remembered, the next Ambience call inside an area sees a change and fades in from
  // zero.
  heardArea_ = nullptr;
  heardRoom_ = nullptr;
  areaLevel_ = 0;
}
