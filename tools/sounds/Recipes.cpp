#include "Recipes.h"

#include <cmath>

namespace sounds {

static_assert(sizeof(ClipSet) == 10 * sizeof(engine::AudioClip), "every clip of the clip set needs a recipe here");

namespace {

using clip_loudness::Kind;
constexpr double kBeat = 0.5;  // both themes at 120 beats a minute: 32 s is 16 bars

// A sustained, slightly detuned pair of tones: a soft pad.
void AddPad(Track& track, double onset, double duration, double semitones, double gain) {
  const Envelope pad{.attack = 0.6, .hold = duration - 1.2, .decay = 1.5, .release = 0.6};
  const double f = Pitch(semitones);
  track.Add(onset, duration, pad, gain, Tone(f, {1, 0.3, 0.12}));
  track.Add(onset, duration, pad, gain * 0.6, Tone(f * 1.004, {1, 0.2}));
}

// A sung line: a gentle vibrato that sets in after the note starts.
Voice Sung(double frequency) {
  return [frequency, phase = 0.0](double t) mutable {
    const double depth = 0.004 * std::min(1.0, t / 0.4);
    phase += frequency * (1 + depth * std::sin(2 * kPi * 5.0 * t)) / kSampleRate;
    return std::sin(2 * kPi * phase) + 0.22 * std::sin(4 * kPi * phase) + 0.08 * std::sin(6 * kPi * phase);
  };
}

void MenuTheme(Track& track) {
  // Two bars per chord: Am F C G Am F Dm E, in semitones from A4.
  struct Chord {
    double bass;
    std::vector<double> notes;
  };
  const std::vector<Chord> chords{{-24, {-12, -9, -5}},  {-28, {-16, -12, -9}}, {-21, {-14, -9, -5}},
                                  {-26, {-14, -10, -7}}, {-24, {-12, -9, -5}},  {-28, {-16, -12, -9}},
                                  {-19, {-16, -12, -7}}, {-29, {-17, -13, -10}}};
  const double chordSeconds = 8 * kBeat;
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const double start = static_cast<double>(c) * chordSeconds;
    for (double note : chords[c].notes) AddPad(track, start, chordSeconds + 0.6, note, 0.10);
    for (int beat : {0, 2, 4, 6})
      track.Add(start + beat * kBeat, 1.2, {.attack = 0.01, .decay = 0.5, .release = 0.2}, 0.22,
                Tone(Pitch(chords[c].bass), {1, 0.45, 0.15}));
    // Eighth-note arpeggio an octave above the pad: root, third, fifth, third.
    const int pattern[] = {0, 1, 2, 1};
    for (int eighth = 0; eighth < 16; ++eighth) {
      const double note = chords[c].notes[static_cast<std::size_t>(pattern[eighth % 4])] + 12;
      track.Add(start + eighth * kBeat / 2, 0.9, {.attack = 0.003, .decay = 0.3, .release = 0.2}, 0.07,
                Bell(Pitch(note), 2.0, 1.4, 0.15));
    }
  }
  // The tune: {beat, beats held, semitones from A4}.
  struct Note {
    double beat, beats, semitones;
  };
  const std::vector<Note> melody{{0, 2, 7},   {2, 1, 5},   {3, 1, 3},   {4, 1, 2},   {5, 1, 3},  {6, 2, 0},   // Am
                                 {8, 1, 0},   {9, 1, 3},   {10, 2, 8},  {12, 1, 7},  {13, 1, 5}, {14, 2, 3},  // F
                                 {16, 1, -2}, {17, 1, 3},  {18, 2, 7},  {20, 1, 5},  {21, 1, 3}, {22, 2, 5},  // C
                                 {24, 2, 2},  {26, 2, 5},  {28, 2, 10}, {30, 2, 5},                           // G
                                 {32, 2, 7},  {34, 2, 12}, {36, 1, 10}, {37, 1, 7},  {38, 2, 3},              // Am
                                 {40, 2, 8},  {42, 1, 7},  {43, 1, 5},  {44, 2, 3},  {46, 2, 0},              // F
                                 {48, 1, 5},  {49, 1, 8},  {50, 2, 12}, {52, 1, 10}, {53, 1, 8}, {54, 2, 7},  // Dm
                                 {56, 2, -1}, {58, 2, 2},  {60, 3.5, 7}};                                     // E
  for (const Note& n : melody) {
    const double held = n.beats * kBeat;
    track.Add(n.beat * kBeat, held + 0.5, {.attack = 0.04, .hold = held * 0.6, .decay = 0.6, .release = 0.25}, 0.16,
              Sung(Pitch(n.semitones)));
  }
}

void GameplayTheme(Track& track) {
  const double loop = track.seconds();
  // A low drone on D and A, its partials fitted to the loop, swelling every 8 s.
  for (const auto& [semitones, gain] : {std::pair{-31.0, 0.16}, std::pair{-24.0, 0.10}, std::pair{-19.0, 0.04}}) {
    const double f = FitToLoop(Pitch(semitones), loop);
    const double beating = FitToLoop(f + 0.25, loop);
    const double swell = FitToLoop(1.0 / 8.0, loop);
    track.AddThroughout(gain, [=](double t) {
      const double level = 0.65 + 0.35 * std::sin(2 * kPi * swell * t);
      return level *
             (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t) + 0.7 * std::sin(2 * kPi * beating * t));
    });
  }
  // Above the drone, where small speakers reach: a bowed cluster a half step wide, swelling
  // and fading against the drone's own swell, and a high glassy line that never resolves.
  for (const auto& [semitones, gain] : {std::pair{-7.0, 0.12}, std::pair{-6.0, 0.10}, std::pair{5.0, 0.06}}) {
    const double f = FitToLoop(Pitch(semitones), loop);
    const double swell = FitToLoop(1.0 / 16.0, loop);
    track.AddThroughout(gain, [=](double t) {
      const double level = 0.5 - 0.5 * std::cos(2 * kPi * swell * t + semitones);
      return level * (std::sin(2 * kPi * f * t) + 0.35 * std::sin(4 * kPi * f * t) + 0.15 * std::sin(6 * kPi * f * t));
    });
  }
  // A quiet clock tick on the off-beats.
  for (double beat = kBeat / 2; beat < loop; beat += kBeat)
    track.Add(beat, 0.06, {.attack = 0.001, .decay = 0.012, .release = 0.02}, 0.035, Bell(2400, 3.5, 2.0, 0.01));
  // Wind gusts, one every 8 s; the last runs on into the start of the loop.
  for (int gust = 0; gust < 4; ++gust)
    track.Add(3.0 + 8.0 * gust, 7.0, {.attack = 2.5, .hold = 0.5, .decay = 1.5, .release = 1.0}, 0.25,
              Noise(static_cast<std::uint32_t>(11 + gust), 380, 90));
  // Far-off bells, a half step apart, keep it uneasy.
  const double bells[] = {12, 13, 8, 7, 12, 13, 15, 14};
  for (int i = 0; i < 8; ++i)
    track.Add(2.0 + 4.0 * i, 3.0, {.attack = 0.01, .decay = 1.0, .release = 0.8}, 0.09,
              Bell(Pitch(bells[i]), 1.4, 1.2, 0.5));
}

