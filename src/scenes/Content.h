/*
 * Holds the pictures and sounds that scenes draw on, as plain structs whose default member values
 * are the content itself. Constructing a Content therefore builds the whole set, hint pictures
 * included, with no separate loading call. Scenes and components take the addresses of single
 * sprites and clips, so a Content has to stay in place for as long as they use it.
 */
#pragma once
// The game's pictures and sounds, as the scenes reference them. Every picture is generated from
// its colours by its painter (the plain box when it names none); every sound from its name.

#include <array>
#include <string>

#include "core/GameData.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Sprite.h"
#include "scenes/SpritePictures.h"
#include "sound/WorldClipSet.h"

// One hint picture per checkpoint of each level, "hint_level<n>_cp<k>".
inline constexpr int kHintsPerLevel = 4;  // the most checkpoints a level has
using HintSprites = std::array<std::array<engine::Sprite, kHintsPerLevel>, GameData::kLevelCount>;
// Fills all kHintsPerLevel places for each level, so a level with fewer checkpoints still has
// valid sprites in its spare places. Both indices count from 0, in the array and in the names.
inline HintSprites MakeHintSprites() {
  HintSprites hints;
  for (int level = 0; level < GameData::kLevelCount; ++level)
    for (int k = 0; k < kHintsPerLevel; ++k) {
      // Red rises with the level and green with the checkpoint, so neighbouring hints look
      // different. Level 0, checkpoint 3 gives red 0.25 and green 0.35 + 0.45 = 0.80. Red reaches
      // 1.0 at level 15, so more levels than that need a smaller step.
      const float shade = 0.25f + 0.05f * static_cast<float>(level);
      hints[level][k] = {"hint_level" + std::to_string(level) + "_cp" + std::to_string(k),
                         {shade, 0.35f + 0.15f * static_cast<float>(k), 0.55f, 1},
                         {1.0f, 0.9f, 0.3f, 1},
                         sprite_pictures::Hint};
    }
  return hints;
}

