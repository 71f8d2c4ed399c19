#pragma once
// The world as the player hears it: their own steps by what is underfoot (wood, tile, carpet,
// asphalt), one of the surface's takes at random, each a little different in pitch and weight;
// each area's own sound while they are in it (the house's hum, the street's wind, the shop's
// freezers), cross-faded from the last area's, with the area's happenings (a board settling, a far
// dog, a car) placed around them at random moments; the reverb of the room they stand in (each
// room of the house, the cold room, the park: boxes in the area, else the area's own); doors
// creaking where they swing, and keys jingling as they are taken. The doors and the happenings are
// muffled by the walls between them and the listener. Sounds only while the player is in play and
// the effects switch is on; while it sounds the interface sits lower in the mix.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Room.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/system/RandomSource.h"
#include "sound/StepVariants.h"

class WorldSounds : public engine::Behaviour {
 public:
  struct Area {
    engine::GameObject* root = nullptr;
    const engine::AudioClip* ambience = nullptr;
    const StepVariants* steps = nullptr;               // underfoot where the floor says nothing
    engine::Room room;                                 // where no box of `rooms` holds the player
    std::vector<const engine::AudioClip*> happenings;  // placed around the player now and then
    // A room within the area: a box from `from` to `to` in the area's own coordinates.
    struct Box {
      glm::vec3 from, to;
      engine::Room room;
    };
    std::vector<Box> rooms;  // the first that holds the player is the room
  };
  struct Surfaces {
    const StepVariants* wood = nullptr;
    const StepVariants* tile = nullptr;
    const StepVariants* carpet = nullptr;
    const StepVariants* asphalt = nullptr;
  };

  std::vector<Area> Areas;
  Surfaces Steps;
  const engine::AudioClip* DoorCreak = nullptr;
  const engine::AudioClip* Keys = nullptr;
  std::vector<engine::GameObject*> Doors;       // hinges, watched for swinging
  std::vector<std::string> KeyPaths;            // keys a level lets the player take
  engine::AudioSource* Feet = nullptr;          // flat; also places the doors' creaks
  engine::AudioSource* Surroundings = nullptr;  // flat, looping, on the ambience bus
  engine::AudioSource* Leaving = nullptr;       // the same, fading out the last area's sound

  static constexpr float kStepSeconds = 0.48f;
  static constexpr float kWalkingSpeed = 0.8f;
  static constexpr double kAreaFadeSeconds = 2.0;
  static constexpr float kStepPitchSpread = 0.05f;
  static constexpr float kStepQuietest = 0.75f;
  // An area's happenings: one every so often, somewhere this far around the player.
  static constexpr double kHappeningsFrom = 7.0, kHappeningsTo = 18.0;    // seconds apart
  static constexpr float kHappeningsNear = 6.0f, kHappeningsFar = 16.0f;  // metres
  static constexpr float kSwingDegrees = 0.2f;  // a door turning more than this in a frame is swinging
  // The area's sound comes up this long after the player gets control, not on the cut.
  static constexpr double kSettleSeconds = 1.5;  // a door turned this much since it last creaked creaks again

  // The step sounds of a floor's surface, or null when it has none of its own.
  const StepVariants* StepOf(engine::Surface surface) const;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Area* CurrentArea() const;
  const StepVariants* Underfoot(const Area* area) const;
  const engine::Room& RoomOf(const Area* area) const;
  void Reverb(const Area* area);
  void Walk(const Area* area);
  void Ambience(const Area* area);
  void Happenings(const Area* area);
  void Quiet();
  void DoorsSwinging();
  void KeysTaken();

  glm::vec3 lastPosition_{0.0f};
  bool placed_ = false;
  double nextStepAt_ = 0;
  double inPlaySince_ = 0;
  const Area* heardArea_ = nullptr;
  const char* heardRoom_ = nullptr;
  float areaLevel_ = 0;  // the current area's sound, 0..1 on its way in
  double nextHappeningAt_ = -1;
  engine::RandomSource random_{0xa4b1u};
  struct Swing {
    glm::quat last{1, 0, 0, 0};
    bool moving = false;
  };
  std::vector<Swing> doors_;
  struct Key {
    engine::Ref<engine::GameObject> object;
    bool there = false;
  };
  std::vector<Key> keys_;
};