void ButtonClick(Track& track) {
  track.Add(0, 0.08, {.attack = 0.001, .decay = 0.012, .release = 0.01}, 1.0, Bell(1800, 1.5, 1.0, 0.01));
  track.Add(0, 0.03, {.attack = 0.0005, .decay = 0.004, .release = 0.005}, 0.3, Noise(1, 6000, 1500));
}

void InteractTap(Track& track) {
  track.Add(0, 0.12, {.attack = 0.001, .decay = 0.028, .release = 0.02}, 1.0, Glide(1100, 700, 0.03, {1, 0.2}));
  track.Add(0, 0.05, {.attack = 0.0005, .decay = 0.006, .release = 0.01}, 0.25, Noise(2, 3000, 400));
}

void LockClick(Track& track) {
  // The latch lifts with a bright click, then drops with a duller clunk.
  track.Add(0, 0.08, {.attack = 0.0005, .decay = 0.01, .release = 0.01}, 0.8, Bell(3200, 1.41, 2.0, 0.008));
  track.Add(0, 0.04, {.attack = 0.0005, .decay = 0.005, .release = 0.01}, 0.3, Noise(3, 9000, 2000));
  track.Add(0.09, 0.16, {.attack = 0.001, .decay = 0.04, .release = 0.03}, 1.0, Glide(420, 300, 0.04, {1, 0.4}));
  track.Add(0.09, 0.16, {.attack = 0.001, .decay = 0.03, .release = 0.03}, 0.4, Bell(1250, 2.76, 1.5, 0.02));
}

