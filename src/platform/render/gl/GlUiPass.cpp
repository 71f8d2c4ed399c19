/*
 * Turns laid-out elements into coloured, textured quads in window pixels, drawn in element order
 * so later ones cover earlier ones. Each element picks a texture, uploaded on first use and then
 * cached, and appends six vertices to one shared batch. The batch goes to the GPU when the texture
 * changes and once more at the end, so neighbours with the same texture share a draw call. The
 * quad helpers rely on the program, vertex array and buffer bound at the start of the frame's
 * draw. Cached textures that have aged out or lost their owner are deleted only after the last
 * flush, when no queued quad still names them.
 */
#include "platform/render/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/system/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::gl {

namespace {

// Positions arrive in window pixels with y growing downwards, and clip space has y growing
// upwards, hence the flip: in a window 800 high, y 0 becomes 1 and y 600 becomes -0.5.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uWindow;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uWindow.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindow.y * 2.0, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a single upload serves every tint and fade.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Canvas units each texel of a sprite's fixed border takes.
constexpr float kBorderUnitsPerTexel = 0.6f;
// In high contrast: the outline's width against the text's size, and how much bolder the focus is.
constexpr float kOutlineShare = 0.08f;
constexpr float kHighContrastFocus = 1.6f;
// Texts not drawn for this many frames give their texture back.
constexpr std::int64_t kTextKeepFrames = 240;

// Leaves the new texture bound. That does not disturb a batch being gathered, because Flush binds
// its own texture again before drawing.
GLuint MakeTexture(const Picture& picture) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.rgba.data());
  // There is just one mip level, and the default minifying filter expects a full chain, without
  // which the texture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Colours are rounded to steps of 255, as the texture stores them, so sprites whose colours differ
// by less than a step can share a painting. A primary of opaque white adds "/255/255/255/255" to
// the name.
std::string SpriteKey(const Sprite& s) {
  std::string key = s.name;
  for (const Color& c : {s.primary, s.secondary})
    for (int i = 0; i < 4; ++i) key += "/" + std::to_string(std::lround(c[i] * 255.0f));
  return key;
}

Color Multiply(Color c, float brightness) { return {glm::vec3(c) * brightness, c.a}; }

// A button's own picture shows its state, as the press feedback of a touch screen would.
Color ButtonLook(const UiElement& element, Color color) {
  const Button* button = element.button;
  if (!button) return color;
  // The order of these tests ranks the states: disabled beats held, and held beats focused. A
  // disabled white picture becomes 1 * 0.4 + 0.45 * 0.6 = 0.67 grey at three quarters of its
  // alpha.
  if (!button->interactable) return {glm::mix(glm::vec3(color), glm::vec3(0.45f), 0.6f), color.a * 0.75f};
  if (button->held) return Multiply(color, 0.72f);
  if (button->focused) return {glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.3f), color.a};
  return color;
}

}  // namespace

// The attribute numbers and sizes must match the locations in the vertex shader and the layout of
// Vertex. The single white texel lets plain coloured quads go through the same shader and batch as
// pictures.
UiPass::UiPass()
    : program_(kVertex, kFragment), windowAt_(program_.Uniform("uWindow")), textureAt_(program_.Uniform("uTexture")) {
  quads_ = BeginVertexArray();
  FloatAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, position));
  FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
  FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
  glBindVertexArray(0);
  Picture white;
  white.width = white.height = 1;
  white.rgba = {255, 255, 255, 255};
  white_.id = MakeTexture(white);
  white_.width = white_.height = 1;
}

// Deleting GL objects needs their context current, so the pass must be destroyed before the
// context is.
UiPass::~UiPass() {
  for (auto* cache : {&sprites_, &texts_})
    for (auto& [key, texture] : *cache) glDeleteTextures(1, &texture.id);
  for (auto& [key, drawn] : drawn_) glDeleteTextures(1, &drawn.texture.id);
  for (auto& [key, playing] : moving_) glDeleteTextures(1, &playing.texture.id);
  glDeleteTextures(1, &white_.id);
  DeleteVertexArray(quads_);
}

