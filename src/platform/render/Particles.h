#pragma once
// The particles of every effect in view: born at the effect's rate around its object, moved and
// aged in game time (a paused game holds them still), each kind with its own motion and colour.

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0;
  float life = 1;
  float size = 0.1f;
};

// What a particle looks like at its age.
struct ParticleLook {
  glm::vec3 position;
  float size;
  Color color;
  bool additive;  // glows (sparkles, flames, flashes) rather than covers (smoke)
  bool flare;     // drawn with a cross of light, as a twinkle
};

class ParticleSystems {
 public:
  // Advances every effect by `seconds`; effects not listed are dropped with their particles.
  void Update(const std::vector<const ParticleEffect*>& effects, double seconds);
  std::vector<ParticleLook> Looks() const;
  std::size_t count() const;
  // For players who asked for reduced motion: no twinkle in and out, no cross of light, and the
  // gun's flash a dim glow rather than a burst the glow pass would spread over the view.
  void SetCalm(bool calm) { calm_ = calm; }

 private:
  struct Emitter {
    Ref<const ParticleEffect> effect;
    ParticleEffect::Kind kind = ParticleEffect::Kind::Sparkle;
    Color color{1.0f};
    std::vector<Particle> particles;
    double owed = 0;  // fraction of a particle carried to the next update
    float age = 0;    // seconds since the effect first showed
  };
  Particle Spawn(const ParticleEffect& effect, const glm::vec3& origin);

  std::map<const ParticleEffect*, Emitter> emitters_;
  std::minstd_rand random_{7};
  bool calm_ = false;
};

}  // namespace engine