void LevelFailed(Track& track) {
  // Three falling steps and a held, wavering last note.
  const double steps[] = {-5, -6, -7};
  for (int i = 0; i < 3; ++i)
    track.Add(0.35 * i, 0.4, {.attack = 0.02, .hold = 0.2, .decay = 0.2, .release = 0.08}, 0.8,
              Tone(Pitch(steps[i]), {1, 0.5, 0.3, 0.18}));
  track.Add(1.05, 0.55, {.attack = 0.02, .hold = 0.15, .decay = 0.3, .release = 0.2}, 0.8, Sung(Pitch(-8)));
}

void LevelSuccess(Track& track) {
  const double rising[] = {3, 7, 10, 15};  // C E G C
  for (int i = 0; i < 4; ++i)
    track.Add(0.12 * i, 1.3, {.attack = 0.003, .decay = 0.45, .release = 0.3}, 0.5,
              Bell(Pitch(rising[i]), 2.0, 1.8, 0.2));
  for (double note : {3.0, 7.0, 10.0})
    track.Add(0.5, 1.3, {.attack = 0.05, .hold = 0.2, .decay = 0.5, .release = 0.4}, 0.3,
              Tone(Pitch(note), {1, 0.3, 0.1}));
  track.Add(0.55, 1.0, {.attack = 0.002, .decay = 0.3, .release = 0.3}, 0.2, Bell(Pitch(27), 3.0, 0.8, 0.1));
}

void PlayerDeath(Track& track) {
  const Envelope fall{.attack = 0.02, .hold = 0.6, .decay = 0.6, .release = 0.3};
  track.Add(0, 2.2, fall, 0.6, Glide(220, 55, 1.6, {1, 0.6, 0.4, 0.25}));
  track.Add(0, 2.2, fall, 0.4, Glide(226, 56, 1.7, {1, 0.5, 0.3}));
  track.Add(0, 2.2, {.attack = 0.05, .hold = 0.3, .decay = 0.8, .release = 0.3}, 0.5, Noise(4, 300, 30));
  track.Add(0, 0.5, {.attack = 0.003, .decay = 0.15, .release = 0.1}, 0.8, Glide(120, 40, 0.2, {1, 0.3}));
}

void GunFire(Track& track) {
  track.Add(0, 0.6, {.attack = 0.0005, .decay = 0.05, .release = 0.1}, 1.0, Noise(5, 8000, 200));
  track.Add(0, 0.6, {.attack = 0.0005, .decay = 0.14, .release = 0.1}, 0.8, Noise(6, 1200, 60));
  track.Add(0, 0.4, {.attack = 0.0005, .decay = 0.1, .release = 0.1}, 0.9, Glide(140, 45, 0.08, {1, 0.3}));
  // The room answers a little later.
  track.Add(0.12, 0.48, {.attack = 0.01, .decay = 0.14, .release = 0.1}, 0.2, Noise(7, 2000, 100));
}

void StarCollect(Track& track) {
  track.Add(0, 0.5, {.attack = 0.002, .decay = 0.25, .release = 0.15}, 0.6, Bell(Pitch(19), 2.0, 1.5, 0.1));
  track.Add(0.08, 0.6, {.attack = 0.002, .decay = 0.35, .release = 0.2}, 0.6, Bell(Pitch(26), 2.0, 1.5, 0.1));
  track.Add(0.16, 0.5, {.attack = 0.002, .decay = 0.2, .release = 0.2}, 0.25, Bell(Pitch(31), 3.0, 0.8, 0.05));
}