// Takes the first source that applies: a moving picture that has a frame, a picture drawn at run
// time, or a painting made from the name and colours. Without a sprite the white texel gives a
// plain rectangle. The returned reference outlives later insertions, since an unordered_map does
// not move its elements when it grows.
const UiPass::Texture& UiPass::SpriteTexture(const Sprite* sprite) {
  if (!sprite) return white_;
  if (sprite->moving && sprite->moving->frame.width > 0) return MovingTexture(sprite->moving);
  if (sprite->picture) return DrawnTexture(sprite->picture);
  const std::string key = SpriteKey(*sprite);
  if (const auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  const SpritePicture painted = PaintSprite(*sprite);
  Texture texture{MakeTexture(painted.picture), painted.picture.width, painted.picture.height, painted.border, 0};
  return sprites_.emplace(key, texture).first->second;
}

const UiPass::Texture& UiPass::DrawnTexture(const std::shared_ptr<const Picture>& picture) {
  auto it = drawn_.find(picture.get());
  // A picture freed and another made at the same address: the old texture goes.
  if (it != drawn_.end() && it->second.picture.lock() != picture) {
    glDeleteTextures(1, &it->second.texture.id);
    drawn_.erase(it);
    it = drawn_.end();
  }
  // The border of 0 makes DrawImage stretch these pictures whole, where painted sprites may be
  // sliced.
  if (it == drawn_.end())
    it = drawn_
             .emplace(picture.get(),
                      DrawnPicture{picture, {MakeTexture(*picture), picture->width, picture->height, 0, 0}})
             .first;
  return it->second.texture;
}

const UiPass::Texture& UiPass::MovingTexture(const std::shared_ptr<const MovingPicture>& picture) {
  auto it = moving_.find(picture.get());
  // An expired owner locks to null, which also differs from `picture`, so an entry left by a freed
  // video at the same address is replaced too.
  if (it != moving_.end() && it->second.picture.lock() != picture) {
    glDeleteTextures(1, &it->second.texture.id);
    moving_.erase(it);
    it = moving_.end();
  }
  const Picture& frame = picture->frame;
  if (it == moving_.end()) {
    it = moving_
             .emplace(picture.get(),
                      PlayingPicture{picture, {MakeTexture(frame), frame.width, frame.height, 0, 0}, picture->serial})
             .first;
  } else if (it->second.serial != picture->serial) {
    Texture& texture = it->second.texture;
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A frame of the same size is copied into the existing storage; a different size needs new
    // storage, and the recorded size must follow it for the next comparison.
    if (texture.width == frame.width && texture.height == frame.height) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   frame.rgba.data());
      texture.width = frame.width;
      texture.height = frame.height;
    }
    it->second.serial = picture->serial;
  }
  it->second.texture.lastUsed = frame_;
  return it->second.texture;
}

// A video's texture goes with its last owner, so a finished ad gives its memory back.
void UiPass::ForgetEndedMovingPictures() {
  for (auto it = moving_.begin(); it != moving_.end();) {
    if (it->second.picture.expired()) {
      glDeleteTextures(1, &it->second.texture.id);
      it = moving_.erase(it);
    } else {
      ++it;
    }
  }
}

// Everything that changes the rendered pixels belongs in the key. The colour is left out because
// the vertices supply it, which also lets the outline reuse the glyphs. Bold "Play" at 32 pixels
// in a 200 by 50 room gives "Play", the separator, then "32/200x50/b" and the alignment's number.
const UiPass::Texture* UiPass::TextTexture(const Text& text, int pixelSize, glm::ivec2 room) {
  // The player's language is put in here, at the last moment: the game keeps its texts in English.
  const std::string& shown = TranslateShown(text.text);
  const std::string key = shown + '\x1f' + std::to_string(pixelSize) + '/' + std::to_string(room.x) + 'x' +
                          std::to_string(room.y) + '/' + (text.bold ? "b" : "r") +
                          std::to_string(static_cast<int>(text.align));
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    const Picture picture = text_.Render(shown, pixelSize, text.bold, text.align, room.x, room.y);
    // Nothing to show is not cached, and the null tells DrawText to skip the element.
    if (picture.width == 0) return nullptr;
    it = texts_.emplace(key, Texture{MakeTexture(picture), picture.width, picture.height, 0, 0}).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void UiPass::Quad(const Texture& texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                  const Color& color) {
  // Quads already queued were meant for the old texture, so they are drawn before the switch. This
  // also keeps the painting order.
  if (texture.id != batchTexture_) {
    Flush();
    batchTexture_ = texture.id;
  }
  const Vertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color}, c{max, uvMax, color},
      d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  batch_.insert(batch_.end(), {a, b, c, a, c, d});
}

