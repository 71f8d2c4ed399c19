/*
 * Poses a figure of up to six parts by formula rather than from recorded clips. Each Update
 * advances the state clock, captures the rest pose of new parts, works out offsets from the state
 * name and its time, and writes rest plus offset into the parts' local transforms. Every frame
 * starts again from the captured rest, so offsets do not pile up. SetTrigger only changes the
 * state and the clock; the parts move at the next Update.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

bool IsState(std::string_view state, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), state) != names.end();
}

// 0 → 1 over `seconds`, then held.
float Progress(double time, double seconds) { return static_cast<float>(std::clamp(time / seconds, 0.0, 1.0)); }

constexpr float kTwoPi = 6.2831853f;

}  // namespace

const BehaviourClass& Animator::Class() const {
  static const auto cls = DefineBehaviour<Animator>("Animator");
  return cls;
}

void Animator::SetTrigger(std::string_view trigger) {
  const auto it = transitions.find(trigger);
  state_ = it != transitions.end() ? it->second : std::string(trigger);
  // The clock restarts even when the state stays the same, so triggering "Walk" on every frame
  // would hold the stride at its start.
  stateTime_ = 0;
}

void Animator::Update() {
  stateTime_ += engine().time().deltaTime * speed;
  // Comes before CurrentPose, which reads the leg's rest joint to find how far a falling figure
  // sinks.
  ReadRestPoses();
  Apply(CurrentPose());
}

std::array<Transform*, Animator::kPartCount> Animator::Parts() const {
  return {rig.body, rig.head, rig.leftArm, rig.rightArm, rig.leftLeg, rig.rightLeg};
}

void Animator::ReadRestPoses() {
  const auto parts = Parts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A part already captured is not read again: its transform now holds a posed value, and taking
    // that as rest would add the offset anew each time.
    if (parts[i] == rest_[i].part) continue;
    if (!parts[i]) {
      rest_[i] = Rest{};
      continue;
    }
    const bool hangs = i == kLeftArm || i == kRightArm || i == kLeftLeg || i == kRightLeg;
    rest_[i] = ReadRest(*parts[i], hangs, parts);
  }
}

Animator::Rest Animator::ReadRest(Transform& part, bool hangs, const std::array<Transform*, kPartCount>& parts) {
  Rest rest;
  rest.part = &part;
  rest.object.Reset(&part.gameObject());
  rest.position = part.localPosition;
  rest.rotation = part.localRotation;
  rest.joint = part.localPosition;
  if (const auto* mesh = part.gameObject().GetComponent<MeshRenderer>()) {
    // Half the scaled mesh size, taking the mesh as centred on the part's origin. An unrotated arm
    // 0.6 tall at y 1.2 has extent.y 0.3, so its joint lies at y 1.5.
    const glm::vec3 extent = mesh->size * part.localScale * 0.5f;
    rest.joint += part.localRotation * glm::vec3(0, hangs ? extent.y : -extent.y, 0);
    rest.halfThickness = extent.z;
  }
  // Looks through all ancestors, not just the parent, so a part nested deeper under another part
  // is found too.
  for (const Transform* up = part.parent(); up; up = up->parent())
    if (std::find(parts.begin(), parts.end(), up) != parts.end()) rest.followsAnotherPart = true;
  return rest;
}

// A state name that matches no branch leaves all offsets at zero, which puts the figure back in
// its rest pose.
Animator::Pose Animator::CurrentPose() const {
  Pose pose{};
  const float t = static_cast<float>(stateTime_);
  if (IsState(state_, {"Idle"})) {
    const float breath = std::sin(t * kTwoPi / 3.0f);  // one breath every three seconds
    pose.parts[kBody].position.y = 0.015f * breath;
    pose.parts[kHead].eulerDegrees.x = 2.0f * breath;
  } else if (IsState(state_, {"Walk", "Walking", "Run", "Chase"})) {
    const bool running = IsState(state_, {"Run", "Chase"});
    const float stepRate = running ? 11.0f : 6.5f;  // radians a second of the stride
    const float legSwing = running ? 40.0f : 25.0f;
    const float armSwing = running ? 35.0f : 18.0f;
    const float swing = std::sin(t * stepRate);
    pose.parts[kLeftLeg].eulerDegrees.x = legSwing * swing;
    pose.parts[kRightLeg].eulerDegrees.x = -legSwing * swing;
    // Arms swing against the legs on their side.
    pose.parts[kLeftArm].eulerDegrees.x = -armSwing * swing;
    pose.parts[kRightArm].eulerDegrees.x = armSwing * swing;
    // The absolute value gives two rises per stride, one for each leg's step, and keeps the body
    // from dipping below its rest height.
    pose.parts[kBody].position.y = (running ? 0.05f : 0.025f) * std::abs(std::sin(t * stepRate));
  } else if (IsState(state_, {"Caught", "Attack"})) {
    // Arms come up to point forward (+z): -90° about x turns a hanging arm forward.
    const float raise = Progress(stateTime_, 0.25);
    pose.parts[kLeftArm].eulerDegrees.x = -90.0f * raise;
    pose.parts[kRightArm].eulerDegrees.x = -90.0f * raise;
    pose.parts[kBody].eulerDegrees.x = 8.0f * raise;  // leaning in
  } else if (IsState(state_, {"Dead", "Death"})) {
    // The legs give way: the figure sinks, faster as it goes, and ends sitting slumped on the
    // floor, legs out in front, leaning back as against a wall, head fallen forward, arms limp.
    const float down = Progress(stateTime_, 0.8);
    // Squaring makes the fall speed up: at 0.4 of the 0.8 seconds `down` is 0.5 but `fall` only
    // 0.25.
    const float fall = down * down;
    const Rest& leg = rest_[kLeftLeg].object ? rest_[kLeftLeg] : rest_[kRightLeg];
    // Sinking stops half a leg's thickness above the parent's origin, so the outstretched legs lie
    // on the floor and not in it. With the joint at 0.8 and a half thickness of 0.1, the lift ends
    // at -0.7. With neither leg there is no sinking.
    const float hips = leg.object ? leg.joint.y - leg.halfThickness : 0.0f;
    pose.lift = -hips * fall;
    pose.parts[kLeftLeg].eulerDegrees = {-88.0f * fall, 0, 0};
    pose.parts[kRightLeg].eulerDegrees = {-87.0f * fall, 0, 0};
    pose.parts[kBody].eulerDegrees.x = -14.0f * fall;
    pose.upperLeanDegrees = -14.0f * fall;
    pose.parts[kHead].eulerDegrees = {38.0f * fall, 0, 12.0f * fall};
    pose.parts[kLeftArm].eulerDegrees = {-25.0f * fall, 0, -10.0f * fall};
    pose.parts[kRightArm].eulerDegrees = {-30.0f * fall, 0, 10.0f * fall};
  }
  return pose;
}

void Animator::Apply(const Pose& pose) {
  const glm::quat tip = glm::angleAxis(glm::radians(pose.tipDegrees), glm::vec3(1, 0, 0));
  for (std::size_t i = 0; i < rest_.size(); ++i) {
    const Rest& rest = rest_[i];
    if (!rest.object) continue;
    // Offsets turn about the parent's axes, so a part set at an angle still swings forward.
    const glm::quat turn = glm::quat(glm::radians(pose.parts[i].eulerDegrees));
    // Swings the part's origin round its joint. With the joint at y 1.5 and the origin at y 1.2, a
    // turn of -90° about x carries the origin to y 1.5 and 0.3 forward. Without a mesh the joint
    // is the origin, so only the rotation changes.
    glm::vec3 position = rest.joint + turn * (rest.position - rest.joint) + pose.parts[i].position;
    glm::quat rotation = turn * rest.rotation;
    const bool upper = i == kHead || i == kLeftArm || i == kRightArm;
    // A part below another part already gets the lean through its parent's transform; applying it
    // here as well would count it twice. The same holds for the tip and lift below.
    if (upper && pose.upperLeanDegrees != 0 && rest_[kBody].object && !rest.followsAnotherPart) {
      // Leaning back takes the shoulders and the neck with the torso.
      const glm::quat lean = glm::angleAxis(glm::radians(pose.upperLeanDegrees), glm::vec3(1, 0, 0));
      position = rest_[kBody].joint + lean * (position - rest_[kBody].joint);
      rotation = lean * rotation;
    }
    if (!rest.followsAnotherPart) {
      position = tip * position + glm::vec3(0, pose.lift, 0);
      rotation = tip * rotation;
    }
    rest.part->localPosition = position;
    rest.part->localRotation = rotation;
  }
}

}  // namespace engine
