#pragma once
// Chooses the run's audio device: the sound card through OpenAL Soft for windowed runs and for
// headless runs that ask for sound (--audio); otherwise, or when no sound card opens, the engine
// keeps its headless device and the game runs silent.

#include "app/RunOptions.h"
#include "platform/core/Engine.h"

void SetUpAudio(engine::Engine& engine, const RunOptions& options);
