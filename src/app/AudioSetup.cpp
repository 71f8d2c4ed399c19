/*
 * Opens a sound device on the game's sounds folder and hands it to the engine.
 */
#include "app/AudioSetup.h"

#include <string>

#include "platform/audio/openal/OpenAlAudioDevice.h"
#include "platform/system/DataFolder.h"

void SetUpAudio(engine::Engine& engine, const RunOptions& options) {
  if (options.headless && !options.audio) return;
  std::string error;
  // The callback refers to the engine's log, so that log must outlive the device.
  auto device = engine::OpenAlAudioDevice::Open(
      engine::GameDataFolder() / "sounds", [&log = engine.log](std::string_view text) { log.Warning(text); }, error);
  if (!device) {
    engine.log.Warning("No sound: the audio device did not open (" + error + "); playing silent.");
    return;
  }
  engine.SetAudioDevice(std::move(device));
}
