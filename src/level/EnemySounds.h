#pragma once
// The enemy heard before he is seen: his footsteps (one of several variants, each a little
// different in pitch and weight) and his breath placed where he is, on the threat bus (quieter
// with distance, placed by direction, muffled by the walls between him and the listener); the
// heartbeat over the music, louder and faster the nearer he is; the music and ambience ducked
// while he is near; a sting and the chase music when he starts to chase. Silent once he has
// caught the player or is gone, and when the player's sound switches are off.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/system/RandomSource.h"
#include "sound/WorldClipSet.h"

class EnemySounds : public engine::Behaviour {
 public:
  const WorldClipSet* Clips = nullptr;
  engine::AudioSource* Voice = nullptr;       // spatial, on the enemy: steps and breath
  engine::AudioSource* HeartLayer = nullptr;  // flat: the heartbeat, and the stings
  engine::AudioSource* ChaseLayer = nullptr;  // flat, on the music bus: the chase music
  engine::Transform* Player = nullptr;

  static constexpr float kWalkStepSeconds = 0.62f;
  static constexpr float kRunStepSeconds = 0.36f;
  static constexpr float kMovingSpeed = 0.3f;       // slower than this he stands
  static constexpr float kHeartFar = 12.0f;         // the heartbeat starts at this distance
  static constexpr float kHeartNear = 2.5f;         // and is at its loudest and fastest here
  static constexpr float kHeartLoudest = 0.35f;     // under his steps, which must carry
  static constexpr float kHeartFastest = 1.7f;      // times its resting tempo
  static constexpr float kDuckFar = 20.0f;          // the music starts to give way at this distance
  static constexpr float kDuckNear = 8.0f;          // and is fully ducked within this
  static constexpr float kStepPitchSpread = 0.06f;  // each step within this of its clip's pitch
  static constexpr float kStepQuietest = 0.8f;      // and between this and full gain
  static constexpr double kChaseFadeSeconds = 1.0;
  // His breath and the heartbeat come up this long after the player gets control, not on the cut.
  static constexpr double kSettleSeconds = 1.5;

  // The heartbeat's volume (0..1 of its loudest) for a distance between him and the player.
  static float HeartVolume(float distance);
  // How near the threat is for the mix (0 far .. 1 within kDuckNear).
  static float Presence(float distance);

  const engine::BehaviourClass& Class() const override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Hunting() const;
  bool Chasing() const;
  void Steps(float speed);
  void Heart(float distance);
  void Chase();
  void Silence();

  glm::vec3 lastPosition_{0.0f};
  bool placed_ = false;
  double nextStepAt_ = 0;
  bool stung_ = false;
  bool chasing_ = false;
  float chaseLevel_ = 0;
  double huntingSince_ = -1;  // none while the player is out of play
  engine::RandomSource random_{0x5eedu};
};
