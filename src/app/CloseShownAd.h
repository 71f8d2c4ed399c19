#pragma once
// Closes the full-screen ad on screen as a player would, once its close button shows.

namespace engine {
class Engine;
}

// True while a full-screen ad is on screen (it may have just been closed), so a driver waits a frame.
bool CloseShownAd(engine::Engine& engine);
