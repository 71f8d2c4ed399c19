#pragma once
// The enemy heard before he is seen: his footsteps and breath placed where he is (quieter with
// distance, panned by direction, muffled by the walls between him and the listener), and the
// heartbeat over the gameplay music, louder the nearer he is to the player. Silent once he has
// caught the player or is gone, and when the player's sound switches are off.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class EnemySounds : public engine::Behaviour {
 public:
  const engine::AudioClip* Step = nullptr;
  const engine::AudioClip* Breath = nullptr;
  const engine::AudioClip* Heartbeat = nullptr;
  const engine::AudioClip* Sting = nullptr;   // when he catches the player
  engine::AudioSource* Voice = nullptr;       // spatial, on the enemy: steps and breath
  engine::AudioSource* HeartLayer = nullptr;  // flat, with the music
  engine::Transform* Player = nullptr;

  static constexpr float kWalkStepSeconds = 0.62f;
  static constexpr float kRunStepSeconds = 0.36f;
  static constexpr float kMovingSpeed = 0.3f;   // slower than this he stands
  static constexpr float kThroughWalls = 0.3f;  // the share of his sound a wall lets through
  static constexpr float kHeartFar = 12.0f;     // the heartbeat starts at this distance
  static constexpr float kHeartNear = 2.5f;     // and is at its loudest here
  static constexpr float kBreathVolume = 0.55f;
  // His breath and the heartbeat come up this long after the player gets control, not on the cut.
  static constexpr double kSettleSeconds = 1.5;

  // The heartbeat's volume for a distance between him and the player.
  static float HeartVolume(float distance);

  const engine::BehaviourClass& Class() const override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Hunting() const;
  float Occlusion() const;
  void Steps(float speed);
  void Silence();

  glm::vec3 lastPosition_{0.0f};
  bool placed_ = false;
  double nextStepAt_ = 0;
  bool stung_ = false;
  double huntingSince_ = -1;  // none while the player is out of play
};
