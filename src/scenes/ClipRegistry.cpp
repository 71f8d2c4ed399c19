/*
 * Creates the AudioClips object and points its source component at the clips of the given set,
 * which are borrowed by address, so the set must outlive the component.
 */
#include "scenes/ClipRegistry.h"

#include "sound/AudioClipsSource.h"

void AddClipRegistry(engine::Engine& engine, const ClipSet& clips) {
  engine.CreateObject("AudioClips").AddComponent<AudioClipsSource>([&clips](AudioClipsSource& s) {
    s.MainMenuClip = &clips.mainMenu;
    s.GamePlayClip = &clips.gamePlay;
    s.GenericButtonClick = &clips.buttonClick;
    s.Interact = &clips.interact;
    s.LockButtonClick = &clips.lockClick;
    s.LevelFailedClip = &clips.levelFailed;
    s.LevelSuccessClip = &clips.levelSuccess;
    s.PlayerDeath = &clips.playerDeath;
    s.GunFire = &clips.gunFire;
    s.StarsCollect = &clips.starCollect;
  });
}
