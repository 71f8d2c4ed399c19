// generate_sounds OUTDIR: writes the game's clips as OUTDIR/<clip name>.ogg (mono Ogg Vorbis),
// each made to its kind's loudness, and prints the table of what each measures (also written to
// OUTDIR/loudness.tsv for the checks).
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Loudness.h"
#include "OggFile.h"
#include "Recipes.h"

namespace {

struct Made {
  sounds::Measured measured;
  bool peakBound = false;  // held down by its true peak rather than made to its target
};

// Made to the kind's loudness, unless that would lift the true peak over the clips' ceiling.
Made MakeToTarget(std::vector<float>& samples, clip_loudness::Kind kind) {
  const sounds::Measured raw = sounds::Measure(samples, sounds::kSampleRate);
  double gainDb = clip_loudness::TargetOf(kind).lufs - raw.lufs;
  Made made;
  if (raw.truePeakDb + gainDb > clip_loudness::kClipTruePeakDb) {
    gainDb = clip_loudness::kClipTruePeakDb - raw.truePeakDb;
    made.peakBound = true;
  }
  const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
  for (float& s : samples) s *= gain;
  made.measured = sounds::Measure(samples, sounds::kSampleRate);
  return made;
}

}  // namespace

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
    std::ofstream table(folder / "loudness.tsv");
    table << "clip\tkind\ttarget_lufs\tlufs\ttrue_peak_db\tbytes\n";
    std::printf("%-18s %-11s %7s %7s %8s %8s\n", "clip", "kind", "target", "LUFS", "peak dBTP", "bytes");
    std::uintmax_t total = 0;
    for (const sounds::Recipe& recipe : recipes) {
      std::vector<float> samples = sounds::Render(recipe).ToFloat();
      const Made made = MakeToTarget(samples, recipe.kind);
      const std::filesystem::path file = folder / (recipe.clip->name + ".ogg");
      sounds::WriteOgg(file, samples, sounds::kSampleRate);
      const auto bytes = std::filesystem::file_size(file);
      total += bytes;
      const clip_loudness::Target& target = clip_loudness::TargetOf(recipe.kind);
      std::printf("%-18s %-11s %7.1f %7.1f %8.1f %8ju%s\n", recipe.clip->name.c_str(), target.name, target.lufs,
                  made.measured.lufs, made.measured.truePeakDb, static_cast<std::uintmax_t>(bytes),
                  made.peakBound ? "  (held by its peak)" : "");
      table << recipe.clip->name << '\t' << target.name << '\t' << target.lufs << '\t' << made.measured.lufs << '\t'
            << made.measured.truePeakDb << '\t' << bytes << '\n';
    }
    std::printf("%zu clips, %ju bytes\n", recipes.size(), total);
    // Written last: the build reruns the generator until the whole set is there.
    std::ofstream(folder / "generated.stamp") << recipes.size() << " clips\n";
  } catch (const std::exception& e) {
    std::cerr << "generate_sounds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
