#pragma once
// The few drawing steps the creatives need, on an RGBA picture: fills, soft discs, boxes and
// text pictures laid over with their coverage. Colours are linear 0..1 and blend in sRGB bytes,
// which is what a title card made for a screen wants.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Picture.h"

namespace creatives {

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return picture_.width; }
  int height() const { return picture_.height; }
  const engine::Picture& picture() const { return picture_; }

  // Top colour to bottom colour.
  void VerticalGradient(const glm::vec3& top, const glm::vec3& bottom);
  // A disc with a soft edge `feather` pixels wide, drawn with `opacity`.
  void Disc(glm::vec2 centre, float radius, float feather, const glm::vec3& color, float opacity);
  // A glow falling off from `centre` over `radius` pixels, added to what is there.
  void Glow(glm::vec2 centre, float radius, const glm::vec3& color, float strength);
  void Box(glm::vec2 min, glm::vec2 max, const glm::vec3& color, float opacity);
  // A roof: the triangle over [left, right] at `base` rising to `apex`.
  void Triangle(glm::vec2 left, glm::vec2 right, glm::vec2 apex, const glm::vec3& color);
  // A white-on-clear text picture, tinted and centred on `centre`.
  void Stamp(const engine::Picture& glyphs, glm::vec2 centre, const glm::vec3& color, float opacity);

 private:
  void Blend(int x, int y, const glm::vec3& color, float alpha);
  void Add(int x, int y, const glm::vec3& color);

  engine::Picture picture_;
};

}  // namespace creatives
