#pragma once
// Level 9, the last: light the fire, live through his return in slow motion, pick up the gun and
// shoot him.

#include "level/LevelScriptBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

class Level9Handler : public LevelScriptBase {
 public:
  Level9Handler() : LevelScriptBase(9) {}

  engine::GameObject* PlayerMatchBox = nullptr;
  engine::GameObject* PlayerGun = nullptr;
  engine::Image* ShootButton = nullptr;  // its object is hidden until the gun is picked up; it calls Shoot
  engine::Prefab FireParticle;           // copied once where the fire is lit
  engine::Transform* NewPos = nullptr;   // the player's place after the mid-level cut-scene
  engine::Prefab GunFireParticle;        // the muzzle effect of every shot
  engine::Transform* PositionForGunFire = nullptr;
  engine::Prefab GunFireParticleHit;      // shown on the enemy a shot hits
  engine::Transform* EnemyPos = nullptr;  // the enemy's place after the mid-level cut-scene

  static constexpr double kSlowMotion = 0.5;
  static constexpr float kShotRange = 20.0f;
  static constexpr double kShotEffectSeconds = 2.0;

  void CheckPoint0();
  void CheckPoint1();
  void CheckPoint2();
  void Shoot();

  const engine::BehaviourClass& Class() const override;
  void Start() override;

 private:
  engine::Routine DuringCutCam();
  engine::Routine DestroyAfter(engine::Ref<engine::GameObject> copy, double seconds);
  // A copy of `effect` at `where`, gone after kShotEffectSeconds.
  void ShortLivedCopy(const engine::Prefab& effect, const engine::Transform& where);
};
