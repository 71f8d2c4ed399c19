#include "audio/RecordingCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/MixModel.h"
#include "platform/audio/openal/OpenAlAudioDevice.h"
#include "scenes/Content.h"

namespace audio_test {

namespace {

using Json = nlohmann::ordered_json;
constexpr double kRate = engine::OpenAlAudioDevice::kSampleRate;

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
  return from < to ? Samples(samples.begin() + static_cast<std::ptrdiff_t>(from),
                             samples.begin() + static_cast<std::ptrdiff_t>(to))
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
  const Json* event = nullptr;
};

// A match this good is the clip, whatever else sounds beside it: a tap stands out; his steps, low
// thuds under his own breath, less so.
constexpr double kHeardTap = 0.8;
constexpr double kHeardStep = 0.45;

// The clip within `slack` seconds of `seconds` (after the music's start) in `effectsOnly`: exact
// when nothing else sounds, else by correlation. `from` is where the search began.
std::optional<Match> Locate(const Samples& effectsOnly, const Samples& clip, double seconds, double slack,
                            double minCorrelation, double& from) {
  from = std::max(0.0, seconds - slack);
  const Samples near = Slice(effectsOnly, from, seconds + slack + static_cast<double>(clip.size()) / kRate);
  if (const auto at = FindExact(near, clip, 0, static_cast<double>(clip.size()) / kRate)) return Match{*at, 1.0, 1.0};
  const auto match = FindCorrelated(near, clip, 4);
  if (match && match->correlation >= minCorrelation) return match;
  return std::nullopt;
}

// Once one step is found the next lies this close to where the trace and that step put it.
constexpr double kStepSlack = 0.12;
// His steps are told by their thud, the first tenth of a second.
constexpr double kStepHead = 0.1;

// A stretch after the music's start with no effect sounding, in seconds after it.
std::optional<std::pair<double, double>> QuietStretch(const std::vector<Played>& effects, double musicSeconds) {
  constexpr double kLongestEffect = 2.5;  // no effect of the clip set lasts longer
  double quietFrom = 0.3;                 // the level's first frames may play a click
  for (const Played& e : effects) {
    const double from = quietFrom + Slack(quietFrom), to = e.seconds - Slack(e.seconds);
    if (to - from > 1.0) return std::pair(from, std::min(to, musicSeconds));
    quietFrom = std::max(quietFrom, e.seconds + kLongestEffect);
  }
  const double from = quietFrom + Slack(quietFrom);
  if (musicSeconds - from > 1.0) return std::pair(from, std::min(from + 4.0, musicSeconds));
  return std::nullopt;
}

// His steps are measured over this long after each starts.
constexpr double kStepWindow = 0.15;

// A clip as played at `pitch` (its rate times the pitch): read faster, between samples linearly.
Samples Pitched(const Samples& clip, double pitch, std::size_t length) {
  Samples out;
  for (std::size_t n = 0; n < length; ++n) {
    const double at = static_cast<double>(n) * pitch;
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= clip.size()) break;
    const double t = at - static_cast<double>(i);
    out.push_back(static_cast<std::int16_t>(std::lround(clip[i] * (1 - t) + clip[i + 1] * t)));
  }
  return out;
}

// The step's energy against the rest's, in dB, with the step at `at` in both channels: each
// channel's best-fitting share of the clip is the step there, and what that leaves is the rest.
double AboveRest(const Samples& left, const Samples& right, std::size_t at, const Samples& step) {
  double clipEnergy = 0;
  for (std::int16_t v : step) clipEnergy += static_cast<double>(v) * v;
  double stepEnergy = 0, restEnergy = 0;
  for (const Samples* channel : {&left, &right}) {
    double dot = 0;
    for (std::size_t n = 0; n < step.size() && at + n < channel->size(); ++n)
      dot += static_cast<double>((*channel)[at + n]) * step[n];
    const double share = clipEnergy > 0 ? std::max(0.0, dot / clipEnergy) : 0.0;
    stepEnergy += share * share * clipEnergy;
    for (std::size_t n = 0; n < step.size() && at + n < channel->size(); ++n) {
      const double rest = (*channel)[at + n] - share * step[n];
      restEnergy += rest * rest;
    }
  }
  return 10 * std::log10(std::max(stepEnergy, 1e-9) / std::max(restEnergy, 1e-9));
}

}  // namespace