// A heavy shoe on a wooden floor: the heel's knock (where a small speaker hears it, 200 Hz to
// 4 kHz), the sole's scuff, the board's short ring and a little of the thud under them. Each
// variant strikes a little differently.
void EnemyStep(Track& track, int variant) {
  const double v = variant;
  const auto seed = static_cast<std::uint32_t>(21 + 7 * variant);
  track.Add(0, 0.16, {.attack = 0.002, .decay = 0.03 + 0.004 * v, .release = 0.03}, 1.0,
            Noise(seed, 3800 - 150 * v, 350 + 30 * v));
  track.Add(0.002, 0.2, {.attack = 0.001, .decay = 0.045, .release = 0.04}, 0.55, Bell(330 + 40 * v, 1.7, 1.4, 0.03));
  track.Add(0, 0.2, {.attack = 0.002, .decay = 0.035, .release = 0.04}, 0.45,
            Glide(190 + 10 * v, 110, 0.04, {1, 0.6, 0.3}));
  // The sole rolls off: a softer scuff a moment after the heel.
  track.Add(0.07 + 0.012 * v, 0.16, {.attack = 0.01, .decay = 0.04, .release = 0.04}, 0.35, Noise(seed + 1, 2600, 500));
  // Driven a little, as a heavy shoe on a hollow floor is: denser, so it carries at the same peak.
  track.Shape([](double x) { return std::tanh(3.0 * x); });
}

// Slow, wet breaths: in (rising noise) and out (a longer, lower fall), twice in the loop.
void EnemyBreath(Track& track) {
  for (double start : {0.0, 2.0}) {
    track.Add(start, 0.9, {.attack = 0.35, .hold = 0.2, .decay = 0.2, .release = 0.15}, 0.5, Noise(31, 1400, 350));
    track.Add(start + 0.95, 1.0, {.attack = 0.08, .hold = 0.3, .decay = 0.3, .release = 0.2}, 0.7, Noise(32, 700, 120));
    track.Add(start + 0.95, 1.0, {.attack = 0.08, .hold = 0.3, .decay = 0.3, .release = 0.2}, 0.12,
              Glide(120, 95, 0.9, {1, 0.5, 0.3}));
  }
}

// A heartbeat at rest, lub-dub once a second; played faster as he nears. The thump carries
// its knock a few octaves up so a laptop's speaker still has something to play.
void Heartbeat(Track& track) {
  const Envelope thump{.attack = 0.003, .decay = 0.07, .release = 0.08};
  for (double beat = 0; beat < track.seconds() - 0.01; beat += 1.0) {
    track.Add(beat, 0.3, thump, 1.0, Glide(110, 50, 0.1, {1, 0.6, 0.4, 0.25, 0.15}));
    track.Add(beat, 0.08, {.attack = 0.001, .decay = 0.015, .release = 0.02}, 0.25, Noise(45, 1200, 250));
    track.Add(beat + 0.2, 0.3, thump, 0.7, Glide(95, 45, 0.1, {1, 0.6, 0.4, 0.25, 0.15}));
    track.Add(beat + 0.2, 0.08, {.attack = 0.001, .decay = 0.015, .release = 0.02}, 0.18, Noise(46, 1000, 220));
  }
}

// He has seen the player: a hit and a shriek of bowed metal that climbs.
void ChaseSting(Track& track) {
  track.Add(0, 0.5, {.attack = 0.001, .decay = 0.12, .release = 0.1}, 0.9, Noise(53, 4000, 120));
  for (double semitones : {-26.0, -25.0, -14.0})
    track.Add(0, 1.2, {.attack = 0.002, .hold = 0.05, .decay = 0.35, .release = 0.3}, 0.4,
              Tone(Pitch(semitones), {1, 0.7, 0.5, 0.35}));
  track.Add(0.05, 1.35, {.attack = 0.15, .hold = 0.6, .decay = 0.3, .release = 0.25}, 0.35,
            Glide(1300, 2600, 1.1, {1, 0.4, 0.2}));
}

