/*
 * Paints tileable surface textures from noise and simple geometry. A surface kind selects a recipe
 * that maps u, v and a seed to one texel of colour, height and roughness, and a square grid of
 * these fills the maps. Packing then derives normals from height differences, stores an
 * occlusion-like shade and the roughness in the alpha channels, and builds mip chains. The full
 * set is made by several threads, each writing its own entries of an array sized beforehand.
 */
#include "Recipes.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include <glm/geometric.hpp>

#include "Noise.h"

namespace textures {

namespace {

using engine::Surface;

constexpr float kTwoPi = 6.2831853f;

// The defaults are the whole of the plain surface, and recipes override what they need. Colours
// are mostly near-white greys, while height and roughness are meant for 0 to 1 and are clamped
// only when turned into bytes.
struct Texel {
  glm::vec3 albedo{0.8f};
  float height = 0.5f;
  float roughness = 0.8f;
  float bumpiness = 1;  // the same for every texel of a kind
};

float Fract(float x) { return x - std::floor(x); }
float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
// Needs a < b, since equal edges would divide by zero. The clamp makes it flat outside the two
// edges.
float SmoothStep(float a, float b, float x) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}
// 0 on a joint of a grid line, 1 away from it: `width` is the joint's half width in cells.
float Joint(float f, float width) { return SmoothStep(0, width, std::min(f, 1 - f)); }
glm::vec3 Grey(float value) { return glm::vec3(value); }

// Rows of boards of `rows` a tile, each `lengths` pieces long with staggered ends.
struct Board {
  // `id` is a hash shared by the whole piece, for shading it apart from its neighbours. `along`
  // and `across` run from 0 to 1 inside the piece, and `joint` is 0 in the gap and 1 on the board.
  float id, along, across, joint;
};
Board Boards(float along, float across, int rows, int lengths, std::uint32_t seed) {
  const float row = across * static_cast<float>(rows);
  const int rowIndex = static_cast<int>(std::floor(row));
  // Each row slides by its own fraction of a piece, which staggers the ends.
  const float shifted = along * static_cast<float>(lengths) + Hash(rowIndex, 0, seed);
  const int piece = static_cast<int>(std::floor(shifted));
  // Widths are in cells of each axis: with 6 rows and 1 length, the side joint's half width is
  // 0.06 / 6 = 0.01 of the tile and the end joint's is 0.024. The smaller value wins, so either
  // gap shows.
  const float joint = std::min(Joint(Fract(row), 0.06f), Joint(Fract(shifted), 0.004f * static_cast<float>(rows)));
  // The modulo gives a board that runs over the tile's edge the same id on both sides. With one
  // length, pieces 0 and 1 both become 0.
  return {Hash(rowIndex, piece % lengths, seed + 1u), Fract(shifted), Fract(row), joint};
}

// Wood grain along `along`: long streaks and the odd ring.
float Grain(float along, float across, int streaks, std::uint32_t seed) {
  // Only 2 cells along the grain against `streaks` across it stretch the noise into long fibres.
  const float streak = Fbm(along, across, 2, streaks, 4, seed);
  // The sine makes streaks / 2 turns across the tile, so `streaks` must be even for the rings to
  // join at the seam. The noise bends them by up to three turns.
  const float rings = 0.5f + 0.5f * std::sin(kTwoPi * (across * static_cast<float>(streaks) * 0.5f +
                                                       Fbm(along, across, 3, 4, 3, seed + 5u) * 3.0f));
  return 0.65f * streak + 0.35f * rings;
}

// Bricks, slabs and tiles: a grid of `columns` × `rows` units, odd rows shifted by `offset`.
struct Unit {
  // `id` is constant over one unit, `u` and `v` are positions inside it, and `joint` falls to 0 in
  // the gap around it.
  float id, u, v, joint;
};
Unit Units(float u, float v, int columns, int rows, float offset, float jointWidth, std::uint32_t seed) {
  const float y = v * static_cast<float>(rows);
  const int row = static_cast<int>(std::floor(y));
  const float x = u * static_cast<float>(columns) + (row % 2 ? offset : 0.0f);
  // In a shifted row of 4 columns x can reach 4.3; that is column 0 again, so the unit cut by the
  // tile's edge keeps one id.
  const int column = static_cast<int>(std::floor(x)) % columns;
  // The row width is rescaled so that gaps look equally wide both ways. For 4 × 13 bricks, 0.045 /
  // 4 and 0.14625 / 13 are both 0.01125 of the tile.
  const float joint = std::min(Joint(Fract(x), jointWidth),
                               Joint(Fract(y), jointWidth * static_cast<float>(rows) / static_cast<float>(columns)));
  return {Hash(column, row, seed), Fract(x), Fract(y), joint};
}

Texel Planks(float u, float v, std::uint32_t seed) {
  const Board board = Boards(u, v, 6, 1, seed);
  // Each layer gets its own seed offset; sharing one would tie the grain to the pattern of other
  // layers.
  const float grain = Grain(u, v, 48, seed + 3u);
  const float shade = 0.78f + 0.16f * board.id + 0.14f * (grain - 0.5f);
  const float worn = Fbm(u, v, 4, 4, 3, seed + 9u);
  Texel t;
  // Gaps drop to 55% of the board's shade, and the tint lowers green and blue slightly for warmth.
  t.albedo = Grey(shade * (0.55f + 0.45f * board.joint)) * glm::vec3(1.0f, 0.97f, 0.93f);
  t.height = board.joint * (0.8f + 0.2f * grain);
  t.roughness = 0.55f + 0.3f * worn;
  return t;
}

Texel DarkWood(float u, float v, std::uint32_t seed) {
  const float grain = Grain(u, v, 24, seed);
  Texel t;
  t.albedo = Grey(0.72f + 0.2f * (grain - 0.5f)) * glm::vec3(1.0f, 0.96f, 0.92f);
  t.height = 0.5f + 0.2f * grain;
  t.roughness = 0.5f;
  return t;
}

// `base` sets the average lightness: walls pass 0.8 and the ceiling recipe 0.86. The noise is
// centred by subtracting 0.5, so it varies around that value.
Texel Plaster(float u, float v, float base, std::uint32_t seed) {
  const float cloud = Fbm(u, v, 4, 4, 5, seed);
  const float fine = ValueNoise(u, v, 128, 128, seed + 3u);
  Texel t;
  t.albedo = Grey(base + 0.07f * (cloud - 0.5f) + 0.03f * (fine - 0.5f));
  t.height = 0.5f + 0.3f * (fine - 0.5f) + 0.2f * cloud;
  t.roughness = 0.9f;
  return t;
}

Texel CeilingPlaster(float u, float v, std::uint32_t seed) {
  Texel t = Plaster(u, v, 0.86f, seed);
  const Cell bump = Worley(u, v, 48, seed + 11u);
  // Replaces the plaster's height with rounded bumps that peak at each cell point. Distances can
  // exceed 1, hence the clamp.
  t.height = Clamp01(1 - bump.distance);
  t.albedo *= 0.94f + 0.06f * t.height;
  return t;
}

Texel Wallpaper(float u, float v, std::uint32_t seed) {
  // A damask-like motif: a lobed diamond in every cell of a 4 × 4 grid, the odd rows shifted.
  const float cu = Fract(u * 4 + (static_cast<int>(std::floor(v * 4)) % 2 ? 0.5f : 0.0f)) - 0.5f;
  const float cv = Fract(v * 4) - 0.5f;
  const float angle = std::atan2(cv, cu);
  const float radius = std::hypot(cu, cv);
  // The outline's radius is 0.38 along the axes and 0.18 on the diagonals. Even with the 0.02 soft
  // edge it stays inside the half cell of 0.5, so no motif is cut off.
  const float lobes = 0.28f + 0.07f * std::cos(4 * angle) + 0.03f * std::cos(12 * angle);
  const float motif = 1 - SmoothStep(lobes - 0.02f, lobes + 0.02f, radius);
  const float paper = Fbm(u, v, 8, 8, 3, seed);
  Texel t;
  t.albedo = glm::mix(glm::vec3(0.86f, 0.84f, 0.78f), glm::vec3(0.66f, 0.64f, 0.6f), motif) * (0.96f + 0.08f * paper);
  t.height = 0.5f + 0.15f * motif;
  t.roughness = 0.8f - 0.2f * motif;
  return t;
}

Texel WallpaperStripes(float u, float v, std::uint32_t seed) {
  const float stripe = Fract(u * 8);
  // Covers roughly the first half of each period with soft edges; the thin line sits at 0.75, in
  // the middle of the other half.
  const float wide = SmoothStep(0.0f, 0.02f, stripe) * (1 - SmoothStep(0.48f, 0.5f, stripe));
  const float line = 1 - SmoothStep(0.0f, 0.02f, std::abs(stripe - 0.75f));
  const float paper = Fbm(u, v, 8, 8, 3, seed);
  Texel t;
  t.albedo = Grey(0.7f + 0.16f * wide - 0.12f * line) * (0.96f + 0.08f * paper);
  t.height = 0.5f;
  t.roughness = 0.8f;
  return t;
}

Texel Carpet(float u, float v, std::uint32_t seed) {
  const float pile = ValueNoise(u, v, 256, 256, seed);
  const float mottle = Fbm(u, v, 4, 4, 4, seed + 1u);
  Texel t;
  t.albedo = Grey(0.72f + 0.14f * (pile - 0.5f) + 0.12f * (mottle - 0.5f));
  t.height = pile;
  t.roughness = 1.0f;
  t.bumpiness = 0.4f;
  return t;
}

Texel Rug(float u, float v, std::uint32_t seed) {
  // A rug tiles once over its size: a border of bands and a medallion in the middle.
  const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
  // Summing the two distances instead of taking the Euclidean one makes the medallion's contours
  // diamonds.
  const float centre = std::abs(u - 0.5f) + std::abs(v - 0.5f);
  const glm::vec3 red(0.62f, 0.2f, 0.17f), navy(0.18f, 0.22f, 0.42f), cream(0.86f, 0.8f, 0.64f);
  glm::vec3 colour = red;
  // Bands are tested from the outside in and the first match wins, so the order matters. At u =
  // 0.04, v = 0.5, `edge` is 0.04: past navy, inside the first cream band. The medallion is
  // reached only beyond 0.13.
  if (edge < 0.03f) colour = navy;
  else if (edge < 0.05f) colour = cream;
  else if (edge < 0.11f) colour = (Fract(u * 24) < 0.5f) != (Fract(v * 24) < 0.5f) ? navy : cream;
  else if (edge < 0.13f) colour = cream;
  else if (centre < 0.16f) colour = centre < 0.08f ? cream : navy;
  else if (std::abs(centre - 0.26f) < 0.015f) colour = cream;
  const float pile = ValueNoise(u, v, 256, 256, seed);
  Texel t;
  t.albedo = colour * (0.9f + 0.2f * pile);
  t.height = pile;
  t.roughness = 1.0f;
  t.bumpiness = 0.4f;
  return t;
}

Texel Tiles(float u, float v, std::uint32_t seed) {
  const Unit tile = Units(u, v, 4, 4, 0.0f, 0.03f, seed);
  const float glaze = Fbm(u, v, 8, 8, 3, seed + 2u);
  Texel t;
  t.albedo = Grey((0.86f + 0.06f * (tile.id - 0.5f) + 0.04f * (glaze - 0.5f)) * (0.72f + 0.28f * tile.joint));
  t.height = tile.joint;
  // Glazed faces come out at 0.25, fairly shiny, and the joints at 0.9, matt.
  t.roughness = 0.9f - 0.65f * tile.joint;
  return t;
}

Texel Fabric(float u, float v, std::uint32_t seed) {
  const float warp = 0.5f + 0.5f * std::sin(kTwoPi * u * 96);
  const float weft = 0.5f + 0.5f * std::sin(kTwoPi * v * 96);
  // A checkerboard decides which thread lies on top in each crossing. The count of 96 is even, so
  // the alternation carries on over the tile's edge.
  const bool over = (static_cast<int>(std::floor(u * 96)) + static_cast<int>(std::floor(v * 96))) % 2 == 0;
  const float thread = over ? warp : weft;
  const float slub = Fbm(u, v, 8, 32, 3, seed);
  Texel t;
  t.albedo = Grey(0.74f + 0.1f * thread + 0.08f * (slub - 0.5f));
  t.height = thread;
  t.roughness = 0.95f;
  t.bumpiness = 0.5f;
  return t;
}

Texel Metal(float u, float v, std::uint32_t seed) {
  // Far fewer cells along u than along v draw the noise out into brush lines running along u.
  const float brush = ValueNoise(u, v, 4, 256, seed) * 0.6f + ValueNoise(u, v, 8, 128, seed + 1u) * 0.4f;
  const float smudge = Fbm(u, v, 4, 4, 3, seed + 2u);
  Texel t;
  t.albedo = Grey(0.78f + 0.1f * (brush - 0.5f) + 0.06f * (smudge - 0.5f));
  t.height = 0.5f + 0.1f * brush;
  t.roughness = 0.3f + 0.2f * smudge;
  return t;
}

Texel Glass(float u, float v, std::uint32_t seed) {
  const float smudge = Fbm(u, v, 4, 4, 4, seed);
  Texel t;
  t.albedo = Grey(0.78f + 0.06f * (smudge - 0.5f));
  t.height = 0.5f;
  t.roughness = 0.05f + 0.2f * smudge;
  return t;
}

Texel Brick(float u, float v, std::uint32_t seed) {
  // About real bricks at a tiling of 1 m: four across, thirteen courses.
  const Unit brick = Units(u, v, 4, 13, 0.5f, 0.045f, seed);
  const float grit = ValueNoise(u, v, 128, 128, seed + 4u);
  const float soot = Fbm(u, v, 4, 4, 4, seed + 5u);
  const glm::vec3 face = glm::vec3(0.82f, 0.78f, 0.76f) * (0.8f + 0.3f * brick.id) * (0.92f + 0.16f * grit);
  const glm::vec3 mortar = glm::vec3(1.0f, 1.0f, 0.98f) * (0.9f + 0.1f * grit);
  Texel t;
  // `joint` doubles as the blend factor: 0 shows mortar, 1 the brick face, and soot covers both.
  t.albedo = glm::mix(mortar, face, brick.joint) * (0.9f + 0.2f * soot);
  t.height = brick.joint * (0.85f + 0.15f * grit);
  t.roughness = 0.9f;
  return t;
}

Texel Siding(float u, float v, std::uint32_t seed) {
  const float board = Fract(v * 8);
  const float paint = Fbm(u, v, 4, 8, 3, seed);
  // Each lap's lower edge stands out over the next one down: shade and height ramp.
  Texel t;
  // The first 6% of each lap is darkened to 60%, a painted shadow where the ramp jumps from 1 back
  // to 0.
  t.albedo = Grey((0.78f + 0.08f * board + 0.06f * (paint - 0.5f)) * (board < 0.06f ? 0.6f : 1.0f));
  t.height = board;
  t.roughness = 0.7f;
  t.bumpiness = 0.6f;
  return t;
}

Texel Shingles(float u, float v, std::uint32_t seed) {
  const Unit tab = Units(u, v, 6, 8, 0.5f, 0.03f, seed);
  const float grit = ValueNoise(u, v, 256, 256, seed + 3u);
  Texel t;
  t.albedo =
      Grey((0.68f + 0.2f * tab.id + 0.12f * (grit - 0.5f)) * (0.65f + 0.35f * tab.joint) * (0.8f + 0.2f * tab.v));
  // The ramp makes each row climb along v and drop at the next one, so the normals show
  // overlapping courses.
  t.height = tab.joint * tab.v;
  t.roughness = 0.95f;
  return t;
}

Texel Asphalt(float u, float v, std::uint32_t seed) {
  const float grit = ValueNoise(u, v, 256, 256, seed);
  const float patch = Fbm(u, v, 4, 4, 4, seed + 1u);
  float shade = 0.7f + 0.16f * (grit - 0.5f) + 0.18f * (patch - 0.5f);
  // A dashed middle line along u: at a tiling of the road's width it runs down the road's middle.
  const float mark = (1 - SmoothStep(0.008f, 0.012f, std::abs(v - 0.5f))) * (Fract(u * 2) < 0.5f ? 1.0f : 0.0f);
  Texel t;
  // `mark` is 1 on the paint, in a band about 0.02 of the tile wide. Its dashes cover u from 0 to
  // 0.25 and from 0.5 to 0.75, leaving equal gaps.
  t.albedo = glm::mix(Grey(shade), glm::vec3(1.0f, 0.95f, 0.75f) * (0.95f + 0.05f * grit), mark);
  t.height = 0.5f + 0.3f * grit;
  t.roughness = 0.85f - 0.3f * mark;
  t.bumpiness = 0.5f;
  return t;
}

Texel Kerb(float u, float v, std::uint32_t seed) {
  // Two stones side by side in a single row, each half a tile long and a full tile deep.
  const Unit stone = Units(u, v, 2, 1, 0.0f, 0.02f, seed);
  const float grit = ValueNoise(u, v, 192, 192, seed + 2u);
  Texel t;
  t.albedo = Grey((0.8f + 0.06f * (stone.id - 0.5f) + 0.08f * (grit - 0.5f)) * (0.7f + 0.3f * stone.joint));
  t.height = stone.joint;
  t.roughness = 0.85f;
  return t;
}

Texel Pavement(float u, float v, std::uint32_t seed) {
  const Unit slab = Units(u, v, 2, 2, 0.0f, 0.015f, seed);
  const float grit = ValueNoise(u, v, 192, 192, seed + 2u);
  const float stain = Fbm(u, v, 4, 4, 4, seed + 3u);
  Texel t;
  t.albedo = Grey((0.78f + 0.08f * (slab.id - 0.5f) + 0.08f * (grit - 0.5f) + 0.08f * (stain - 0.5f)) *
                  (0.7f + 0.3f * slab.joint));
  t.height = slab.joint;
  t.roughness = 0.85f;
  return t;
}

Texel Grass(float u, float v, std::uint32_t seed) {
  // Four times as many cells along u as along v make thin blades that stretch along v.
  const float blades = ValueNoise(u, v, 256, 64, seed) * 0.6f + ValueNoise(u, v, 128, 32, seed + 1u) * 0.4f;
  const float clumps = Fbm(u, v, 4, 4, 4, seed + 2u);
  Texel t;
  t.albedo =
      glm::mix(glm::vec3(0.6f, 0.78f, 0.5f), glm::vec3(0.85f, 0.86f, 0.6f), clumps * 0.6f) * (0.7f + 0.45f * blades);
  t.height = blades;
  t.roughness = 0.95f;
  t.bumpiness = 0.5f;
  return t;
}

Texel Bark(float u, float v, std::uint32_t seed) {
  const float ridge = Fbm(u, v, 12, 2, 4, seed);
  // Despite the name, this is 0 inside the cracks and 1 on the ridges: noise below 0.35 is a
  // crack, above 0.5 solid bark. It therefore serves directly as height.
  const float crack = SmoothStep(0.35f, 0.5f, ridge);
  Texel t;
  t.albedo = Grey((0.5f + 0.3f * crack) * (0.9f + 0.2f * ValueNoise(u, v, 64, 64, seed + 1u)));
  t.height = crack;
  t.roughness = 0.95f;
  return t;
}

Texel ChainLink(float u, float v, std::uint32_t) {
  // Wires on both diagonals, 8 diamonds a tile; the gaps between show dark.
  const float a = Fract((u + v) * 8), b = Fract((u - v) * 8 + 8);
  // Each term is 1 on the wires of one diagonal and fades out within 0.07 of a cell. Taking the
  // larger joins both sets into a mesh.
  const float wire =
      std::max(1 - SmoothStep(0.0f, 0.07f, std::min(a, 1 - a)), 1 - SmoothStep(0.0f, 0.07f, std::min(b, 1 - b)));
  Texel t;
  t.albedo = Grey(0.12f + 0.76f * wire);
  t.height = wire;
  t.roughness = 0.4f;
  return t;
}

Texel WoodFence(float u, float v, std::uint32_t seed) {
  // Passing v before u turns the boards upright; the grain below is swapped the same way to follow
  // them.
  const Board board = Boards(v, u, 5, 1, seed);
  const float grain = Grain(v, u, 20, seed + 3u);
  Texel t;
  t.albedo = Grey((0.7f + 0.16f * board.id + 0.16f * (grain - 0.5f)) * (0.25f + 0.75f * board.joint));
  t.height = board.joint;
  t.roughness = 0.9f;
  return t;
}

Texel Leaves(float u, float v, std::uint32_t seed) {
  const Cell leaf = Worley(u, v, 24, seed);
  // `edge` is 0 where two cells meet, so the borders become dark gaps between leaves.
  const float body = SmoothStep(0.0f, 0.12f, leaf.edge);
  Texel t;
  t.albedo = glm::mix(glm::vec3(0.55f, 0.75f, 0.45f), glm::vec3(0.85f, 0.9f, 0.55f), leaf.id) * (0.35f + 0.65f * body);
  t.height = body * (1 - leaf.distance * 0.5f);
  t.roughness = 0.7f;
  return t;
}

Texel Skin(float u, float v, std::uint32_t seed) {
  Texel t;
  t.albedo = Grey(0.8f + 0.04f * (Fbm(u, v, 8, 8, 4, seed) - 0.5f));
  t.height = 0.5f + 0.1f * ValueNoise(u, v, 128, 128, seed + 1u);
  t.roughness = 0.6f;
  t.bumpiness = 0.3f;
  return t;
}

Texel Recipe(Surface surface, float u, float v, std::uint32_t seed) {
  switch (surface) {
    case Surface::Plain: return {};
    case Surface::WoodPlanks: return Planks(u, v, seed);
    case Surface::Plaster: return Plaster(u, v, 0.8f, seed);
    case Surface::Wallpaper: return Wallpaper(u, v, seed);
    case Surface::WallpaperStripes: return WallpaperStripes(u, v, seed);
    case Surface::CeilingPlaster: return CeilingPlaster(u, v, seed);
    case Surface::Carpet: return Carpet(u, v, seed);
    case Surface::Rug: return Rug(u, v, seed);
    case Surface::Tiles: return Tiles(u, v, seed);
    case Surface::Fabric: return Fabric(u, v, seed);
    case Surface::DarkWood: return DarkWood(u, v, seed);
    case Surface::Metal: return Metal(u, v, seed);
    case Surface::Glass: return Glass(u, v, seed);
    case Surface::Brick: return Brick(u, v, seed);
    case Surface::Siding: return Siding(u, v, seed);
    case Surface::Shingles: return Shingles(u, v, seed);
    case Surface::Asphalt: return Asphalt(u, v, seed);
    case Surface::Kerb: return Kerb(u, v, seed);
    case Surface::Pavement: return Pavement(u, v, seed);
    case Surface::Grass: return Grass(u, v, seed);
    case Surface::Bark: return Bark(u, v, seed);
    case Surface::ChainLink: return ChainLink(u, v, seed);
    case Surface::WoodFence: return WoodFence(u, v, seed);
    case Surface::Leaves: return Leaves(u, v, seed);
    case Surface::Skin: return Skin(u, v, seed);
  }
  // Reached for a value without a case, which then looks like the plain surface.
  return {};
}

// Clamping first prevents wrap-around in the cast. A value of 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(std::lround(Clamp01(x) * 255.0f)); }

}  // namespace

