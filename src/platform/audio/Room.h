#pragma once
// A place's acoustics: the reverb a listener standing in it hears around the sounds placed there.
// The fields follow the usual reverb model (times in seconds, gains 0..1).

namespace engine {

struct Room {
  const char* name = "none";
  float decaySeconds = 0.1f;
  float wet = 0.0f;  // how much of the reverb is heard
  float density = 1.0f;
  float diffusion = 1.0f;
  float highsDecayRatio = 0.8f;  // how fast the highs die against the rest
  float reflections = 0.05f;
  float reflectionsDelay = 0.007f;
  float late = 1.26f;
  float lateDelay = 0.011f;
};

// The game's places.
namespace rooms {
inline constexpr Room kDry{};
// The house: a furnished living room, a bedroom soft with its bed and curtains, the bare back
// hall that rings, and the closet's few dead cubic metres among the clothes.
inline constexpr Room kLivingRoom{"living room", 0.9f, 0.32f, 0.6f, 0.7f, 0.55f, 0.3f, 0.006f, 1.0f, 0.012f};
inline constexpr Room kBedroom{"bedroom", 0.55f, 0.24f, 0.5f, 0.6f, 0.45f, 0.25f, 0.005f, 0.8f, 0.009f};
inline constexpr Room kBackHall{"back hall", 1.7f, 0.38f, 0.8f, 0.6f, 0.75f, 0.4f, 0.012f, 1.3f, 0.02f};
inline constexpr Room kCloset{"closet", 0.2f, 0.15f, 0.3f, 0.3f, 0.3f, 0.5f, 0.001f, 0.4f, 0.002f};
inline constexpr Room kShop{"shop", 1.3f, 0.3f, 1.0f, 0.8f, 0.7f, 0.25f, 0.01f, 1.1f, 0.018f};
inline constexpr Room kColdRoom{"cold room", 0.7f, 0.4f, 1.0f, 0.4f, 0.9f, 0.6f, 0.003f, 1.2f, 0.008f};
inline constexpr Room kStreet{"street", 2.2f, 0.16f, 0.4f, 0.3f, 0.45f, 0.08f, 0.04f, 0.6f, 0.06f};
inline constexpr Room kPark{"park", 1.5f, 0.1f, 0.3f, 0.5f, 0.4f, 0.05f, 0.05f, 0.4f, 0.05f};
}  // namespace rooms

}  // namespace engine
