/*
 * Flattens the object tree into lists of meshes, lights and effects, then sets the matrices of the
 * eye they are seen from. Both CollectScene overloads run the same Visit from each root and differ
 * in the eye they hand to Aim. NearestTorch and NearestLights pick from lists gathered this way.
 * The entries hold plain pointers into the live scene, so a view must not outlive its objects.
 */
#include "platform/render/SceneView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

void Visit(const GameObject& object, const GameObject& root, const glm::mat4& parentWorld, SceneView& view) {
  // Returning here skips the children too, so one inactive or UI object hides its whole branch.
  if (!object.activeInHierarchy() || object.IsDestroyed() || object.layer == Layer::UI) return;
  const glm::mat4 world = parentWorld * object.transform().LocalMatrix();
  for (const auto& component : object.components()) {
    const Component* c = component.get();
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c); mesh && mesh->enabled && mesh->color.a > 0.004f) {
      MeshDraw draw;
      draw.mesh = mesh;
      draw.world = world;
      // The mesh's size goes into `model` alone; children are given `world`, so a stretched mesh
      // does not stretch them.
      draw.model = glm::scale(world, mesh->size);
      draw.centre = glm::vec3(world[3]);
      const glm::vec3 axes(glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[1])),
                           glm::length(glm::vec3(draw.model[2])));
      // Half the diagonal of the scaled unit box: edges of 2, 1 and 2 have a diagonal of 3, so the
      // radius is 1.5.
      draw.radius = 0.5f * glm::length(axes);
      draw.root = &root;
      view.meshes.push_back(draw);
    } else if (const auto* light = dynamic_cast<const Light*>(c); light && light->intensity > 0) {
      LightSource source;
      source.kind = light->kind;
      source.position = glm::vec3(world[3]);
      // The zero w leaves the object's translation out, and normalising takes its scale out.
      source.direction = glm::normalize(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
      source.color = glm::vec3(light->color) * light->intensity;
      // Kept above zero because NearestLights divides by it.
      source.range = std::max(0.01f, light->range);
      source.root = &root;
      source.dynamic = light->dynamic;
      if (light->kind == Light::Kind::Spot) {
        // The setting is the full cone, the cosines are of the half angle: 60 degrees gives 30 and
        // an outer cosine of 0.866, with the inner edge at 24 degrees and 0.914.
        const float half = glm::radians(std::clamp(light->spotAngleDegrees, 1.0f, 179.0f) * 0.5f);
        source.cosOuter = std::cos(half);
        source.cosInner = std::cos(half * 0.8f);
      }
      (light->handHeld ? view.torches : view.lights).push_back(source);
    } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(c)) {
      view.effects.push_back(effect);
    }
  }
  for (const Transform* child : object.transform().children()) Visit(child->gameObject(), root, world, view);
}

// The camera's matrices; the world looks down +z, as the game's transforms do, the projection −z.
void Aim(SceneView& view, glm::vec3 position, const glm::quat& rotation, float fieldOfViewDegrees, float aspect,
         float nearClip, float farClip) {
  view.hasCamera = true;
  const glm::mat4 cameraWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraWorld);
  view.projection = glm::perspective(glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 170.0f)), aspect,
                                     std::max(0.001f, nearClip), std::max(nearClip + 0.01f, farClip));
  view.cameraPosition = position;
  view.cameraRight = rotation * glm::vec3(1, 0, 0);
  view.cameraUp = rotation * glm::vec3(0, 1, 0);
  view.farClip = farClip;
}

}  // namespace

SceneView CollectScene(const Engine& engine, float aspect) {
  SceneView view;
  for (const GameObject* root : engine.Roots()) Visit(*root, *root, glm::mat4(1.0f), view);
  const Camera* camera = Camera::Main(engine);
  // Without a main camera the lists are filled but the matrices stay identity, so check
  // `hasCamera` before drawing.
  if (!camera) return view;
  const Transform& eye = camera->transform();
  Aim(view, eye.position(), eye.rotation(), camera->fieldOfViewDegrees, aspect, camera->nearClip, camera->farClip);
  return view;
}

SceneView CollectScene(const Engine& engine, const PictureView& shot) {
  SceneView view;
  for (const GameObject* root : engine.Roots()) Visit(*root, *root, glm::mat4(1.0f), view);
  const glm::vec3 d = shot.target - shot.eye;
  // Yaw and pitch need no up vector, so a target straight below still works. From (0, 2, 0) to (0,
  // 0, 2) the yaw is 0 and the pitch 45 degrees down; a target equal to the eye looks along +z.
  const float yaw = std::atan2(d.x, d.z);
  const float pitchDown = std::atan2(-d.y, std::hypot(d.x, d.z));
  const glm::quat rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitchDown, glm::vec3(1, 0, 0));
  const float aspect = static_cast<float>(std::max(1, shot.width)) / static_cast<float>(std::max(1, shot.height));
  Aim(view, shot.eye, rotation, shot.fieldOfViewDegrees, aspect, shot.nearClip, shot.farClip);
  return view;
}

// The result points into `view.torches` and lasts only as long as that list is left unchanged.
const LightSource* NearestTorch(const SceneView& view) {
  const auto nearer = [&view](const LightSource& a, const LightSource& b) {
    return glm::distance(a.position, view.cameraPosition) < glm::distance(b.position, view.cameraPosition);
  };
  const auto it = std::ranges::min_element(view.torches, nearer);
  return it == view.torches.end() ? nullptr : &*it;
}

void NearestLights(const std::vector<LightSource>& lights, glm::vec3 centre, float radius, int count,
                   std::vector<int>& out) {
  out.clear();
  std::vector<std::pair<float, int>> reaching;
  for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
    const LightSource& light = lights[static_cast<std::size_t>(i)];
    if (light.kind == Light::Kind::Directional) {
      // Below any key a point or spot light can get, so directional lights sort first.
      reaching.emplace_back(-1.0f, i);
      continue;
    }
    // Measured from the sphere's surface, negative when the light is inside. With radius 1, a lamp
    // 6 away with range 10 scores 0.5 and beats one 3 away with range 2.5, which scores 0.8.
    const float gap = glm::distance(light.position, centre) - radius;
    if (gap < light.range) reaching.emplace_back(std::max(0.0f, gap) / light.range, i);
  }
  // Nearest relative to reach: a strong far lamp can matter more than a weak near one. The pairs
  // carry the light's index, so their order is total and only the first `count` need sorting.
  const auto chosen = reaching.begin() + std::min<std::ptrdiff_t>(std::max(count, 0), std::ssize(reaching));
  std::partial_sort(reaching.begin(), chosen, reaching.end());
  for (auto it = reaching.begin(); it != chosen; ++it) out.push_back(it->second);
}

}  // namespace engine
