// The mix every backend follows: sliders on a decibel curve, the threat ducking music and ambience
// and letting go, the interface lower in play; and the master's limiter holding a hot mix under
// 1 dB of true-peak headroom while a quiet one passes untouched.

#include <gtest/gtest.h>

#include <ebur128.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMix.h"
#include "platform/audio/PeakLimiter.h"

namespace {

using engine::AudioMix;
using engine::Bus;
using engine::VolumeControl;

double Db(float gain) { return 20 * std::log10(static_cast<double>(gain)); }

TEST(AudioMix, SlidersAreDecibelCurvesOverTheirBuses) {
  struct Case {
    float position;
    double db;
  };
  for (const Case c : {Case{1.0f, 0.0}, Case{0.5f, -15.0}, Case{0.1f, -27.0}, Case{0.01f, -29.7}}) {
    EXPECT_NEAR(Db(AudioMix::SliderGain(c.position)), c.db, 0.01) << c.position;
  }
  EXPECT_EQ(AudioMix::SliderGain(0), 0.0f) << "the bottom is silence";

  AudioMix mix;
  struct Reach {
    VolumeControl slider;
    std::vector<Bus> buses;
  };
  const Reach reaches[] = {
      {VolumeControl::Music, {Bus::Music}},
      {VolumeControl::Ambience, {Bus::Ambience}},
      {VolumeControl::Effects, {Bus::Effects, Bus::Threat, Bus::Interface}},
      {VolumeControl::Master, {Bus::Music, Bus::Ambience, Bus::Effects, Bus::Threat, Bus::Interface}}};
  for (const Reach& r : reaches) {
    mix.SetSlider(r.slider, 0);
    for (const Bus bus : {Bus::Music, Bus::Ambience, Bus::Effects, Bus::Threat, Bus::Interface}) {
      const bool reached = std::find(r.buses.begin(), r.buses.end(), bus) != r.buses.end();
      EXPECT_EQ(mix.BusGain(bus), reached ? 0.0f : 1.0f) << engine::BusName(bus);
    }
    mix.SetSlider(r.slider, 1);
  }
}

TEST(AudioMix, TheThreatDucksMusicAndAmbienceAndLetsGo) {
  AudioMix mix;
  mix.SetThreat(1);
  EXPECT_EQ(mix.BusGain(Bus::Music), 1.0f) << "not before time has passed";
  mix.Advance(0.1);
  const float partway = mix.BusGain(Bus::Music);
  EXPECT_LT(partway, 1.0f);
  EXPECT_GT(Db(partway), AudioMix::kDuckDb) << "comes in over a moment, not at once";
  for (int i = 0; i < 30; ++i) mix.Advance(1.0 / 60);
  EXPECT_NEAR(Db(mix.BusGain(Bus::Music)), AudioMix::kDuckDb, 1e-3);
  EXPECT_NEAR(Db(mix.BusGain(Bus::Ambience)), AudioMix::kDuckDb, 1e-3);
  EXPECT_EQ(mix.BusGain(Bus::Threat), 1.0f) << "the threat is what is heard";
  EXPECT_EQ(mix.BusGain(Bus::Effects), 1.0f);

  mix.SetThreat(0);
  mix.Advance(0.5);
  EXPECT_LT(mix.BusGain(Bus::Music), 0.9f) << "let go slowly";
  mix.Advance(AudioMix::kDuckReleaseSeconds);
  EXPECT_EQ(mix.BusGain(Bus::Music), 1.0f);
}

TEST(AudioMix, TheInterfaceSitsLowerInPlay) {
  AudioMix mix;
  EXPECT_EQ(mix.BusGain(Bus::Interface), 1.0f);
  mix.SetInPlay(true);
  EXPECT_NEAR(Db(mix.BusGain(Bus::Interface)), -9.0, 1e-3);
  EXPECT_EQ(mix.BusGain(Bus::Effects), 1.0f);
}

double TruePeakDb(const std::vector<float>& stereo) {
  ebur128_state* meter = ebur128_init(2, 44100, EBUR128_MODE_TRUE_PEAK);
  ebur128_add_frames_float(meter, stereo.data(), stereo.size() / 2);
  double left = 0, right = 0;
  ebur128_true_peak(meter, 0, &left);
  ebur128_true_peak(meter, 1, &right);
  ebur128_destroy(&meter);
  return 20 * std::log10(std::max(left, right));
}

// Two seconds of stereo: tones near the top of the band at `gain`, with bursts twice as loud.
std::vector<float> Tones(float gain) {
  std::vector<float> out;
  for (int n = 0; n < 2 * 44100; ++n) {
    const double t = n / 44100.0;
    const float burst = (n / 4410) % 3 == 0 ? 2.0f : 1.0f;
    const auto v = static_cast<float>(
        gain * burst * (0.6 * std::sin(2 * M_PI * 11025.0 * t + 0.7) + 0.4 * std::sin(2 * M_PI * 440 * t)));
    out.insert(out.end(), {v, -v});
  }
  return out;
}

TEST(PeakLimiter, HoldsAHotMixUnderTheCeilingInTruePeak) {
  std::vector<float> hot = Tones(1.4f);  // about +9 dB over full scale at its loudest
  ASSERT_GT(TruePeakDb(hot), 6.0);
  engine::PeakLimiter limiter(2, 44100);
  // In the device's buffers.
  for (std::size_t at = 0; at < hot.size(); at += 2 * 1024)
    limiter.Process(hot.data() + at, std::min<std::size_t>(1024, (hot.size() - at) / 2));
  EXPECT_LE(TruePeakDb(hot), engine::PeakLimiter::kCeilingDb);
  EXPECT_GT(TruePeakDb(hot), engine::PeakLimiter::kCeilingDb - 1.5) << "limited, not crushed";
}

TEST(PeakLimiter, LetsAMixUnderTheCeilingThroughUntouchedButLate) {
  engine::PeakLimiter limiter(2, 44100);
  // A hot moment first: once it has passed and the gain has come back, nothing is touched again.
  std::vector<float> hot = Tones(1.4f);
  limiter.Process(hot.data(), hot.size() / 2);
  std::vector<float> rest(2 * 44100 * 2, 0.0f);
  limiter.Process(rest.data(), rest.size() / 2);
  EXPECT_EQ(limiter.gain(), 1.0f) << "released all the way";
  const std::vector<float> quiet = Tones(0.3f);
  std::vector<float> out = quiet;
  limiter.Process(out.data(), out.size() / 2);
  const std::size_t late = limiter.latency() * 2;
  for (std::size_t i = late; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i - late]) << i;
}

}  // namespace
