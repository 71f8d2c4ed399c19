/*
 * Encodes mono samples as variable-bitrate Vorbis and writes them as one Ogg stream. Samples enter
 * the analysis state in chunks and come out as blocks, then packets, then pages, which go to the
 * file in order behind the three headers. Failure to open the file or start the encoder is thrown.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace sounds {

namespace {
// Good enough that a clip decodes within a fraction of a decibel of itself, small on disk.
constexpr float kQuality = 0.4f;
constexpr long kChunkFrames = 4096;

// Without flush, only pages libogg considers full are written and the rest waits in the stream;
// with flush, what remains goes out even as a short page.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}
}  // namespace

void WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, sampleRate, kQuality) != 0) throw std::runtime_error("vorbis encoder refused");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "hideaway generate_sounds");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);  // one stream a file; a fixed serial keeps builds identical
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Vorbis audio must begin on a fresh page, so the headers are forced out before any of it.
  WritePages(stream, out, true);

  // Runs after every vorbis_analysis_wrote, taking blocks until the encoder needs more samples.
  const auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        WritePages(stream, out, false);
      }
    }
  };
  const auto total = static_cast<long>(samples.size());
  for (long at = 0; at < total; at += kChunkFrames) {
    // 10000 samples go in as 4096, 4096 and 1808.
    const long count = std::min(kChunkFrames, total - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    std::copy(samples.begin() + at, samples.begin() + at + count, buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  // A count of zero marks the end of input, so the encoder gives up the samples it still holds and
  // flags the last packet.
  vorbis_analysis_wrote(&dsp, 0);  // the end
  drain();
  WritePages(stream, out, true);
  // Cleared in reverse order of setup: the block refers to dsp, and dsp to info, which must go
  // last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace sounds
