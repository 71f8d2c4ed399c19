// generate_icons OUTDIR NAME SIZE...: writes the game's icon as OUTDIR/<size>x<size>/apps/NAME.png,
// the layout of the desktop's hicolor icon theme (NAME: the application's id).
#include <stb/stb_image_write.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "IconArt.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: generate_icons OUTDIR NAME SIZE...\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::string file = std::string(argv[2]) + ".png";
  for (int i = 3; i < argc; ++i) {
    const std::string text = argv[i];
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 8 || size > 1024) {
      std::cerr << "generate_icons: '" << text << "' is not an icon size from 8 to 1024\n";
      return 2;
    }
    const std::filesystem::path folder = root / (text + "x" + text) / "apps";
    std::filesystem::create_directories(folder);
    const auto pixels = icons::Paint(size);
    if (!stbi_write_png((folder / file).c_str(), size, size, 4, pixels.data(), size * 4)) {
      std::cerr << "generate_icons: cannot write " << (folder / file) << "\n";
      return 1;
    }
  }
  // Written last: the build reruns the generator until every size is there.
  std::ofstream(root / "generated.stamp") << argc - 3 << " sizes\n";
  return 0;
}