// The chase: low strings driving at 140 a minute under a high tremolo, over the gameplay music.
void ChaseMusic(Track& track) {
  const double loop = track.seconds();
  const double pulse = 60.0 / 140.0 / 2;
  const double notes[] = {-31, -31, -30, -31};
  for (int i = 0; static_cast<double>(i) * pulse < loop - 0.01; ++i) {
    const double at = i * pulse;
    const double note = notes[(i / 8) % 4];
    track.Add(at, pulse * 0.95, {.attack = 0.005, .decay = 0.12, .release = 0.04}, i % 2 == 0 ? 0.5 : 0.3,
              Tone(Pitch(note), {1, 0.8, 0.6, 0.4, 0.3, 0.2}));
  }
  const double high = FitToLoop(Pitch(8), loop), trem = FitToLoop(9.0, loop);
  track.AddThroughout(0.08, [=](double t) {
    return (0.6 + 0.4 * std::sin(2 * kPi * trem * t)) *
           (std::sin(2 * kPi * high * t) + 0.3 * std::sin(2 * kPi * high * 1.5 * t));
  });
}

// A handle tried against a lock: a rattle of the latch, then a dead knock.
void DoorLocked(Track& track) {
  for (int i = 0; i < 3; ++i)
    track.Add(0.05 * i, 0.06, {.attack = 0.0005, .decay = 0.008, .release = 0.01}, 0.6,
              Bell(2100 + 150 * i, 1.41, 1.5, 0.01));
  track.Add(0.17, 0.28, {.attack = 0.001, .decay = 0.06, .release = 0.05}, 1.0, Glide(180, 120, 0.06, {1, 0.5, 0.2}));
  track.Add(0.17, 0.2, {.attack = 0.001, .decay = 0.03, .release = 0.04}, 0.4, Noise(41, 1800, 200));
}

// A sting when he catches the player: a struck low cluster and a shriek of bowed metal.
void CaughtSting(Track& track) {
  for (double semitones : {-33.0, -32.0, -27.0})
    track.Add(0, 1.5, {.attack = 0.002, .hold = 0.1, .decay = 0.5, .release = 0.3}, 0.5,
              Tone(Pitch(semitones), {1, 0.7, 0.5, 0.3}));
  track.Add(0, 1.5, {.attack = 0.03, .hold = 0.3, .decay = 0.4, .release = 0.3}, 0.35,
            Glide(1900, 2300, 1.2, {1, 0.3}));
  track.Add(0, 0.4, {.attack = 0.001, .decay = 0.1, .release = 0.1}, 0.6, Noise(51, 5000, 80));
}

// A step: a body (the floor's pitch and how long it rings) and a scuff (noise of its own band).
void Step(Track& track, double thudHz, double ring, double scuffLow, double scuffHigh, double scuffGain,
          std::uint32_t seed) {
  track.Add(0, track.seconds(), {.attack = 0.002, .decay = ring, .release = 0.03}, 1.0,
            Glide(thudHz * 1.4, thudHz, 0.03, {1, 0.4}));
  track.Add(0, track.seconds(), {.attack = 0.002, .decay = 0.035, .release = 0.03}, scuffGain,
            Noise(seed, scuffLow, scuffHigh));
}

struct Floor {
  double thudHz, ring, scuffLow, scuffHigh, scuffGain;
  std::uint32_t seed;
};

// One take of the player's step on a floor: where the heel lands moves the body's pitch and ring
// a little, the grit under the sole is new each take, and the toe rolls off in a softer scuff a
// moment later, sooner or later.
void PlayerStep(Track& track, const Floor& floor, int take) {
  const double off = take - 1.5;  // -1.5 .. 1.5
  Step(track, floor.thudHz * (1 + 0.04 * off), floor.ring * (1 + 0.12 * off), floor.scuffLow * (1 - 0.04 * off),
       floor.scuffHigh, floor.scuffGain * (0.9 + 0.07 * off), floor.seed + 10 * static_cast<std::uint32_t>(take));
  track.Add(0.045 + 0.011 * take, 0.12, {.attack = 0.004, .decay = 0.025, .release = 0.02}, floor.scuffGain * 0.4,
            Noise(floor.seed + 100 + static_cast<std::uint32_t>(take), floor.scuffLow * 0.8, floor.scuffHigh));
}
void StepWood(Track& t, int take) {
  PlayerStep(t, {140, 0.05, 2200, 250, 0.5, 61}, take);
  t.Add(0.01, 0.15, {.attack = 0.001, .decay = 0.03, .release = 0.02}, 0.25 - 0.03 * take,
        Bell(380 + 23 * take, 1.5, 1.0, 0.02));  // the board, another one each take
}
void StepTile(Track& t, int take) { PlayerStep(t, {260, 0.02, 7000, 1500, 0.8, 62}, take); }
void StepCarpet(Track& t, int take) { PlayerStep(t, {90, 0.03, 900, 120, 0.35, 63}, take); }
void StepAsphalt(Track& t, int take) { PlayerStep(t, {120, 0.025, 5000, 700, 0.9, 64}, take); }

