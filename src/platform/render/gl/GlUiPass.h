#pragma once
// Draws the laid-out canvases: sprites (stretched whole, or with fixed rounded corners), filled
// images, texts, button looks, and the on-screen stick.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/Controls.h"
#include "platform/render/MovingPicture.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/ttf/TextRaster.h"
#include "platform/ui/UiLayout.h"

namespace engine::gl {

class UiPass {
 public:
  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  void Draw(const std::vector<UiElement>& elements, glm::vec2 window, const TouchStick& stick);
  // Texts outlined in their opposite, see-through bars made near opaque, the focus frame bolder.
  void SetHighContrast(bool high) { highContrast_ = high; }

 private:
  struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    int border = 0;
    std::int64_t lastUsed = 0;
  };
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  const Texture& SpriteTexture(const Sprite* sprite);
  // A sprite's picture drawn at run time, uploaded on first use and kept while it lives.
  const Texture& DrawnTexture(const std::shared_ptr<const Picture>& picture);
  // A moving picture's texture, uploaded again whenever a new frame has been put in.
  const Texture& MovingTexture(const std::shared_ptr<const MovingPicture>& picture);
  void ForgetEndedMovingPictures();
  const Texture* TextTexture(const Text& text, int pixelSize, glm::ivec2 room);
  void DrawImage(const UiElement& element);
  void DrawText(const UiElement& element);
  void DrawFocusRing(const UiElement& element);
  void Quad(const Texture& texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);
  void Sliced(const Texture& texture, const PixelRect& rect, float border, const Color& color);
  void Flush();
  void ForgetUnusedTexts();

  Program program_;
  // Looked up once: the name lookup is a string search in the driver.
  GLint windowAt_ = -1;
  GLint textureAt_ = -1;
  VertexArray quads_;
  TextRaster text_;
  std::vector<Vertex> batch_;
  GLuint batchTexture_ = 0;
  Texture white_;
  std::unordered_map<std::string, Texture> sprites_;
  std::unordered_map<std::string, Texture> texts_;
  struct DrawnPicture {
    std::weak_ptr<const Picture> picture;
    Texture texture;
  };
  std::unordered_map<const Picture*, DrawnPicture> drawn_;
  struct PlayingPicture {
    std::weak_ptr<const MovingPicture> picture;
    Texture texture;
    std::uint64_t serial = 0;
  };
  std::unordered_map<const MovingPicture*, PlayingPicture> moving_;
  std::int64_t frame_ = 0;
  bool highContrast_ = false;
};

}  // namespace engine::gl
