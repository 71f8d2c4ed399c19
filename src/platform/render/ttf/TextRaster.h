#pragma once
// Lays out and rasterises text with SDL_ttf and the DejaVu fonts: white glyphs on clear, so one
// picture serves every colour.

#include <map>
#include <string>
#include <utility>

#include "platform/render/Picture.h"
#include "platform/ui/Text.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Throws the std::runtime_error TextRaster() would when a font it needs cannot be found, so a run
// that could write nothing stops before it starts.
void RequireFonts();

class TextRaster {
 public:
  // Throws std::runtime_error naming the font it cannot find.
  TextRaster();
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // The text at `pixelSize` within `maxWidth` pixels: a little too wide (to 80%) or a single word
  // (to 30%), it shrinks on its line; longer, its words wrap at the largest size (to 40%) whose
  // lines stand within `maxHeight`, and failing that at 60%, however tall. Lines break at newlines
  // and are aligned as asked. A room of 0 is no limit.
  Picture Render(const std::string& text, int pixelSize, bool bold, Text::Align align, int maxWidth, int maxHeight = 0);

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  int WidestLine(const std::string& text, TTF_Font* font);

  std::string regularPath_;
  std::string boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
