/*
 * Measures the straight line from the player to one of a level's objects and writes it as whole
 * metres into a label. Show takes both from the gameplay controller and leaves formatting to
 * Reading.
 */
#include "level/DistanceMeter.h"

#include <charconv>
#include <cmath>

#include <glm/glm.hpp>

#include "level/GamePlayHandler.h"
#include "platform/ui/Text.h"

namespace distancemeter {

std::string Reading(float distance) {
  // Formatting the truncated float (not casting it to an integer) keeps any value well defined.
  char digits[32];
  // to_chars writes no terminating zero, so the returned end bounds the text. It picks the
  // shortest form: 12.0 becomes "12", without a decimal point.
  const auto end = std::to_chars(digits, digits + sizeof digits, std::trunc(distance)).ptr;
  return std::string(digits, end) + "m";
}

void Show(engine::Image* meter, int level, std::size_t k) {
  const GamePlayHandler* controller = GamePlayHandler::instance.Get();
  const Levels* record = controller ? controller->LevelRecord(level) : nullptr;
  if (!meter || !record || k >= record->Interactable.size() || !controller->Player) return;
  const engine::GameObject* target = record->Interactable[k];
  if (!target) return;
  const engine::Transform& image = meter->transform();
  if (image.childCount() == 0) return;
  auto* text = image.GetChild(0).gameObject().GetComponent<engine::Text>();
  if (!text) return;
  const glm::vec3 player = controller->Player->transform().position();
  text->text = Reading(glm::distance(target->transform().position(), player));
}

}  // namespace distancemeter