std::optional<double> RecordingVerdict::nearStepsMedianDb() const {
  std::vector<double> near;
  for (const Step& s : steps)
    if (s.distance <= kNearSteps) near.push_back(s.aboveRestDb.value_or(-60.0));
  if (near.empty()) return std::nullopt;
  std::sort(near.begin(), near.end());
  const std::size_t half = near.size() / 2;
  return near.size() % 2 == 1 ? near[half] : (near[half - 1] + near[half]) / 2;
}

bool RecordingVerdict::stepsCarry() const {
  const auto median = nearStepsMedianDb();
  return median && *median >= kStepsAboveRestDb;
}

bool RecordingVerdict::stepsLouderNearer() const {
  std::vector<std::pair<double, double>> found;  // distance, level
  for (const Step& s : steps)
    if (s.level) found.emplace_back(s.distance, *s.level);
  if (found.size() < 4) return false;
  std::sort(found.begin(), found.end());
  const std::size_t half = found.size() / 2;
  double nearLevel = 0, farLevel = 0;
  for (std::size_t i = 0; i < found.size(); ++i) (i < half ? nearLevel : farLevel) += found[i].second;
  return nearLevel / static_cast<double>(half) > farLevel / static_cast<double>(found.size() - half);
}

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
      std::snprintf(line, sizeof line, "interact effect: not found near %.2f s after the music's start\n",
                    e.expectedSeconds);
    out << line;
  }
  if (interacts.empty()) out << "interact effect: the trace reports none after the music's start\n";
  if (!steps.empty()) {
    const auto heard = std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.level.has_value(); });
    std::snprintf(line, sizeof line, "enemy steps: %zu in the trace, %zu found in the sound\n", steps.size(),
                  static_cast<std::size_t>(heard));
    out << line;
    // By distance: the trace's gain beside the level measured from the sound.
    const double bands[][2] = {{0, 6}, {6, 9}, {9, 12}, {12, 16}, {16, 1e9}};
    for (const auto& band : bands) {
      double gain = 0, level = 0;
      int n = 0;
      for (const Step& s : steps)
        if (s.level && s.distance >= band[0] && s.distance < band[1]) gain += s.traceGain, level += *s.level, ++n;
      if (n == 0) continue;
      std::snprintf(line, sizeof line, "enemy steps %4.0f-%-4.0f m: %2d, trace gain %.3f, level in the sound %.3f\n",
                    band[0], std::min(band[1], 99.0), n, gain / n, level / n);
      out << line;
    }
    out << (stepsLouderNearer() ? "enemy steps: louder as he nears\n" : "enemy steps: NOT louder as he nears\n");
    const auto near = std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.distance <= kNearSteps; });
    if (const auto median = nearStepsMedianDb()) {
      std::snprintf(line, sizeof line,
                    "enemy steps within %.0f m: %zu, median %+.1f dB above the rest of the mix (%s)\n", kNearSteps,
                    static_cast<std::size_t>(near), *median, stepsCarry() ? "carry" : "do NOT carry");
      out << line;
    } else {
      out << "enemy steps: none within 8 m\n";
    }
  }
  std::snprintf(line, sizeof line, "recording peak: %.1f dBFS\n", peakDbfs);
  out << line;
  out << (holds() ? "recording: holds the gameplay music and the interact effect\n"
                  : "recording: does NOT hold the gameplay music and the interact effect\n");
  return out.str();
}