// A hinge that wants oil: a slow, wavering squeal, then the leaf's knock.
void DoorCreak(Track& track) {
  track.Add(0, 1.0, {.attack = 0.08, .hold = 0.5, .decay = 0.3, .release = 0.1}, 0.5, [phase = 0.0](double t) mutable {
    phase += (520 + 180 * std::sin(2 * kPi * 1.3 * t) + 60 * std::sin(2 * kPi * 7.0 * t)) / kSampleRate;
    return std::sin(2 * kPi * phase) * (0.6 + 0.4 * std::sin(2 * kPi * 31 * t));
  });
  track.Add(1.0, 0.2, {.attack = 0.001, .decay = 0.05, .release = 0.05}, 0.8, Glide(130, 80, 0.05, {1, 0.5}));
}

void KeysJingle(Track& track) {
  const double pitches[] = {4100, 5300, 4700, 6100, 3900, 5600};
  for (int i = 0; i < 6; ++i)
    track.Add(0.06 * i + 0.013 * (i % 2), 0.25, {.attack = 0.0005, .decay = 0.05, .release = 0.05}, 0.5,
              Bell(pitches[i], 2.76, 2.0, 0.03));
}

// The house at night: the fridge's mains hum and the room's own air. Its boards and beams settle
// as one-shots of their own, at random.
void HouseHum(Track& track) {
  const double loop = track.seconds();
  const double f = FitToLoop(50, loop);
  track.AddThroughout(0.12, [f](double t) {
    return std::sin(2 * kPi * f * t) + 0.4 * std::sin(4 * kPi * f * t) + 0.15 * std::sin(6 * kPi * f * t);
  });
  track.AddLooped(0.06, Noise(71, 600, 60), 1.0);
}

// Wind in the street, gusting but never dropping away; the dog and the cars come as one-shots.
void StreetWind(Track& track) {
  const double loop = track.seconds();
  const double gust = FitToLoop(1.0 / 6.0, loop), slow = FitToLoop(1.0 / 12.0, loop);
  auto low = Noise(81, 500, 60);
  track.AddLooped(
      0.5, [=](double t) mutable { return (0.7 + 0.3 * std::sin(2 * kPi * slow * t)) * low(t); }, 1.5);
  auto high = Noise(82, 1100, 250);
  track.AddLooped(
      0.3, [=](double t) mutable { return (0.5 + 0.5 * std::sin(2 * kPi * gust * t)) * high(t); }, 1.5);
}

// A board or a beam settling somewhere in the house.
void HouseCreak(Track& track) {
  track.Add(0, 0.6, {.attack = 0.02, .hold = 0.1, .decay = 0.15, .release = 0.1}, 0.7,
            Glide(260, 200, 0.4, {1, 0.6, 0.3}));
  track.Add(0, 0.5, {.attack = 0.01, .decay = 0.1, .release = 0.1}, 0.2, Noise(72, 2000, 300));
}

// A dog barking far off, twice.
void DogBark(Track& track) {
  for (double at : {0.0, 0.45})
    track.Add(at, 0.3, {.attack = 0.01, .hold = 0.05, .decay = 0.08, .release = 0.05}, 0.8,
              Glide(620, 420, 0.15, {1, 0.6, 0.4, 0.2}));
}

