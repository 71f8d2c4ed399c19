#pragma once
// What an object looks like: a simple shape of a size and colour, drawn by the renderer.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace engine {

struct ShapeMesh;

// The kinds of surface the texture generator makes: each an albedo, a normal map and a roughness.
// Plain has no texture: the mesh's colour alone, as before materials.
enum class Surface : std::uint8_t {
  Plain,
  WoodPlanks,  // floors
  Plaster,     // painted walls
  Wallpaper,   // a damask-like pattern
  WallpaperStripes,
  CeilingPlaster,
  Carpet,
  Rug,
  Tiles,     // kitchen and shop
  Fabric,    // sofa, bed, curtains, clothes
  DarkWood,  // furniture
  Metal,     // brushed
  Glass,
  Brick,
  Siding,
  Shingles,
  Asphalt,  // with lane marks
  Kerb,
  Pavement,
  Grass,
  Bark,
  ChainLink,
  WoodFence,
  Leaves,
  Skin,
};

// How a surface looks beyond its colour. The mesh's colour tints the albedo and its emission
// makes it glow; texture coordinates are in metres, so `tiling` (metres one repeat covers) keeps
// the grain the same on a 4 m wall and a 0.5 m shelf.
struct Material {
  Surface surface = Surface::Plain;
  float tiling = 1.0f;
  float roughness = 0.8f;
};

class MeshRenderer : public Component {
 public:
  enum class Shape { Box, Cylinder, Sphere, Capsule, Plane };
  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};  // local extent of the shape
  Color color = colors::white;
  float emission = 0;  // 0..1: how much it glows in the dark (lamps, screens, stars)
  Material material;
  // A mesh made by the modelling kit, drawn instead of the shape in its own metres (unscaled);
  // `size` is then its bounding box's extent.
  std::shared_ptr<const ShapeMesh> model;
  bool enabled = true;
  // Never moves (walls, floors, furniture): its light is baked and it is drawn merged with the
  // other still meshes of its area. Its colour and glow may still change (a highlight).
  bool isStatic = false;
};

class Light : public Component {
 public:
  enum class Kind { Directional, Point, Spot };
  Kind kind = Kind::Point;
  Color color = colors::white;
  float intensity = 1;
  float range = 10;
  float spotAngleDegrees = 45;
  bool dynamic = false;  // moves or flickers: lit per pixel every frame, never baked
  // A torch in someone's hand (a spot light): its cone is lit per pixel on every preset, on top
  // of the lamps; never baked. Of several, the one nearest the eye shines.
  bool handHeld = false;
};

// Sparkles, smoke and flames: drawn as particles around the object.
class ParticleEffect : public Component {
 public:
  enum class Kind { Sparkle, Smoke, Fire, Muzzle, Hit };
  Kind kind = Kind::Sparkle;
  Color color = colors::white;
  float rate = 30;  // particles a second
  float radius = 0.3f;
};

}  // namespace engine
