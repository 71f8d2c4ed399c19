#pragma once
// A clip read from its Ogg Vorbis file a piece at a time, for sounds too long to hold whole (the
// music): 16-bit, interleaved, looping back to its start when asked, without a seam.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class ClipStream {
 public:
  // Null, with `error` set, when the file is missing or not a readable Ogg Vorbis stream.
  static std::unique_ptr<ClipStream> Open(const std::filesystem::path& file, std::string& error);
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Up to `frames` frames into `out` (channels() samples each); with `loop` the clip's start
  // follows its end. Fewer only at the end of a clip not looped (0 once it is over) or when the
  // file turns out damaged (then damaged() says so).
  std::size_t Read(std::int16_t* out, std::size_t frames, bool loop);
  bool damaged() const { return damaged_; }

 private:
  struct File;
  explicit ClipStream(std::unique_ptr<File> file);
  std::unique_ptr<File> file_;
  int sampleRate_ = 0;
  int channels_ = 0;
  bool damaged_ = false;
};

}  // namespace engine