// A car passing a street or two away: a swell of road noise and engine.
void FarCar(Track& track) {
  track.Add(0, 4.0, {.attack = 1.6, .hold = 0.3, .decay = 0.8, .release = 1.2}, 0.8, Noise(83, 900, 80));
  track.Add(0, 4.0, {.attack = 1.6, .hold = 0.3, .decay = 0.8, .release = 1.2}, 0.2, Glide(95, 80, 4.0, {1, 0.5, 0.3}));
}

// The shop's freezers: a compressor's buzz with a fan's breath over it.
void ShopFreezers(Track& track) {
  const double loop = track.seconds();
  const double f = FitToLoop(100, loop);
  track.AddThroughout(0.15, [f](double t) {
    const double saw = std::fmod(f * t, 1.0) * 2 - 1;
    return 0.6 * saw + 0.4 * std::sin(2 * kPi * f * 1.5 * t);
  });
  track.AddLooped(0.08, Noise(91, 2500, 400), 0.5);
}

}  // namespace

std::vector<Recipe> WorldRecipes(const WorldClipSet& clips) {
  std::vector<Recipe> recipes;
  for (std::size_t i = 0; i < WorldClipSet::kEnemyStepVariants; ++i)
    recipes.push_back(
        {clips.EnemySteps(i), false, Kind::ThreatSteps, [i](Track& t) { EnemyStep(t, static_cast<int>(i)); }});
  const std::vector<Recipe> rest{
      {&clips.enemyBreath, true, Kind::Breath, EnemyBreath},
      {&clips.heartbeat, true, Kind::ThreatBed, Heartbeat},
      {&clips.locked, false, Kind::World, DoorLocked},
      {&clips.caughtSting, false, Kind::Threat, CaughtSting},
      {&clips.chaseSting, false, Kind::Threat, ChaseSting},
      {&clips.chaseMusic, true, Kind::Music, ChaseMusic},
      {&clips.doorCreak, false, Kind::World, DoorCreak},
      {&clips.keys, false, Kind::World, KeysJingle},
      {&clips.houseAmbience, true, Kind::Ambience, HouseHum},
      {&clips.streetAmbience, true, Kind::Ambience, StreetWind},
      {&clips.shopAmbience, true, Kind::Ambience, ShopFreezers},
      {&clips.houseCreak, false, Kind::Ambience, HouseCreak},
      {&clips.dogBark, false, Kind::Ambience, DogBark},
      {&clips.farCar, false, Kind::Ambience, FarCar},
  };
  recipes.insert(recipes.end(), rest.begin(), rest.end());
  using Take = void (*)(Track&, int);
  const std::pair<const StepVariants*, Take> surfaces[] = {{&clips.stepWood, StepWood},
                                                           {&clips.stepTile, StepTile},
                                                           {&clips.stepCarpet, StepCarpet},
                                                           {&clips.stepAsphalt, StepAsphalt}};
  for (const auto& [steps, take] : surfaces)
    for (std::size_t i = 0; i < StepVariants::kCount; ++i)
      recipes.push_back({&(*steps)[i], false, Kind::Footsteps, [take, i](Track& t) { take(t, static_cast<int>(i)); }});
  return recipes;
}

std::vector<Recipe> Recipes(const ClipSet& clips) {
  return {
      {&clips.mainMenu, true, Kind::Music, MenuTheme},
      {&clips.gamePlay, true, Kind::Music, GameplayTheme},
      {&clips.buttonClick, false, Kind::Interface, ButtonClick},
      {&clips.interact, false, Kind::Interface, InteractTap},
      {&clips.lockClick, false, Kind::Interface, LockClick},
      {&clips.levelFailed, false, Kind::Interface, LevelFailed},
      {&clips.levelSuccess, false, Kind::Interface, LevelSuccess},
      {&clips.playerDeath, false, Kind::Threat, PlayerDeath},
      {&clips.gunFire, false, Kind::World, GunFire},
      {&clips.starCollect, false, Kind::Interface, StarCollect},
  };
}

Track Render(const Recipe& recipe) {
  Track track(recipe.clip->lengthSeconds, recipe.loops);
  recipe.compose(track);
  if (!recipe.loops) track.FadeEdges(0.006);
  return track;
}

}  // namespace sounds