void UiPass::Sliced(const Texture& texture, const PixelRect& rect, float border, const Color& color) {
  const glm::vec2 size = rect.size();
  // Limiting the border to half of each side keeps opposite corners from crossing: a 40 by 20
  // rectangle asked for 16 gets 10, and its middle row shrinks to nothing.
  const float b = std::min({border, size.x * 0.5f, size.y * 0.5f});
  // The same border as a share of the picture: 12 texels of 64 give 0.1875. Corners keep their
  // proportions while the edges and the centre stretch.
  const float u = static_cast<float>(texture.border) / static_cast<float>(texture.width);
  const float v = static_cast<float>(texture.border) / static_cast<float>(texture.height);
  const float xs[4] = {rect.min.x, rect.min.x + b, rect.max.x - b, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + b, rect.max.y - b, rect.max.y};
  const float us[4] = {0, u, 1 - u, 1};
  const float vs[4] = {0, v, 1 - v, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      Quad(texture, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]},
           color);
}

void UiPass::DrawImage(const UiElement& element) {
  const Image& image = *element.image;
  const Color color = ButtonLook(element, image.color);
  // An alpha of 0.004 is about one step of 255, too faint to be worth a quad.
  if (color.a <= 0.004f) return;
  const Texture& texture = SpriteTexture(image.sprite);
  const PixelRect& rect = element.rect;
  if (image.kind == Image::Kind::Filled) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // The texture is cut along with the rectangle, so filling uncovers the picture instead of
    // squeezing it: 0.25 of a 200 pixel bar draws 50 pixels with u from 0 to 0.25.
    Quad(texture, rect.min, {rect.min.x + rect.size().x * fill, rect.max.y}, {0, 0}, {fill, 1}, color);
  } else if (texture.border > 0) {
    // A border of 20 texels takes 12 canvas units, or 24 pixels at 2 pixels per unit. The smaller
    // scale is used so corners stay round when the element is scaled unevenly.
    const float border = static_cast<float>(texture.border) * kBorderUnitsPerTexel * element.pixelsPerUnit *
                         std::min(element.scale.x, element.scale.y);
    Sliced(texture, rect, border, color);
  } else {
    Quad(texture, rect.min, rect.max, {0, 0}, {1, 1}, color);
  }
}

// The control the keyboard or gamepad would press: a bright frame with a dark edge just outside
// it, visible on light panels and dark scenes alike. In high contrast it is wider, of a purer
// yellow, and dark on both sides.
void UiPass::DrawFocusRing(const UiElement& element) {
  const float width = std::max(3.0f, 6.0f * element.pixelsPerUnit) * (highContrast_ ? kHighContrastFocus : 1.0f);
  // The frame's outer edge lies `outset` pixels outside the element and it grows inwards by
  // `thickness`. The side bars stop short of the top and bottom ones, so a see-through colour is
  // not blended twice in the corners.
  const auto frame = [&](float outset, float thickness, const Color& color) {
    const glm::vec2 min = element.rect.min - glm::vec2(outset), max = element.rect.max + glm::vec2(outset);
    Quad(white_, min, {max.x, min.y + thickness}, {0, 0}, {1, 1}, color);
    Quad(white_, {min.x, max.y - thickness}, max, {0, 0}, {1, 1}, color);
    Quad(white_, {min.x, min.y + thickness}, {min.x + thickness, max.y - thickness}, {0, 0}, {1, 1}, color);
    Quad(white_, {max.x - thickness, min.y + thickness}, {max.x, max.y - thickness}, {0, 0}, {1, 1}, color);
  };
  if (highContrast_) {
    frame(width * 2, width * 0.6f, colors::black);
    frame(width * 1.4f, width, Color{1.0f, 0.92f, 0.0f, 1});
    frame(width * 0.4f, width * 0.4f, colors::black);
    return;
  }
  // The frames meet exactly, since 2 - 0.6 = 1.4. With a width of 6, the dark one covers 12 to 8.4
  // pixels outside the element and the yellow one 8.4 to 2.4.
  frame(width * 2, width * 0.6f, Color{0.1f, 0.05f, 0.0f, 0.9f});
  frame(width * 1.4f, width, Color{1.0f, 0.85f, 0.2f, 1});
}

