/*
 * Stateless helpers that check the pointers they are handed or look up, so callers can pass
 * optional pieces of a level record without testing them first.
 */
#include "level/LevelScript.h"

#include "platform/animation/PlayableDirector.h"
#include "sound/SoundManager.h"

namespace levelscript {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Position and rotation are copied, scale is not; with either pointer null the object stays put.
void PlaceAt(engine::GameObject* object, const engine::Transform* where) {
  if (!object || !where) return;
  object->transform().SetPosition(where->position());
  object->transform().SetRotation(where->rotation());
}

double TimelineSeconds(const engine::GameObject& camera) {
  const auto* director = camera.GetComponent<engine::PlayableDirector>();
  return director ? director->duration : 0.0;
}

// `clip` selects a field of the registry, so it can be read only once an instance is found.
void PlayEffect(engine::Engine& engine, const engine::AudioClip* AudioClipsSource::*clip) {
  if (const AudioClipsSource* clips = AudioClipsSource::Instance.Get())
    if (auto* sounds = SoundManager::instance(engine)) sounds->PlayEffect(clips->*clip);
}

}  // namespace levelscript
