#pragma once
// How loud each kind of clip is made (integrated loudness, LUFS), so the mix starts from an order
// that carries the threat: his steps and the stings on top, effects and the interface under them,
// music below, the rooms' ambience at the bottom. One-shots shorter than the meter's 400 ms block
// are measured over that block. Every clip also keeps its true peak under kClipTruePeakDb.

namespace clip_loudness {

enum class Kind { Music, Ambience, ThreatSteps, Threat, ThreatBed, Breath, Footsteps, World, Interface };

struct Target {
  Kind kind;
  const char* name;
  double lufs;
};

inline constexpr Target kTargets[] = {
    {Kind::Music, "music", -22.0},           {Kind::Ambience, "ambience", -28.0},
    {Kind::ThreatSteps, "his steps", -17.0}, {Kind::Threat, "threat", -16.0},
    {Kind::ThreatBed, "threat bed", -24.0},  {Kind::Breath, "his breath", -29.0},
    {Kind::Footsteps, "footsteps", -26.0},   {Kind::World, "world", -21.0},
    {Kind::Interface, "interface", -21.0},
};

// Under the master's ceiling with room for what the encoding adds to the peaks.
inline constexpr double kClipTruePeakDb = -3.0;
inline constexpr double kShortestMeasureSeconds = 0.4;

inline const Target& TargetOf(Kind kind) {
  for (const Target& t : kTargets)
    if (t.kind == kind) return t;
  return kTargets[0];
}

}  // namespace clip_loudness
