#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/audio/AudioClip.h"
#include "sound/StepVariants.h"

// The sounds of the world beside the ten clips: his steps and breath, the heartbeat that rises as
// he nears, the chase, and the answer of something that will not open.
struct WorldClipSet {
  engine::AudioClip enemyStep{"enemy_step", 0.4};  // the first of his steps' variants
  engine::AudioClip enemyStep2{"enemy_step_2", 0.4};
  engine::AudioClip enemyStep3{"enemy_step_3", 0.4};
  engine::AudioClip enemyStep4{"enemy_step_4", 0.4};
  engine::AudioClip enemyStep5{"enemy_step_5", 0.4};
  engine::AudioClip enemyBreath{"enemy_breath", 4.0};  // loops
  engine::AudioClip heartbeat{"heartbeat", 4.0};       // loops; its tempo rises with his nearness
  engine::AudioClip locked{"door_locked", 0.45};
  engine::AudioClip caughtSting{"caught_sting", 1.5};
  engine::AudioClip chaseSting{"chase_sting", 1.4};   // he has seen the player
  engine::AudioClip chaseMusic{"chase_music", 16.0};  // loops over the gameplay music while he chases
  // The player's steps by what is underfoot.
  StepVariants stepWood{"step_wood", 0.3};
  StepVariants stepTile{"step_tile", 0.25};
  StepVariants stepCarpet{"step_carpet", 0.3};
  StepVariants stepAsphalt{"step_asphalt", 0.3};
  engine::AudioClip doorCreak{"door_creak", 1.2};
  engine::AudioClip keys{"keys_jingle", 0.6};
  // Each area's own sound, looping while the player is there, and what happens in it now and then.
  engine::AudioClip houseAmbience{"house_hum", 12.0};
  engine::AudioClip streetAmbience{"street_wind", 12.0};
  engine::AudioClip shopAmbience{"shop_freezers", 6.0};
  engine::AudioClip houseCreak{"house_creak", 0.8};
  engine::AudioClip dogBark{"dog_bark", 0.9};
  engine::AudioClip farCar{"car_far", 4.0};

  // His steps' variants, one chosen at random each step.
  const engine::AudioClip* EnemySteps(std::size_t i) const {
    const engine::AudioClip* steps[] = {&enemyStep, &enemyStep2, &enemyStep3, &enemyStep4, &enemyStep5};
    return steps[i % 5];
  }
  static constexpr std::size_t kEnemyStepVariants = 5;
};
