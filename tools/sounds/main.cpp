// generate_sounds OUTDIR: writes the game's clips as OUTDIR/<clip name>.wav.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Recipes.h"
#include "WavFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_sounds OUTDIR\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const ClipSet clips;
    const WorldClipSet worldClips;
    auto recipes = sounds::Recipes(clips);
    const auto world = sounds::WorldRecipes(worldClips);
    recipes.insert(recipes.end(), world.begin(), world.end());
    for (const sounds::Recipe& recipe : recipes) {
      const sounds::Track track = sounds::Render(recipe);
      sounds::WriteWav(folder / (recipe.clip->name + ".wav"), track.ToPcm16(), sounds::kSampleRate,
                       sounds::kOutputChannels);
    }
    // Written last: the build reruns the generator until the whole set is there.
    std::ofstream(folder / "generated.stamp") << recipes.size() << " clips\n";
  } catch (const std::exception& e) {
    std::cerr << "generate_sounds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
