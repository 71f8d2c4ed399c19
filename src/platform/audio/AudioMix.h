#pragma once
// The mix every audio backend follows: each sound belongs to a bus, and a bus's gain is the
// player's master slider times the slider that reaches it, times what the game does to it (the
// threat ducking music and ambience, the interface sitting lower while a level is in play).
// Sliders are percent positions on a decibel curve, not amplitudes: 50 % is 15 dB down.

#include <array>
#include <cstddef>

namespace engine {

enum class Bus { Music, Ambience, Effects, Threat, Interface };
inline constexpr std::size_t kBusCount = 5;
const char* BusName(Bus bus);

// The player's volume sliders, each 0..1.
enum class VolumeControl { Master, Music, Effects, Ambience };
inline constexpr std::size_t kSliderCount = 4;
// The slider that reaches a bus beside the master: the threat and the interface are effects.
VolumeControl SliderOf(Bus bus);

class AudioMix {
 public:
  // The top of a slider is unity; its bottom (above zero, which is silence) this far down.
  static constexpr float kSliderRangeDb = 30.0f;
  // How far music and ambience go down with the threat at its nearest.
  static constexpr float kDuckDb = -10.0f;
  // The interface's jingles while a level is in play, against the menus.
  static constexpr float kInterfaceInPlayDb = -9.0f;
  // The duck comes in quickly and lets go slowly, so his nearness is felt as a pressure.
  static constexpr float kDuckAttackSeconds = 0.25f;
  static constexpr float kDuckReleaseSeconds = 1.5f;

  // A slider position (0..1) as an amplitude: 0 is silence, 1 unity, decibels in between.
  static float SliderGain(float position);
  static float DbToGain(float db);

  void SetSlider(VolumeControl slider, float position);
  float slider(VolumeControl slider) const { return sliders_[static_cast<std::size_t>(slider)]; }
  // How present the threat is now, 0 (gone) .. 1 (on top of the player): the duck follows it.
  void SetThreat(float presence);
  float threat() const { return threatTarget_; }
  void SetInPlay(bool inPlay) { inPlay_ = inPlay; }
  bool inPlay() const { return inPlay_; }
  // Moves the duck toward the threat; returns whether any bus gain changed.
  bool Advance(double seconds);
  // The duck in decibels on a bus now (0 on the buses it does not touch).
  float DuckDb(Bus bus) const;
  // Everything the mix does to a sound of `bus`: master, its slider, the duck, the interface drop.
  float BusGain(Bus bus) const;

 private:
  std::array<float, kSliderCount> sliders_{1, 1, 1, 1};
  float threatTarget_ = 0;
  float duck_ = 0;  // 0..1 of kDuckDb, following threatTarget_
  bool inPlay_ = false;
};

}  // namespace engine
