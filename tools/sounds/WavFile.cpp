/*
 * Builds a whole WAV file in memory, header first and then interleaved samples, and writes it in
 * one go. Sizes are computed up front because the header stores them ahead of the data.
 */
#include "WavFile.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace sounds {

namespace {
// WAV fields are little-endian whatever the machine.
void Put(std::string& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate,
              int channels) {
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto channelCount = static_cast<std::uint32_t>(channels);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * channelCount * kBytesPerSample);
  std::string out = "RIFF";
  out.reserve(44 + dataBytes);
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header, then
  // the samples.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);  // size of the format chunk
  Put(out, 1, 2);   // integer PCM
  Put(out, channelCount, 2);
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  Put(out, static_cast<std::uint32_t>(sampleRate) * channelCount * kBytesPerSample, 4);
  Put(out, channelCount * kBytesPerSample, 2);
  Put(out, kBytesPerSample * 8, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (std::int16_t s : samples)
    for (std::uint32_t c = 0; c < channelCount; ++c) Put(out, static_cast<std::uint16_t>(s), 2);
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  // Flushing here brings late write errors into the check; the stream's destructor would not
  // report them.
  if (!stream.write(out.data(), static_cast<std::streamsize>(out.size())) || !stream.flush())
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace sounds
