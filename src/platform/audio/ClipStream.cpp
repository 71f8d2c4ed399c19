/*
 * Decodes an Ogg Vorbis file piece by piece through vorbisfile. Open refuses a file without sound
 * and records the rate and the channel count, which Read needs to turn bytes into frames. Once
 * damaged_ is set by a read it stays set, and later reads give nothing.
 */
#include "platform/audio/ClipStream.h"

#include <vorbis/vorbisfile.h>

namespace engine {

// Cleared on the way out, opened or not: a failed open leaves the file as it was, zeroed.
struct ClipStream::File {
  OggVorbis_File vf{};
  ~File() { ov_clear(&vf); }
};

std::unique_ptr<ClipStream> ClipStream::Open(const std::filesystem::path& path, std::string& error) {
  auto file = std::make_unique<File>();
  if (ov_fopen(path.c_str(), &file->vf) != 0) {
    error = "'" + path.string() + "' is missing or not an Ogg Vorbis file";
    return nullptr;
  }
  const vorbis_info* info = ov_info(&file->vf, -1);
  if (!info || info->channels <= 0 || ov_pcm_total(&file->vf, -1) <= 0) {
    error = "'" + path.string() + "' holds no sound";
    return nullptr;
  }
  const int rate = static_cast<int>(info->rate), channels = info->channels;
  // The constructor is private, out of make_unique's reach.
  std::unique_ptr<ClipStream> stream(new ClipStream(std::move(file)));
  stream->sampleRate_ = rate;
  stream->channels_ = channels;
  return stream;
}

ClipStream::ClipStream(std::unique_ptr<File> file) : file_(std::move(file)) {}

ClipStream::~ClipStream() = default;

std::size_t ClipStream::Read(std::int16_t* out, std::size_t frames, bool loop) {
  const auto frameBytes = static_cast<std::size_t>(channels_) * sizeof(std::int16_t);
  std::size_t done = 0;
  bool rewound = false;  // a clip that gives nothing after a rewind would loop for ever
  while (done < frames && !damaged_) {
    int section = 0;
    // One call may return far less than asked, hence the loop. The result is in bytes: 4096 of
    // stereo make 1024 frames.
    const long got = ov_read(&file_->vf, reinterpret_cast<char*>(out + done * static_cast<std::size_t>(channels_)),
                             static_cast<int>((frames - done) * frameBytes), 0, 2, 1, &section);
    if (got > 0) {
      done += static_cast<std::size_t>(got) / frameBytes;
      rewound = false;
    } else if (got == 0 && loop && !rewound) {
      damaged_ = ov_pcm_seek(&file_->vf, 0) != 0;
      rewound = true;
    } else {
      // At the end of an unlooped clip got is 0 and rewound is false, so it ends undamaged; frames
      // already decoded are still returned.
      damaged_ = got < 0 || (got == 0 && rewound);
      break;
    }
  }
  return done;
}

}  // namespace engine
