#pragma once
// The game's own sprite pictures, painted from each sprite's colours: the sprites of Content.h
// name these (or the engine's plain painters) as theirs.

#include "platform/render/SpritePainter.h"

namespace sprite_pictures {

using engine::Sprite;
using engine::SpritePicture;

SpritePicture RoundButton(const Sprite& s);
SpritePicture PanelBox(const Sprite& s);
SpritePicture HudBox(const Sprite& s);  // the HUD's buttons and objective bar
SpritePicture Coin(const Sprite& s);
SpritePicture StarPicture(const Sprite& s);
SpritePicture Gift(const Sprite& s);
SpritePicture Lock(const Sprite& s);
SpritePicture MusicOn(const Sprite& s);
SpritePicture MusicOff(const Sprite& s);
SpritePicture EffectsOn(const Sprite& s);
SpritePicture EffectsOff(const Sprite& s);
SpritePicture ConeEmpty(const Sprite& s);  // the loading screen's cone, its scoop an outline
SpritePicture ConeFilled(const Sprite& s);
SpritePicture Crosshair(const Sprite& s);
SpritePicture Marker(const Sprite& s);
SpritePicture Vignette(const Sprite& s);  // clear in the middle, the primary colour towards the edges  // a way-finding
                                          // ring over an arrow pointing down at the goal
SpritePicture Logo(const Sprite& s);      // a house at night with one lit window, on a plate
SpritePicture Hint(const Sprite& s);

}  // namespace sprite_pictures