RecordingVerdict CheckRecording(const Samples& recording, const Samples& right, const std::vector<Json>& trace,
                                const std::vector<double>& frameMilliseconds) {
  const ClipSet clips;
  RecordingVerdict verdict;
  int loudest = 0;
  for (const Samples* channel : {&recording, &right})
    for (std::int16_t v : *channel) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
  verdict.peakDbfs = loudest > 0 ? 20 * std::log10(loudest / 32768.0) : -200.0;
  const auto musicPlay = std::find_if(trace.rbegin(), trace.rend(), [&](const Json& e) {
    return e.value("ev", "") == "music" && e.value("clip", "") == clips.gamePlay.name &&
           e.value("action", "") == "play";
  });
  if (musicPlay == trace.rend()) {
    verdict.problem = "the trace has no start of the gameplay music";
    return verdict;
  }
  const FrameClock clock(frameMilliseconds);
  const double musicAt = clock.At(musicPlay->value("f", std::size_t{0}));
  std::vector<Played> effects;
  double musicEnds = 1e9;
  double layersFrom = 1e9;
  for (auto e = musicPlay.base(); e != trace.end(); ++e) {
    const double after = clock.At(e->value("f", std::size_t{0})) - musicAt;
    if (e->value("ev", "") == "effect") effects.push_back({e->value("clip", ""), after, &*e});
    // His breath and the heartbeat sound on from here: the quiet ends.
    if (e->value("ev", "") == "layer" && e->value("action", "") == "play") layersFrom = std::min(layersFrom, after);
    if (e->value("ev", "") == "music" && e->value("action", "") == "stop") {
      musicEnds = after;
      break;
    }
  }

  const Samples music = LoadClip(clips.gamePlay.name).left;
  const Samples tap = LoadClip(clips.interact.name).left;
  const auto quiet = QuietStretch(effects, std::min(layersFrom, static_cast<double>(music.size()) / kRate));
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
  const Samples levelRight(right.begin() + static_cast<std::ptrdiff_t>(std::min(start, right.size())), right.end());
  const WorldClipSet world;
  std::map<std::string, Samples> stepClips;
  for (std::size_t i = 0; i < WorldClipSet::kEnemyStepVariants; ++i)
    stepClips[world.EnemySteps(i)->name] = LoadClip(world.EnemySteps(i)->name).left;
  for (const Played& e : effects) {
    if (e.seconds >= musicEnds || e.clip != clips.interact.name) continue;
    RecordingVerdict::Effect checked{e.seconds, std::nullopt};
    double from = 0;
    if (const auto match = Locate(effectsOnly, tap, e.seconds, Slack(e.seconds), kHeardTap, from))
      checked.foundSeconds = from + static_cast<double>(match->at) / kRate;
    verdict.interacts.push_back(checked);
  }
  // The taps, loud and alone, say how far the sound runs from the trace; each step found keeps
  // that up to date, so the thuds of the heartbeat beside his steps cannot mislead the search.
  std::optional<double> shift;
  for (const auto& tapped : verdict.interacts)
    if (tapped.foundSeconds && !shift) shift = *tapped.foundSeconds - tapped.expectedSeconds;
  for (const Played& e : effects) {
    const auto clip = stepClips.find(e.clip);
    if (e.seconds >= musicEnds || clip == stepClips.end()) continue;
    RecordingVerdict::Step checked{e.seconds, e.event->value("distance", 0.0), e.event->value("gain", 0.0),
                                   std::nullopt, std::nullopt};
    const double pitch = e.event->value("pitch", 1.0);
    const Samples head = Pitched(clip->second, pitch, static_cast<std::size_t>(kStepHead * kRate));
    const Samples window = Pitched(clip->second, pitch, static_cast<std::size_t>(kStepWindow * kRate));
    double from = 0;
    const double expected = e.seconds + shift.value_or(0);
    const double slack = shift ? kStepSlack : Slack(e.seconds);
    // Found by its shape in what is left of the sound without the music ...
    if (const auto match = Locate(effectsOnly, head, expected, slack, 0.0, from)) {
      const auto at = static_cast<std::size_t>(from * kRate) + match->at;
      if (match->correlation >= kHeardStep) {
        checked.level = match->level;
        shift = from + static_cast<double>(match->at) / kRate - e.seconds;
      }
      // ... and measured against everything else the recording holds there.
      checked.aboveRestDb = AboveRest(level, levelRight, at, window);
    }
    verdict.steps.push_back(checked);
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
  return CheckRecording(ReadRawLeft(sound, engine::OpenAlAudioDevice::kChannels),
                        ReadRawChannel(sound, engine::OpenAlAudioDevice::kChannels, 1), events, milliseconds);
}

}  // namespace audio_test
