#include "level/ScreenMarker.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

namespace {

// Where a point of the world lands on the canvas (units from the middle, y up), or none when it
// is behind the view or beside it.
std::optional<glm::vec2> OnCanvas(const engine::Engine& e, const engine::Camera& camera, glm::vec3 point) {
  const engine::Transform& view = camera.transform();
  const glm::vec3 offset = point - view.position();
  const float ahead = glm::dot(offset, view.forward());
  if (ahead < camera.nearClip) return std::nullopt;
  const glm::vec2 window = e.window() ? glm::vec2(e.window()->drawableSize()) : glm::vec2(1280, 720);
  const float halfHeight = std::tan(glm::radians(camera.fieldOfViewDegrees) * 0.5f);
  const float aspect = window.x / std::max(window.y, 1.0f);
  // The view's own right and up are the screen's, as the renderer aims it.
  const glm::vec2 ndc{glm::dot(offset, view.right()) / (ahead * halfHeight * aspect),
                      glm::dot(offset, view.up()) / (ahead * halfHeight)};
  if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1) return std::nullopt;
  const glm::vec2 canvas = window / engine::CanvasScale(window);
  return ndc * canvas * 0.5f;
}

}  // namespace

const engine::BehaviourClass& ScreenMarker::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(ScreenMarker);
  return cls;
}

void ScreenMarker::Update() {
  if (!Marker) return;
  const engine::Camera* camera = engine::Camera::Main(engine());
  const std::optional<glm::vec2> at = camera ? OnCanvas(engine(), *camera, transform().position()) : std::nullopt;
  Marker->gameObject().SetActive(at.has_value());
  if (!at) return;
  if (auto* rect = Marker->gameObject().GetComponent<engine::RectTransform>()) rect->position = *at;
  // Still for players who asked for reduced motion (the renderer holds the setting; the store is
  // not read every frame).
  if (const engine::Renderer* renderer = engine().renderer(); renderer && renderer->reducedMotion()) {
    Marker->transform().localScale = glm::vec3(1);
    return;
  }
  // On unscaled time: a marker pulses the same under slow motion.
  const double phase = std::fmod(engine().time().unscaledTime, kPulseSeconds) / kPulseSeconds;
  const float pulse = 1.0f + kPulseGrowth * static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * glm::pi<double>()));
  Marker->transform().localScale = glm::vec3(pulse, pulse, 1);
}

void ScreenMarker::OnDisable() {
  if (Marker) Marker->gameObject().SetActive(false);
}
