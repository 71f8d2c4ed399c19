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

class TextRaster {
 public:
  // Throws std::runtime_error naming the font it cannot find.
  TextRaster();
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // The text at `pixelSize`, shrunk (down to 60%) and then wrapped to fit `maxWidth` pixels;
  // lines break at newlines and are aligned as asked.
  Picture Render(const std::string& text, int pixelSize, bool bold, Text::Align align, int maxWidth);

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  std::string regularPath_;
  std::string boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