SurfaceMaps MakeSurface(Surface surface, int size, std::uint32_t seed) {
  SurfaceMaps maps;
  maps.size = size;
  const auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  maps.albedo.resize(count);
  maps.height.resize(count);
  maps.roughness.resize(count);
  // Each kind its own stream, so adding a kind leaves the others as they were.
  const std::uint32_t surfaceSeed = seed * 7919u + static_cast<std::uint32_t>(surface) * 104729u;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples texel centres: at size 256 the first u is 0.5 / 256 and the last 255.5 / 256, so
      // first and last columns are one texel apart across the seam.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      const Texel texel = Recipe(surface, u, v, surfaceSeed);
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
      maps.albedo[i] = texel.albedo;
      maps.height[i] = texel.height;
      maps.roughness[i] = texel.roughness;
      // One value serves the whole map; being equal for all texels of a kind, it does not matter
      // which one is stored last.
      maps.bumpiness = texel.bumpiness;
    }
  // Zero here gives flat normals and full occlusion alpha in Pack.
  if (surface == Surface::Plain) maps.bumpiness = 0;
  return maps;
}

engine::SurfaceImage Pack(const SurfaceMaps& maps) {
  const int size = maps.size;
  // Accepts coordinates one step outside the map: -1 becomes size - 1. Normals at the border thus
  // read the opposite side and tile like the heights.
  const auto at = [size](int x, int y) {
    return static_cast<std::size_t>((y + size) % size) * static_cast<std::size_t>(size) +
           static_cast<std::size_t>((x + size) % size);
  };
  // `normal` takes its size from `albedo`, so the order of the two declarators matters.
  std::vector<std::uint8_t> albedo(static_cast<std::size_t>(size) * size * 4), normal(albedo.size());
  // Slopes per texel of a tile one unit high: a metre-wide tile of 256 texels reads a height
  // step of 1 as a few millimetres.
  const float steep = maps.bumpiness * static_cast<float>(size) / 64.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t i = at(x, y);
      // Left minus right: ground rising towards +x tilts the normal towards -x. The constant z of
      // 1 keeps the vector from ever having zero length.
      const glm::vec3 n =
          glm::normalize(glm::vec3((maps.height[at(x - 1, y)] - maps.height[at(x + 1, y)]) * steep,
                                   (maps.height[at(x, y - 1)] - maps.height[at(x, y + 1)]) * steep, 1.0f));
      for (int c = 0; c < 3; ++c) {
        albedo[i * 4 + static_cast<std::size_t>(c)] = Byte(maps.albedo[i][c]);
        // Maps -1 to 1 onto 0 to 1, so a level component is stored as 128.
        normal[i * 4 + static_cast<std::size_t>(c)] = Byte(n[c] * 0.5f + 0.5f);
      }
      // Low spots are darkened to 0.6 and high ones reach 1.
      albedo[i * 4 + 3] = Byte(maps.bumpiness > 0 ? 0.6f + 0.4f * maps.height[i] : 1.0f);
      normal[i * 4 + 3] = Byte(maps.roughness[i]);
    }
  return {engine::MakeMipChain(std::move(albedo), size), engine::MakeMipChain(std::move(normal), size)};
}

engine::SurfaceTextureSet MakeSurfaceSet(int size, std::uint32_t seed) {
  engine::SurfaceTextureSet set;
  set.size = size;
  set.levels = engine::MipLevels(size);
  // Sized before any thread starts, because growing the vector later would move entries that
  // workers are writing.
  set.surfaces.resize(kSurfaceCount);
  // The kinds are independent: a few threads share them out.
  const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&set, size, seed, w, workers] {
      // Workers stride through the kinds: with four, worker 1 takes 1, 5, 9 and so on. No entry is
      // shared, so no lock is needed.
      for (int s = static_cast<int>(w); s < kSurfaceCount; s += static_cast<int>(workers))
        set.surfaces[static_cast<std::size_t>(s)] = Pack(MakeSurface(static_cast<Surface>(s), size, seed));
    });
  // The workers hold a reference to the local `set`, so all must finish before it is returned.
  for (std::thread& thread : threads) thread.join();
  return set;
}

}  // namespace textures
