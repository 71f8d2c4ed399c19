/*
 * Keeps a set of particles for each effect and turns them into what a renderer can draw. Update
 * carries an effect's emitter over from the last call, moves and removes its particles, then lets
 * Spawn add new ones. Looks works out size and colour from age alone and changes nothing, so it
 * can run any number of times between updates. Both work on the same map, which Update rebuilds
 * whole, and every spawn draws from one generator, so what one effect takes shifts the numbers the
 * next one gets.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

using Kind = ParticleEffect::Kind;

// Never more than this many new particles in one update, however long the frame was.
constexpr int kMaxSpawnPerUpdate = 64;
// Measured on the emitter's age, not a particle's: it limits when flashes are born, and the last
// of them outlive it by their own short life.
constexpr float kMuzzleFlashSeconds = 0.08f;
// Under reduced motion: a sparkle's steady size against its largest, and the flash's light kept.
constexpr float kCalmSparkle = 0.7f;
constexpr float kCalmFlash = 0.35f;
// Particles that find no room are dropped rather than postponed, since Update has already taken
// them off what is owed.
constexpr std::size_t kMaxPerEffect = 400;

// `low` must not exceed `high`, as the standard distribution demands; Fire passes -r and r, so an
// effect's radius must not be negative.
float Uniform(std::minstd_rand& random, float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random);
}

// Draws points in the cube until one lies in the unit ball, about two tries on average. Scaling a
// random direction by a random length would crowd the centre instead.
glm::vec3 InBall(std::minstd_rand& random) {
  for (;;) {
    const glm::vec3 p(Uniform(random, -1, 1), Uniform(random, -1, 1), Uniform(random, -1, 1));
    if (glm::dot(p, p) <= 1) return p;
  }
}

}  // namespace

// The origin counts only at birth: particles already out do not follow an object that moves.
Particle ParticleSystems::Spawn(const ParticleEffect& effect, const glm::vec3& origin) {
  Particle p;
  const float r = effect.radius;
  switch (effect.kind) {
    case Kind::Sparkle:
      p.position = origin + InBall(random_) * r;
      p.velocity = glm::vec3(0, Uniform(random_, 0.05f, 0.3f), 0);
      p.life = Uniform(random_, 0.5f, 1.0f);
      p.size = Uniform(random_, 0.06f, 0.14f);
      break;
    case Kind::Smoke:
      p.position = origin + InBall(random_) * r * 0.5f;
      p.velocity =
          glm::vec3(Uniform(random_, -0.1f, 0.1f), Uniform(random_, 0.4f, 0.8f), Uniform(random_, -0.1f, 0.1f));
      p.life = Uniform(random_, 1.8f, 3.0f);
      p.size = Uniform(random_, 0.25f, 0.4f);
      break;
    case Kind::Fire:
      p.position = origin + glm::vec3(Uniform(random_, -r, r), 0, Uniform(random_, -r, r)) * 0.7f;
      p.velocity =
          glm::vec3(Uniform(random_, -0.1f, 0.1f), Uniform(random_, 0.9f, 1.6f), Uniform(random_, -0.1f, 0.1f));
      p.life = Uniform(random_, 0.4f, 0.8f);
      p.size = Uniform(random_, 0.2f, 0.35f);
      break;
    case Kind::Muzzle:
      p.position = origin + InBall(random_) * r * 0.3f;
      p.velocity = InBall(random_) * 0.5f;
      p.life = Uniform(random_, 0.05f, 0.1f);
      // A flash at the muzzle, a hand's width: it lights the scene, it does not hide it.
      p.size = Uniform(random_, 0.04f, 0.09f);
      break;
    case Kind::Hit:
      p.position = origin;
      // A burst in every direction with a lift upward, which the gravity in Update then bends
      // down.
      p.velocity = InBall(random_) * 3.0f + glm::vec3(0, 1.0f, 0);
      p.life = Uniform(random_, 0.2f, 0.4f);
      p.size = Uniform(random_, 0.04f, 0.08f);
      break;
  }
  return p;
}

void ParticleSystems::Update(const std::vector<const ParticleEffect*>& effects, double seconds) {
  const float dt = static_cast<float>(std::max(0.0, seconds));
  std::map<const ParticleEffect*, Emitter> kept;
  for (const ParticleEffect* effect : effects) {
    auto found = emitters_.find(effect);
    // An effect made at the address of one destroyed earlier starts afresh.
    Emitter emitter = found != emitters_.end() && found->second.effect == effect ? std::move(found->second) : Emitter{};
    emitter.effect.Reset(effect);
    emitter.kind = effect->kind;
    emitter.color = effect->color;
    for (Particle& p : emitter.particles) {
      p.age += dt;
      p.position += p.velocity * dt;
      if (emitter.kind == Kind::Hit) p.velocity.y -= 9.8f * dt;
      if (emitter.kind == Kind::Smoke) p.velocity *= 1.0f - 0.3f * dt;
    }
    // Runs before spawning, so the dead free their places under the cap, and Looks never meets an
    // age at or past its life.
    std::erase_if(emitter.particles, [](const Particle& p) { return p.age >= p.life; });
    emitter.age += dt;
    // A muzzle flashes once, however long its effect object lives.
    if (emitter.kind != Kind::Muzzle || emitter.age <= kMuzzleFlashSeconds) emitter.owed += effect->rate * dt;
    // At a rate of 20 and 0.016 seconds, 0.32 is owed per update: the fourth reaches 1.28, one
    // particle is born and 0.28 carries over.
    const int spawn = std::min(kMaxSpawnPerUpdate, static_cast<int>(emitter.owed));
    // Drops the whole part even where the cap cut it: 100.5 owed gives at most 64 births and
    // leaves 0.5, so a long frame leaves no backlog.
    emitter.owed -= std::floor(emitter.owed);
    const glm::vec3 origin = effect->transform().position();
    for (int i = 0; i < spawn && emitter.particles.size() < kMaxPerEffect; ++i)
      emitter.particles.push_back(Spawn(*effect, origin));
    kept.emplace(effect, std::move(emitter));
  }
  emitters_ = std::move(kept);
}

namespace {

// Reduced motion: what would flash or twinkle glows steadily instead.
void Calm(ParticleEffect::Kind kind, const Particle& p, ParticleLook& look) {
  look.flare = false;
  if (kind == ParticleEffect::Kind::Sparkle) look.size = p.size * kCalmSparkle;
  if (kind == ParticleEffect::Kind::Muzzle)
    look.color = Color(glm::vec3(look.color) * kCalmFlash, look.color.a * kCalmFlash);
}

}  // namespace

std::vector<ParticleLook> ParticleSystems::Looks() const {
  std::vector<ParticleLook> looks;
  for (const auto& [effect, emitter] : emitters_)
    for (const Particle& p : emitter.particles) {
      const float t = p.age / p.life;  // 0 at birth, 1 at death
      ParticleLook look{p.position, p.size, emitter.color, true, false};
      switch (emitter.kind) {
        case Kind::Sparkle:
          // A twinkle: in and out again.
          look.size = p.size * std::sin(t * 3.14159f);
          look.flare = true;
          break;
        case Kind::Smoke:
          // Swells to three times its birth size while fading: at half its life a 0.3 puff is 0.6
          // wide with alpha 0.225.
          look.size = p.size * (1.0f + 2.0f * t);
          look.color = Color(glm::vec3(emitter.color) * 0.5f, 0.45f * (1.0f - t));
          look.additive = false;
          break;
        case Kind::Fire:
          look.size = p.size * (1.0f - 0.6f * t);
          look.color = Color(glm::mix(glm::vec3(1.0f, 0.85f, 0.35f), glm::vec3(0.9f, 0.2f, 0.05f), t), 1.0f - t);
          break;
        case Kind::Muzzle:
          look.color = Color(1.0f, 0.9f, 0.5f, 1.0f - t);
          look.flare = true;
          break;
        case Kind::Hit: look.color = Color(glm::vec3(emitter.color), 1.0f - t); break;
      }
      // Has to follow the switch, because it overrides the size, colour and flare set there.
      if (calm_) Calm(emitter.kind, p, look);
      looks.push_back(look);
    }
  return looks;
}

std::size_t ParticleSystems::count() const {
  std::size_t n = 0;
  for (const auto& [effect, emitter] : emitters_) n += emitter.particles.size();
  return n;
}

}  // namespace engine
