/*
 * Uploads the generated surface pictures into two array textures, albedo and normal, whose layers
 * run in the same order, so one layer index picks both. MakeArray allocates the storage and leaves
 * the new texture bound; the constructor then fills it, or falls back to a single neutral texel
 * when the set cannot be read. Bind puts the pair on two texture units for drawing.
 */
#include "platform/render/gl/GlSurfaceArrays.h"

#include <array>
#include <cstdint>

#include "platform/render/SurfaceTextures.h"

namespace engine::gl {

namespace {

// Leaves the new array bound, which the fallback's uploads rely on. The side halves per level and
// stops at 1, so size 4 with 3 levels gives 4, 2 and 1; the layer count does not shrink.
GLuint MakeArray(int size, int levels, int layers) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D_ARRAY, id);
  for (int level = 0; level < levels; ++level) {
    const int side = std::max(1, size >> level);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, side, side, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  // GL's default maximum level is 1000, so without this a chain ending before 1x1 would count as
  // incomplete and not sample.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  return id;
}

}  // namespace

SurfaceArrays::SurfaceArrays(const std::filesystem::path& dir, const std::function<void(std::string_view)>& warn) {
  std::string error;
  std::optional<SurfaceTextureSet> set;
  if (!dir.empty()) set = ReadSurfaceTextures(dir / kSurfaceTextureFile, error);
  else error = "no surface texture folder";
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!set) {
    if (warn) warn("Surfaces draw plain: " + error);
    // One neutral layer: albedo 0.8 (the shader's detail scale makes it 1), a flat normal.
    const std::array<std::uint8_t, 4> grey{204, 204, 204, 255}, flat{128, 128, 255, 204};
    albedo_ = MakeArray(1, 1, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
    normal_ = MakeArray(1, 1, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, flat.data());
    // GL clamps the layer coordinate to the last layer, so with one layer whatever index the
    // shader asks for lands here.
    layers_ = 1;
    return;
  }
  layers_ = static_cast<int>(set->surfaces.size());
  albedo_ = MakeArray(set->size, set->levels, layers_);
  normal_ = MakeArray(set->size, set->levels, layers_);
  for (int layer = 0; layer < layers_; ++layer)
    for (int level = 0; level < set->levels; ++level) {
      // The same halving as in MakeArray, so the upload covers its level exactly. GL reads side *
      // side * 4 bytes from the picture without knowing its length.
      const int side = std::max(1, set->size >> level);
      const SurfaceImage& image = set->surfaces[static_cast<std::size_t>(layer)];
      glBindTexture(GL_TEXTURE_2D_ARRAY, albedo_);
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, side, side, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.albedo[static_cast<std::size_t>(level)].data());
      glBindTexture(GL_TEXTURE_2D_ARRAY, normal_);
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, side, side, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.normal[static_cast<std::size_t>(level)].data());
    }
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

SurfaceArrays::~SurfaceArrays() {
  const std::array<GLuint, 2> ids{albedo_, normal_};
  glDeleteTextures(2, ids.data());
}

// The units are enums such as GL_TEXTURE1, not plain indices. Unit 0 is made active again for code
// that binds without choosing a unit.
void SurfaceArrays::Bind(GLenum albedoUnit, GLenum normalUnit) const {
  glActiveTexture(albedoUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, albedo_);
  glActiveTexture(normalUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, normal_);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