// Each entry is a name, two colours and, where the plain box won't do, a painter. What the two
// colours mean is up to the painter, so changing a painter can call for new colours as well.
struct SpriteSet {
  engine::Sprite bootBackground{
      "boot_background", {0.05f, 0.05f, 0.10f, 1}, {0.20f, 0.10f, 0.30f, 1}, engine::PaintGradient};
  engine::Sprite logo{"logo", {0.95f, 0.85f, 0.30f, 1}, {0.60f, 0.10f, 0.10f, 1}, sprite_pictures::Logo};
  engine::Sprite barFrame{"bar_frame", {0.15f, 0.15f, 0.20f, 1}, {0.40f, 0.40f, 0.45f, 1}};
  engine::Sprite barFill{"bar_fill", {0.95f, 0.65f, 0.20f, 1}, {1.00f, 0.85f, 0.40f, 1}, engine::PaintBar};
  engine::Sprite menuBackground{
      "menu_background", {0.08f, 0.07f, 0.15f, 1}, {0.25f, 0.12f, 0.20f, 1}, engine::PaintGradient};
  engine::Sprite button{"button", {0.85f, 0.35f, 0.20f, 1}, {0.55f, 0.15f, 0.10f, 1}};
  engine::Sprite roundButton{
      "round_button", {0.25f, 0.55f, 0.85f, 1}, {0.10f, 0.25f, 0.50f, 1}, sprite_pictures::RoundButton};
  engine::Sprite panel{"panel", {0.95f, 0.92f, 0.85f, 1}, {0.45f, 0.30f, 0.20f, 1}, sprite_pictures::PanelBox};
  // Both colours are the same black at 0.75 opacity, which leaves what lies behind partly visible.
  engine::Sprite dim{"dim", {0, 0, 0, 0.75f}, {0, 0, 0, 0.75f}, engine::PaintFlat};
  engine::Sprite coin{"coin", {1.00f, 0.80f, 0.10f, 1}, {0.75f, 0.50f, 0.05f, 1}, sprite_pictures::Coin};
  engine::Sprite gift{"gift", {0.90f, 0.20f, 0.35f, 1}, {1.00f, 0.85f, 0.20f, 1}, sprite_pictures::Gift};
  // The empty and filled stars share one painter and differ only in colour, so swapping one for
  // the other keeps the outline.
  engine::Sprite starEmpty{
      "star_empty", {0.30f, 0.30f, 0.35f, 1}, {0.15f, 0.15f, 0.20f, 1}, sprite_pictures::StarPicture};
  engine::Sprite starFilled{
      "star_filled", {1.00f, 0.85f, 0.15f, 1}, {0.90f, 0.55f, 0.05f, 1}, sprite_pictures::StarPicture};
  engine::Sprite lock{"lock", {0.55f, 0.55f, 0.60f, 1}, {0.25f, 0.25f, 0.30f, 1}, sprite_pictures::Lock};
  engine::Sprite levelOpen{"level_open", {0.30f, 0.70f, 0.35f, 1}, {0.15f, 0.40f, 0.20f, 1}};
  engine::Sprite levelClosed{"level_closed", {0.35f, 0.35f, 0.40f, 1}, {0.20f, 0.20f, 0.25f, 1}};
  // Here the state is carried by both colour and painter: on is green and off is red, and the
  // music and effects pairs use the same colours, so only the picture tells them apart.
  engine::Sprite musicOn{"music_on", {0.30f, 0.75f, 0.40f, 1}, {1, 1, 1, 1}, sprite_pictures::MusicOn};
  engine::Sprite musicOff{"music_off", {0.55f, 0.25f, 0.25f, 1}, {1, 1, 1, 1}, sprite_pictures::MusicOff};
  engine::Sprite effectsOn{"effects_on", {0.30f, 0.75f, 0.40f, 1}, {1, 1, 1, 1}, sprite_pictures::EffectsOn};
  engine::Sprite effectsOff{"effects_off", {0.55f, 0.25f, 0.25f, 1}, {1, 1, 1, 1}, sprite_pictures::EffectsOff};
  engine::Sprite loadingSplash{
      "loading_splash", {0.10f, 0.08f, 0.18f, 1}, {0.90f, 0.60f, 0.70f, 1}, engine::PaintGradient};
  engine::Sprite loadingEarly{
      "loading_cone_empty", {0.85f, 0.65f, 0.40f, 1}, {0.95f, 0.95f, 0.95f, 1}, sprite_pictures::ConeEmpty};
  // The half and full cones use the same painter and first colour; only the second colour
  // separates them.
  engine::Sprite loadingMiddle{
      "loading_cone_half", {0.85f, 0.65f, 0.40f, 1}, {0.95f, 0.55f, 0.70f, 1}, sprite_pictures::ConeFilled};
  engine::Sprite loadingReady{
      "loading_cone_full", {0.85f, 0.65f, 0.40f, 1}, {0.55f, 0.35f, 0.20f, 1}, sprite_pictures::ConeFilled};
  engine::Sprite crosshair{"crosshair", {1, 1, 1, 1}, {0, 0, 0, 0}, sprite_pictures::Crosshair};
  // The marker colour: what to go for next (a door to try), drawn over the world.
  // The chase cue's red edge, pulsed when he starts chasing.
  engine::Sprite chaseVignette{"chase_vignette", {0.55f, 0.0f, 0.0f, 0.85f}, {0, 0, 0, 0}, sprite_pictures::Vignette};
  engine::Sprite marker{"marker", {1.0f, 0.78f, 0.15f, 1}, {0.1f, 0.05f, 0.0f, 0.7f}, sprite_pictures::Marker};
  engine::Sprite useButton{
      "use_button", {0.95f, 0.75f, 0.25f, 0.9f}, {0.45f, 0.25f, 0.05f, 0.9f}, sprite_pictures::RoundButton};
  engine::Sprite hudButton{"hud_button", {0.15f, 0.15f, 0.2f, 0.8f}, {0.6f, 0.6f, 0.7f, 0.8f}, sprite_pictures::HudBox};
  engine::Sprite objectiveBar{
      "objective_bar", {0.05f, 0.05f, 0.08f, 0.7f}, {0.3f, 0.3f, 0.35f, 0.7f}, sprite_pictures::HudBox};
  engine::Sprite fade{"fade", {1, 1, 1, 1}, {1, 1, 1, 1}, engine::PaintFlat};
  engine::Sprite distanceMeter{"distance_meter", {0.05f, 0.25f, 0.35f, 0.8f}, {0.4f, 0.85f, 0.95f, 0.8f}};
  engine::Sprite shootButton{"shoot_button", {0.75f, 0.12f, 0.1f, 0.9f}, {0.3f, 0.05f, 0.05f, 0.9f}};
  // Runs whenever a SpriteSet is constructed, so copying or rebuilding the set also copies or
  // rebuilds every hint sprite.
  HintSprites hints = MakeHintSprites();
};

// AddClipRegistry assigns these one by one, so a clip added here reaches the registry only when a
// line is added there too.
struct ClipSet {
  engine::AudioClip mainMenu{"main_menu_music", 32.0};
  engine::AudioClip gamePlay{"gameplay_music", 32.0};
  engine::AudioClip buttonClick{"button_click", 0.08};
  engine::AudioClip interact{"interact_tap", 0.12};
  engine::AudioClip lockClick{"lock_click", 0.25};
  engine::AudioClip levelFailed{"level_failed", 1.6};
  engine::AudioClip levelSuccess{"level_success", 1.8};
  engine::AudioClip playerDeath{"player_death", 2.2};
  engine::AudioClip gunFire{"gun_fire", 0.6};
  engine::AudioClip starCollect{"star_collect", 0.7};
};

// Pass this by reference: a copy has its own sprites and clips at other addresses, and pointers
// into a temporary copy would dangle.
struct Content {
  SpriteSet sprites;
  ClipSet clips;
  WorldClipSet worldClips;
};
