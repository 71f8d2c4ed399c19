/*
 * Casts a ray from the camera and tells the player what can be done with the object it meets. Each
 * frame Update looks on the Interactable layer alone, then passes the target, or null, to the
 * highlight and the prompt. Tried looks at all solid layers instead and answers for doors and
 * story objects that are not usable now. The highlight keeps the original look of the renderers it
 * changed, so each change of target must go through Brighten.
 */
#include "level/UsePrompt.h"

#include <algorithm>
#include <cctype>

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "level/UseLabel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/ControlLabels.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/system/Translations.h"
#include "sound/SoundManager.h"

namespace {

// These tags change during play: LevelScriptBase sets "Interactable" in MakeUsable and "Untagged"
// in Retire.
bool Usable(const engine::GameObject& object) { return object.tag == "Interactable" || object.tag == "PickAble"; }

// The size test comes first because the subtraction would wrap around for a text shorter than
// `end`.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A handle or knob is used for the door or drawer it belongs to.
bool IsPart(const std::string& name) { return name == "Knob" || name == "Handle"; }

// "BackDoor" as "back door", "TVRemote" as "tv remote"; digits and underscores become spaces.
std::string InWords(const std::string& name) {
  std::string words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    const bool nextLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1])) != 0;
    const bool prevLower = i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])) != 0;
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '_') {
      // A run of digits and underscores gives one space, and none at the front: "Box_01" becomes
      // "box " here and "box" after the trimming below.
      if (!words.empty() && words.back() != ' ') words += ' ';
      continue;
    }
    // A capital opens a word if a small letter stands on either side. In "TVRemote" the V has
    // none, while the R is followed by "e", so the only space falls before the R.
    if (upper && !words.empty() && words.back() != ' ' && (prevLower || nextLower)) words += ' ';
    words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// Everything solid a tap could reach, but the player's own body.
constexpr std::uint32_t kSolidLayers =
    engine::PhysicsWorld::kDefaultRaycastLayers & ~engine::LayerBit(GameLayer::Player);

}  // namespace

const engine::BehaviourClass& UsePrompt::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(UsePrompt, Tried);
  return cls;
}

std::string UsePrompt::PromptFor(const engine::GameObject& object, engine::Input::Device device,
                                 const engine::Bindings& bindings) {
  const std::string control = engine::ControlLabel(bindings, "use", device);
  return (control.empty() ? engine::Translate(engine::N_("Tap")) : control) + "  " +
         engine::Translate(ActionFor(object));
}

std::string UsePrompt::ActionFor(const engine::GameObject& object) {
  // Without a game manager the level is -1, which is no story level.
  return ActionFor(object, GameManager::instance ? GameManager::instance->LevelSelected : -1);
}

// Climbs from the object towards the root, and the nearest label with words for the level wins.
// With no such label the name is used: a "Knob" under "BackDoor" gives "Use the back door".
std::string UsePrompt::ActionFor(const engine::GameObject& object, int level) {
  const engine::GameObject* named = &object;
  for (const engine::GameObject* at = &object; at;
       at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
    // A label with no words for this level does not end the climb, so a parent's label can still
    // answer.
    if (const auto* label = at->GetComponent<UseLabel>(); label && !label->For(level).empty()) return label->For(level);
    // Only the starting object can pass its name on to its parent; ancestors further up never
    // replace it.
    if (at == &object && IsPart(at->name) && at->transform().parent()) named = &at->transform().parent()->gameObject();
  }
  return std::string(object.tag == "PickAble" ? "Take" : "Use") + " the " + InWords(named->name);
}

// Null stands for no physics, no camera or no hit within `reach`; `layers` decides what the ray
// can meet.
engine::GameObject* UsePrompt::UnderCrosshair(std::uint32_t layers) const {
  const engine::PhysicsWorld* physics = engine().physics();
  const engine::Camera* camera = engine::Camera::Main(engine());
  if (!physics || !camera) return nullptr;
  engine::RaycastHit hit;
  const engine::Transform& view = camera->transform();
  if (!physics->Raycast(view.position(), view.forward(), reach, hit, layers)) return nullptr;
  return hit.gameObject;
}

