/*
 * Turns a string into an RGBA picture by choosing a font size and a wrap width, then letting
 * SDL_ttf draw. Render measures the text once at the asked size and works out smaller sizes as
 * fractions of it. Each size tried goes through the font cache, which opens a font on first use
 * and keeps it until the raster is destroyed. The surface SDL_ttf returns is copied into a tightly
 * packed Picture and freed.
 */
#include "platform/render/ttf/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr float kSmallestFit = 0.6f;
constexpr float kSmallestWrapped = 0.4f;
constexpr float kSmallestWord = 0.3f;
constexpr float kShrinkRatherThanWrap = 0.8f;

// HIDEAWAY_FONT_DIR, when set, is the one folder the fonts come from (a packager's or a player's
// own copy); else the folders distributions install DejaVu in.
std::string FindFont(const char* file) {
  std::vector<std::filesystem::path> folders;
  // Set but empty counts as unset.
  if (const char* own = std::getenv("HIDEAWAY_FONT_DIR"); own && *own) {
    folders.emplace_back(own);
  } else {
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                               "/usr/local/share/fonts"})
      folders.emplace_back(folder);
  }
  // The error_code overload keeps a folder that cannot be examined from throwing, so the search
  // goes on to the next.
  std::error_code error;
  for (const auto& folder : folders)
    if (std::filesystem::is_regular_file(folder / file, error)) return (folder / file).string();
  const std::string where = folders.size() == 1 ? " in " + folders.front().string() : "";
  throw std::runtime_error(std::string("no font: cannot find ") + file + where + " (install fonts-dejavu-core)");
}

// Takes ownership of `surface` and frees it on every path; null, or a failed conversion, gives an
// empty picture.
Picture ToPicture(SDL_Surface* surface) {
  Picture picture;
  if (!surface) return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be wider than its pixels, while the picture
  // has no padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&picture.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return picture;
}

int WrappedAlign(Text::Align align) {
  switch (align) {
    case Text::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case Text::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case Text::Align::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// Must look for the same files as the constructor; only the throw matters here, so the paths are
// dropped.
void RequireFonts() {
  FindFont("DejaVuSans.ttf");
  FindFont("DejaVuSans-Bold.ttf");
}

// The fonts are found before SDL_ttf starts, so a missing one throws with nothing to shut down.
TextRaster::TextRaster() : regularPath_(FindFont("DejaVuSans.ttf")), boldPath_(FindFont("DejaVuSans-Bold.ttf")) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextRaster::~TextRaster() {
  // Fonts must be closed while SDL_ttf is still running.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

// The cache owns the font: callers must not close it.
TTF_Font* TextRaster::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  if (!font) throw std::runtime_error(std::string("cannot open the font: ") + TTF_GetError());
  fonts_[key] = font;
  return font;
}

int TextRaster::WidestLine(const std::string& text, TTF_Font* font) {
  int widest = 0;
  // With "ab\ncde" the lines start at 0 and 3, and the next start, 7, is past the size of 6 and
  // ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h);
    widest = std::max(widest, w);
    start = end + 1;
  }
  return widest;
}

Picture TextRaster::Render(const std::string& text, int pixelSize, bool bold, Text::Align align, int maxWidth,
                           int maxHeight) {
  if (text.empty() || pixelSize < 2) return {};
  pixelSize = std::min(pixelSize, 400);
  const SDL_Color white{255, 255, 255, 255};
  const auto draw = [&](int size, int wrap) {
    TTF_Font* font = Font(size, bold);
    // Set before each draw, since a cached font keeps the alignment of its last use.
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    // A wrap of 0 breaks at newlines only.
    return ToPicture(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap)));
  };
  const auto scaled = [pixelSize](float fit) {
    return std::max(2, static_cast<int>(static_cast<float>(pixelSize) * fit));
  };
  // The widest line at the asked size decides whether it fits.
  const int widest = WidestLine(text, Font(pixelSize, bold));
  if (maxWidth <= 0 || widest <= maxWidth) return draw(pixelSize, 0);
  const float fit = static_cast<float>(maxWidth) / static_cast<float>(widest);
  // A little too wide, or a single word (never broken inside): smaller on its own line.
  if (fit >= kShrinkRatherThanWrap || text.find(' ') == std::string::npos)
    return draw(scaled(std::max(fit, kSmallestWord)), 0);
  // Words wrap, at the largest size whose lines stand within the box (longer translations
  // take a second line before they take a smaller font).
  if (maxHeight > 0)
    for (float size = 1.0f; size >= kSmallestWrapped; size *= 0.9f) {
      // From 40 pixels the tries are 40, 36, 32, 29 and so on; the last factor is about 0.43, as
      // the next falls below the limit.
      const int pixels = scaled(size);
      // Once shrinking alone makes the widest line fit, wrapping is pointless: 400 wide in a room
      // of 300 gets there at 0.729, about 292.
      if (static_cast<float>(widest) * size <= static_cast<float>(maxWidth)) return draw(pixels, 0);
      Picture wrapped = draw(pixels, maxWidth);
      if (wrapped.height <= maxHeight) return wrapped;
    }
  return draw(scaled(kSmallestFit), maxWidth);
}

}  // namespace engine
