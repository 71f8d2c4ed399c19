/*
 * Turns FFmpeg's error codes into readable text and opens media files as handles that close
 * themselves.
 */
#include "platform/ads/media/FfmpegHandles.h"

#include <mutex>

namespace engine::ffmpeg {

std::string Reason(const std::string& what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return what + ": " + text;
}

Input OpenInput(const std::string& file, std::string& error) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
  AVFormatContext* raw = nullptr;
  // On failure avformat_open_input leaves raw null, so there is nothing to close before returning.
  if (const int code = avformat_open_input(&raw, file.c_str(), nullptr, nullptr); code < 0) {
    error = Reason("cannot open " + file, code);
    return nullptr;
  }
  return Input(raw);
}

}  // namespace engine::ffmpeg
