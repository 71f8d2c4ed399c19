#pragma once
// Plays a video file's streams on a worker thread of its own: pictures decoded and scaled to RGBA
// (libavcodec, libswscale) into a short queue, sound resampled (libswresample) into a DecodedSound
// the audio backend pulls. The main thread takes the picture due at the clock it keeps. The
// worker reads ahead while there is room: compressed pictures wait in a packet queue (cheap), so
// the sound, which a file interleaves in chunks, keeps arriving while the decoded pictures' short
// queue is full. Memory stays bounded whatever the file's length.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/ads/media/DecodedSound.h"
#include "platform/render/Picture.h"

namespace engine {

// A decoded picture and when, from the video's start, it is due on screen.
struct VideoPicture {
  double seconds = 0;
  Picture picture;
};

class VideoDecoder {
 public:
  struct Options {
    // The pictures are scaled down to fit (never up), keeping their shape.
    int maxWidth = 1280;
    int maxHeight = 720;
    // False: the sound track is skipped, not decoded. A track asked for must be pulled (played)
    // for the pictures to go on: the sound sets the pace.
    bool sound = true;
  };

  // Null, with the reason in `error`, when the file has no video stream this build can decode.
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, Options options, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Main thread: the newest picture whose time has come by `seconds` (older ones are dropped),
  // or none when no picture newer than the last one taken is due.
  std::optional<VideoPicture> TakePictureDue(double seconds);
  // The sound track, or null when the file has none (or it was not asked for).
  std::shared_ptr<DecodedSound> sound() const { return sound_; }
  // Every picture has been decoded and taken.
  bool ended() const;
  // The worker stopped on a broken stream (the reason), or empty.
  std::string failure() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Streams;
  static constexpr std::size_t kQueuedPictures = 6;

  explicit VideoDecoder(std::unique_ptr<Streams> streams);
  void Run();
  // One step of the worker; false when there was nothing it could do yet.
  bool Step();
  bool PictureRoom() const;
  void Fail(std::string reason);

  std::unique_ptr<Streams> streams_;
  std::shared_ptr<DecodedSound> sound_;
  int width_ = 0;
  int height_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<VideoPicture> pictures_;
  bool decodedAll_ = false;
  bool stop_ = false;
  std::string failure_;
  std::thread worker_;
};

}  // namespace engine
