#include "audio/RecordingCheck.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "audio/MixModel.h"
#include "platform/audio/mixer/MixerAudioDevice.h"
#include "scenes/Content.h"

namespace audio_test {

namespace {

using Json = nlohmann::ordered_json;
constexpr double kRate = engine::MixerAudioDevice::kSampleRate;

// The file audio driver writes a buffer, then sleeps a whole number of milliseconds, so the sound
// drifts from the wall clock by up to a few per cent, on top of a buffer or two of latency.
double Slack(double secondsAfter) { return 0.25 + 0.03 * secondsAfter; }
// The audio device opens before the first frame; its sound starts this much earlier at most.
constexpr double kStartUpSeconds = 5.0;

// Real time from the start of the first frame to the start of frame `f`.
class FrameClock {
 public:
  explicit FrameClock(const std::vector<double>& milliseconds) : starts_{0} {
    for (double ms : milliseconds) starts_.push_back(starts_.back() + ms / 1000.0);
  }
  double At(std::size_t frame) const { return starts_[std::min(frame, starts_.size() - 1)]; }

 private:
  std::vector<double> starts_;
};

Samples Slice(const Samples& samples, double fromSeconds, double toSeconds) {
  const auto from = static_cast<std::size_t>(std::clamp(fromSeconds * kRate, 0.0, static_cast<double>(samples.size())));
  const auto to = static_cast<std::size_t>(std::clamp(toSeconds * kRate, 0.0, static_cast<double>(samples.size())));
  return from < to ? Samples(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.begin() + static_cast<std::ptrdiff_t>(to))
                   : Samples{};
}

Samples Looped(const Samples& clip, std::size_t length) {
  Samples looped(length);
  for (std::size_t i = 0; i < length; ++i) looped[i] = clip[i % clip.size()];
  return looped;
}

struct Played {
  std::string clip;
  double seconds;  // after the music's start
};

// A stretch after the music's start with no effect sounding, in seconds after it.
std::optional<std::pair<double, double>> QuietStretch(const std::vector<Played>& effects, double musicSeconds) {
  constexpr double kLongestEffect = 2.5;  // no effect of the clip set lasts longer
  double quietFrom = 0.3;  // the level's first frames may play a click
  for (const Played& e : effects) {
    const double from = quietFrom + Slack(quietFrom), to = e.seconds - Slack(e.seconds);
    if (to - from > 1.0) return std::pair(from, std::min(to, musicSeconds));
    quietFrom = std::max(quietFrom, e.seconds + kLongestEffect);
  }
  const double from = quietFrom + Slack(quietFrom);
  if (musicSeconds - from > 1.0) return std::pair(from, std::min(from + 4.0, musicSeconds));
  return std::nullopt;
}

}  // namespace

bool RecordingVerdict::holds() const {
  return problem.empty() && musicStartSeconds && !interacts.empty() &&
         std::all_of(interacts.begin(), interacts.end(), [](const Effect& e) { return e.foundSeconds.has_value(); });
}

std::string RecordingVerdict::Report() const {
  std::ostringstream out;
  char line[160];
  if (!problem.empty()) out << "recording not checked: " << problem << "\n";
  if (musicStartSeconds) {
    std::snprintf(line, sizeof line, "gameplay music: yes, from %.2f s of the recording\n", *musicStartSeconds);
    out << line;
  } else {
    out << "gameplay music: not found\n";
  }
  for (const Effect& e : interacts) {
    if (e.foundSeconds)
      std::snprintf(line, sizeof line, "interact effect: yes, %.2f s after the music's start (trace: %.2f s)\n",
                    *e.foundSeconds, e.expectedSeconds);
    else
      std::snprintf(line, sizeof line, "interact effect: not found near %.2f s after the music's start\n", e.expectedSeconds);
    out << line;
  }
  if (interacts.empty()) out << "interact effect: the trace reports none after the music's start\n";
  out << (holds() ? "recording: holds the gameplay music and the interact effect\n"
                  : "recording: does NOT hold the gameplay music and the interact effect\n");
  return out.str();
}

RecordingVerdict CheckRecording(const Samples& recording, const std::vector<Json>& trace,
                                const std::vector<double>& frameMilliseconds) {
  const ClipSet clips;
  RecordingVerdict verdict;
  const auto musicPlay = std::find_if(trace.rbegin(), trace.rend(), [&](const Json& e) {
    return e.value("ev", "") == "music" && e.value("clip", "") == clips.gamePlay.name && e.value("action", "") == "play";
  });
  if (musicPlay == trace.rend()) {
    verdict.problem = "the trace has no start of the gameplay music";
    return verdict;
  }
  const FrameClock clock(frameMilliseconds);
  const double musicAt = clock.At(musicPlay->value("f", std::size_t{0}));
  std::vector<Played> effects;
  double musicEnds = 1e9;
  for (auto e = musicPlay.base(); e != trace.end(); ++e) {
    const double after = clock.At(e->value("f", std::size_t{0})) - musicAt;
    if (e->value("ev", "") == "effect") effects.push_back({e->value("clip", ""), after});
    if (e->value("ev", "") == "music" && e->value("action", "") == "stop") {
      musicEnds = after;
      break;
    }
  }

  const Samples music = LoadClip(clips.gamePlay.name).left;
  const Samples tap = LoadClip(clips.interact.name).left;
  const auto quiet = QuietStretch(effects, static_cast<double>(music.size()) / kRate);
  if (!quiet) {
    verdict.problem = "no stretch of the music without effects to find it by";
    return verdict;
  }
  // Where the music starts: somewhere around its frame's moment, by the first quiet stretch.
  const double searchFrom = std::max(0.0, musicAt - 2.0);
  const Samples around = Slice(recording, searchFrom, musicAt + kStartUpSeconds + Slack(musicAt) + quiet->second);
  const auto found = FindExact(around, music, quiet->first, quiet->second);
  if (!found) return verdict;
  const std::size_t start = static_cast<std::size_t>(searchFrom * kRate) + *found;
  verdict.musicStartSeconds = static_cast<double>(start) / kRate;

  const Samples level(recording.begin() + static_cast<std::ptrdiff_t>(start), recording.end());
  const Samples effectsOnly = Without(level, 0, Looped(music, level.size()));
  for (const Played& e : effects) {
    if (e.clip != clips.interact.name || e.seconds >= musicEnds) continue;
    RecordingVerdict::Effect checked{e.seconds, std::nullopt};
    const double from = std::max(0.0, e.seconds - Slack(e.seconds));
    const Samples near = Slice(effectsOnly, from, e.seconds + Slack(e.seconds) + static_cast<double>(tap.size()) / kRate);
    if (const auto at = FindExact(near, tap, 0, static_cast<double>(tap.size()) / kRate))
      checked.foundSeconds = from + static_cast<double>(*at) / kRate;
    verdict.interacts.push_back(checked);
  }
  return verdict;
}

RecordingVerdict CheckRecordingFiles(const std::filesystem::path& sound, const std::filesystem::path& trace,
                                     const std::filesystem::path& frameTimes) {
  RecordingVerdict verdict;
  for (const auto& file : {sound, trace, frameTimes})
    if (!std::filesystem::exists(file)) {
      verdict.problem = "'" + file.string() + "' is missing";
      return verdict;
    }
  std::vector<Json> events;
  std::ifstream traceIn(trace);
  for (std::string line; std::getline(traceIn, line);)
    if (!line.empty()) events.push_back(Json::parse(line));
  std::vector<double> milliseconds;
  std::ifstream timesIn(frameTimes);
  for (double ms = 0; timesIn >> ms;) milliseconds.push_back(ms);
  return CheckRecording(ReadRawLeft(sound, engine::MixerAudioDevice::kChannels), events, milliseconds);
}

}  // namespace audio_test
