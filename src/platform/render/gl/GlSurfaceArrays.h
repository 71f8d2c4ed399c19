#pragma once
// The generated surface textures on the GPU: one array texture of albedos (alpha: cavity) and
// one of normal maps (alpha: roughness), a layer per Surface kind, mipmapped.

#include <epoxy/gl.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine::gl {

class SurfaceArrays {
 public:
  // Reads `dir`/surfaces.tex; without it (or with a damaged one) every surface draws plain, and
  // `warn` hears why once.
  SurfaceArrays(const std::filesystem::path& dir, const std::function<void(std::string_view)>& warn);
  ~SurfaceArrays();
  SurfaceArrays(const SurfaceArrays&) = delete;
  SurfaceArrays& operator=(const SurfaceArrays&) = delete;

  void Bind(GLenum albedoUnit, GLenum normalUnit) const;
  int layers() const { return layers_; }

 private:
  GLuint albedo_ = 0;
  GLuint normal_ = 0;
  int layers_ = 0;
};

}  // namespace engine::gl
