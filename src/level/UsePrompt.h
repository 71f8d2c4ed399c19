#pragma once
// Way-finding beside the crosshair: while it rests on a usable or pick-able object within reach,
// a prompt naming the use control ("E  Use", the gamepad's button, or a tap) and the object
// brightened; a tap on a door or a story object that cannot be used (yet) answers with a short
// line ("It's locked") and a sound. It only shows and sounds: the story's checkpoints are the
// interaction's alone.

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

class UsePrompt : public engine::Behaviour {
 public:
  engine::Text* Prompt = nullptr;  // beside the crosshair
  engine::Text* Line = nullptr;    // the answer of a tap that did nothing
  const engine::AudioClip* LockedClip = nullptr;
  float reach = 3.5f;  // as far as a tap reaches

  static constexpr double kLineSeconds = 1.6;
  static constexpr float kBrightened = 0.75f;  // the emission of an object under the crosshair
  static constexpr float kLightened = 0.3f;    // and how far its tint goes towards white (a dark one shows too)

  // The prompt for an object in a state ("Interactable", "PickAble"), for the control in use:
  // the control, then what it does to the object ("E  Take the key", "A  Try the back door").
  static std::string PromptFor(const engine::GameObject& object, engine::Input::Device device,
                               const engine::Bindings& bindings = engine::Bindings());
  // What the use control does to the object in the level being played (or `level`): its UseLabel's
  // text, else the verb of its state and its name in words (a door's knob goes by the door's name).
  static std::string ActionFor(const engine::GameObject& object);
  static std::string ActionFor(const engine::GameObject& object, int level);

  // The use control was pressed (after the interaction has had it).
  void Tried();

  const engine::BehaviourClass& Class() const override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::GameObject* UnderCrosshair(std::uint32_t layers) const;
  bool IsStoryObjectOrDoor(const engine::GameObject& object) const;
  void Brighten(engine::GameObject* object);

  struct Lit {
    engine::Ref<engine::MeshRenderer> renderer;
    float emission = 0;
    engine::Color color;
  };
  engine::Ref<engine::GameObject> lit_;
  std::vector<Lit> litRenderers_;
  double lineUntil_ = -1;
};