void UsePrompt::Update() {
  engine::GameObject* target = UnderCrosshair(engine::LayerBit(GameLayer::Interactable));
  // The layer alone is not enough. Clearing the target here removes both the highlight and the
  // prompt below.
  if (target && !Usable(*target)) target = nullptr;
  Brighten(target);
  if (Prompt) {
    Prompt->gameObject().SetActive(target != nullptr);
    if (target) Prompt->text = PromptFor(*target, engine().input.lastDevice(), engine().input.bindings);
  }
  // Each new Tried moves `lineUntil_` forward, so repeated attempts keep the line up.
  if (Line && Line->gameObject().activeSelf() && engine().time().time >= lineUntil_)
    Line->gameObject().SetActive(false);
}

void UsePrompt::Tried() {
  // A retired object sits on the Default layer, which Update's mask leaves out, so this ray needs
  // the wider one.
  const engine::GameObject* object = UnderCrosshair(kSolidLayers);
  if (!object || Usable(*object) || !IsStoryObjectOrDoor(*object)) return;
  if (Line) {
    Line->text = engine::N_("It's locked");
    Line->gameObject().SetActive(true);
    lineUntil_ = engine().time().time + kLineSeconds;
  }
  if (SoundManager* sounds = SoundManager::instance(engine()); sounds && LockedClip) sounds->PlayEffect(LockedClip);
}

// A door (its name says so, or its parent's) or an object the level's story uses.
bool UsePrompt::IsStoryObjectOrDoor(const engine::GameObject& object) const {
  const engine::Transform* parent = object.transform().parent();
  // Only the end of the name counts, with case: "BackDoor" matches, "DoorFrame" does not. The
  // parent's name covers a door's leaf or knob.
  if (EndsWith(object.name, "Door") || (parent && EndsWith(parent->gameObject().name, "Door"))) return true;
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  if (!controller || !GameManager::instance) return false;
  const auto level = static_cast<std::size_t>(GameManager::instance->LevelSelected);
  // A negative level became a huge number in the cast, so this one test rejects both ends of the
  // range.
  if (level >= controller->levels.size()) return false;
  const Levels& record = controller->levels[level];
  for (const engine::GameObject* story : record.Interactable)
    if (story == &object) return true;
  return std::ranges::any_of(record.PickAble, [&](const auto& picked) { return picked == &object; });
}

void UsePrompt::Brighten(engine::GameObject* object) {
  // An unchanged target must stop here, or the brightened values would be saved as the originals.
  // Null with saved renderers left goes on: a lit object that has been destroyed also reads as
  // null, and its entries still need clearing.
  if (lit_.Get() == object && (object || litRenderers_.empty())) return;
  // The old target is restored before the new one is recorded, because the two may share
  // renderers. Renderers that no longer exist are skipped.
  for (Lit& lit : litRenderers_)
    if (engine::MeshRenderer* renderer = lit.renderer.Get()) {
      renderer->emission = lit.emission;
      renderer->color = lit.color;
    }
  litRenderers_.clear();
  lit_ = object;
  if (!object) return;
  const auto light = [this](engine::GameObject& part) {
    if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) {
      litRenderers_.push_back({renderer, renderer->emission, renderer->color});
      // Taking the larger value keeps a part that already glows more strongly from being dimmed.
      renderer->emission = std::max(renderer->emission, kBrightened);
      engine::Color& c = renderer->color;
      // Each channel moves towards 1 by the share kLightened: 0 becomes kLightened, 1 stays 1.
      // Alpha is kept.
      c = {c.r + (1 - c.r) * kLightened, c.g + (1 - c.g) * kLightened, c.b + (1 - c.b) * kLightened, c.a};
    }
  };
  light(*object);
  // A door's leaf and knob are its children.
  for (engine::Transform* child : object->transform().children()) light(child->gameObject());
}

// Update does not run while this is disabled, so the highlight and prompt are taken down here.
void UsePrompt::OnDisable() {
  Brighten(nullptr);
  if (Prompt) Prompt->gameObject().SetActive(false);
}