void UiPass::DrawText(const UiElement& element) {
  const Text& text = *element.text;
  // The scale test also guards the division by the scale below.
  if (text.text.empty() || text.color.a <= 0.004f || element.scale.x < 0.01f || element.scale.y < 0.01f) return;
  // Glyphs are rasterised at the element's resting size; a pop-in only scales the quad.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * element.pixelsPerUnit));
  // Dividing out the scale gives the room at rest, so an element 300 pixels wide at scale 0.5 is
  // laid out in 600. The quad is multiplied by the scale again afterwards.
  const glm::ivec2 room(element.rect.size() / element.scale);
  const Texture* texture = TextTexture(text, pixelSize, room);
  if (!texture) return;
  const glm::vec2 size = glm::vec2(texture->width, texture->height) * element.scale;
  const PixelRect& rect = element.rect;
  float left = rect.centre().x - size.x * 0.5f;
  if (text.align == Text::Align::Left) left = rect.min.x;
  if (text.align == Text::Align::Right) left = rect.max.x - size.x;
  // Whole pixels keep unscaled glyphs sharp, as the bilinear filter would blur them at a fraction.
  const glm::vec2 min(std::round(left), std::round(rect.centre().y - size.y * 0.5f));
  if (highContrast_) {
    // An outline in the text's opposite, whatever lies behind: the glyphs stamped around it.
    const bool light = glm::dot(glm::vec3(text.color), glm::vec3(0.2126f, 0.7152f, 0.0722f)) > 0.5f;
    // Green weighs most in the brightness: yellow scores 0.93 and gets a black outline, pure red
    // scores 0.21 and gets a white one.
    const Color outline = light ? Color{0, 0, 0, text.color.a} : Color{1, 1, 1, text.color.a};
    const float r = std::max(2.0f, static_cast<float>(pixelSize) * kOutlineShare);
    // The diagonals use 0.7, roughly the square root of a half, so all eight copies sit about `r`
    // from the text. They share its texture and so its batch.
    for (const glm::vec2 at :
         {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-0.7f, -0.7f),
          glm::vec2(0.7f, -0.7f), glm::vec2(-0.7f, 0.7f), glm::vec2(0.7f, 0.7f)})
      Quad(*texture, min + at * r, min + at * r + size, {0, 0}, {1, 1}, outline);
  }
  Quad(*texture, min, min + size, {0, 0}, {1, 1}, text.color);
}

void UiPass::Flush() {
  if (batch_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  // Replacing the whole buffer store lets the driver keep the old contents for draws still under
  // way.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  batch_.clear();
}

void UiPass::ForgetUnusedTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      glDeleteTextures(1, &it->second.id);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiPass::Draw(const std::vector<UiElement>& elements, glm::vec2 window, const TouchStick& stick) {
  ++frame_;
  // These settings stay in force after Draw returns. Culling has to be off because the quads run
  // clockwise on screen, which GL takes for back faces by default.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(windowAt_, window.x, window.y);
  glUniform1i(textureAt_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quads_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, quads_.vbo);
  // Other code may have bound textures since the last frame; 0 matches no real texture, so the
  // first quad sets the batch's own.
  batchTexture_ = 0;
  for (const UiElement& element : elements) {
    if (element.image) DrawImage(element);
    if (element.text) DrawText(element);
    if (element.button && element.button->focused && element.button->WhyNotClickable().empty()) DrawFocusRing(element);
  }
  if (stick.shown) {
    static const Sprite kStick{"round_button", {1, 1, 1, 1}, {0.6f, 0.6f, 0.7f, 1}};
    const Texture& disc = SpriteTexture(&kStick);
    const glm::vec2 base(stick.radius), knob(stick.radius * 0.45f);
    // Drawn after all elements, so the stick lies over them; both discs come from one texture, the
    // knob at 0.45 of the base's radius.
    Quad(disc, stick.base - base, stick.base + base, {0, 0}, {1, 1}, {1, 1, 1, 0.22f});
    Quad(disc, stick.knob - knob, stick.knob + knob, {0, 0}, {1, 1}, {1, 1, 1, 0.5f});
  }
  Flush();
  glBindVertexArray(0);
  // With a sweep every 240 frames and an age limit of 240, a text's texture goes 241 to 480 frames
  // after its last use.
  if (frame_ % kTextKeepFrames == 0) ForgetUnusedTexts();
  if (!moving_.empty()) ForgetEndedMovingPictures();
}

}  // namespace engine::gl
