#pragma once
// Feeds a blur strength, capped at 20, into the float property "_blurSizeXY" of the material on
// its object.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"

// The object's own material instance, as far as the game uses it: named float properties a shader
// reads. Lives next to the object's MeshRenderer.
class MaterialFloats : public engine::Component {
 public:
  void SetFloat(std::string_view property, float value) { values_.insert_or_assign(std::string(property), value); }
  float GetFloat(std::string_view property) const {
    const auto it = values_.find(property);
    return it == values_.end() ? 0.0f : it->second;
  }

 private:
  std::map<std::string, float, std::less<>> values_;
};

class BlurControl : public engine::Behaviour {
 public:
  float value = 0;

  static constexpr float kMaxBlur = 20.0f;
  static constexpr const char* kProperty = "_blurSizeXY";

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;

 private:
  void Write();
};
