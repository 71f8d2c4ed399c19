// The look's check of a screenshot: its mean luminance (sRGB, 0..1) and that of its darkest
// quarter, then a third-size copy with colours rounded to 5 bits a channel (the film grain
// averaged away), small enough to keep in the repository.
//   screenshot_check IN.png OUT.png

#include <algorithm>
#include <cstdio>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

double Luma(const unsigned char* p) { return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0; }

// Mean luminance of the pixels in [x0, x1) × [y0, y1).
double MeanLuma(const unsigned char* rgb, int width, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += Luma(rgb + (static_cast<std::size_t>(y) * width + x) * 3);
  return sum / std::max(1, (x1 - x0) * (y1 - y0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenshot_check IN.png OUT.png\n");
    return 2;
  }
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(argv[1], &width, &height, &channels, 3);
  if (!rgb) {
    std::fprintf(stderr, "screenshot_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  const double mean = MeanLuma(rgb, width, 0, 0, width, height);
  int hw = width / 2, hh = height / 2;
  double darkest = 1;
  for (int qy = 0; qy < 2; ++qy)
    for (int qx = 0; qx < 2; ++qx)
      darkest = std::min(darkest, MeanLuma(rgb, width, qx * hw, qy * hh, (qx + 1) * hw, (qy + 1) * hh));
  std::printf("%-40s mean luminance %.3f, darkest quarter %.3f\n", argv[2], mean, darkest);

  constexpr int kShrink = 3;
  hw = width / kShrink;
  hh = height / kShrink;
  std::vector<unsigned char> half(static_cast<std::size_t>(hw) * hh * 3);
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < hw; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < kShrink; ++dy)
          for (int dx = 0; dx < kShrink; ++dx)
            sum += rgb[(static_cast<std::size_t>(kShrink * y + dy) * width + kShrink * x + dx) * 3 + c];
        const int average = sum / (kShrink * kShrink);
        half[(static_cast<std::size_t>(y) * hw + x) * 3 + c] =
            static_cast<unsigned char>(std::min(255, (average + 4) & ~7));
      }
  stbi_image_free(rgb);
  stbi_write_png_compression_level = 9;
  if (!stbi_write_png(argv[2], hw, hh, 3, half.data(), hw * 3)) {
    std::fprintf(stderr, "screenshot_check: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
