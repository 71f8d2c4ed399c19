/*
 * Encodes painted frames and a stereo track into one media file through FFmpeg. WriteVideo opens
 * both encoders and their streams, then the file, and writes the header; after that it alternates
 * one picture with the sound that belongs to it, and Finish drains the encoders and writes the
 * trailer. The streams have to exist before the header, and the header before the first packet.
 * Steps report failure as a non-empty string, and the first one ends the run.
 */
#include "VideoFile.h"

#include <memory>

extern "C" {
#include <libavutil/opt.h>
}

#include "platform/ads/media/FfmpegHandles.h"

namespace creatives {

namespace {

// avformat_free_context does not close the output file, so that comes first. `pb` is still null
// when a step before avio_open has failed.
struct FormatCloser {
  void operator()(AVFormatContext* format) const {
    if (format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};
using engine::ffmpeg::Codec;
using engine::ffmpeg::Frame;
using engine::ffmpeg::Packet;
using engine::ffmpeg::Reason;

// Keeps references to the container and the shape, so both must outlive it. WriteVideo declares
// the container's owner first, which means it is destroyed after the encoder.
class Encoder {
 public:
  Encoder(AVFormatContext& format, const VideoShape& shape) : format_(format), shape_(shape) {}

  std::string OpenVideo() {
    const AVCodec* codec = avcodec_find_encoder_by_name(shape_.videoCodec.c_str());
    if (!codec) return "no encoder " + shape_.videoCodec;
    video_.reset(avcodec_alloc_context3(codec));
    video_->width = shape_.width;
    video_->height = shape_.height;
    // One tick per frame, which lets WritePicture use the frame index as its timestamp.
    video_->time_base = {1, shape_.framesPerSecond};
    video_->framerate = {shape_.framesPerSecond, 1};
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most one second between key frames, which bounds how far a player has to decode after a
    // seek.
    video_->gop_size = shape_.framesPerSecond;
    // Zero or less leaves the encoder's own default in place.
    if (shape_.bitrateKbps > 0) video_->bit_rate = shape_.bitrateKbps * 1000LL;
    // These options are private to each encoder, so they are chosen by name; another encoder runs
    // with its defaults.
    if (shape_.videoCodec == "libx264") {
      av_opt_set(video_->priv_data, "preset", "veryfast", 0);
      av_opt_set(video_->priv_data, "crf", "24", 0);
    } else if (shape_.videoCodec == "libvpx" || shape_.videoCodec == "libvpx-vp9") {
      // The fastest settings: the build makes these every time, and a title card is easy to code.
      av_opt_set(video_->priv_data, "deadline", "realtime", 0);
      av_opt_set(video_->priv_data, "cpu-used", "8", 0);
      if (shape_.videoCodec == "libvpx-vp9") av_opt_set(video_->priv_data, "row-mt", "1", 0);
    }
    return OpenStream(video_, videoStream_, "cannot open the video encoder");
  }

  std::string OpenAudio() {
    const AVCodec* codec = avcodec_find_encoder_by_name(shape_.audioCodec.c_str());
    if (!codec) return "no encoder " + shape_.audioCodec;
    audio_.reset(avcodec_alloc_context3(codec));
    audio_->sample_rate = shape_.sampleRate;
    // Planar floats, one plane per channel, which is why WriteSound has to split the interleaved
    // input.
    audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&audio_->ch_layout, 2);
    audio_->bit_rate = 128000;
    audio_->time_base = {1, shape_.sampleRate};
    return OpenStream(audio_, audioStream_, "cannot open the audio encoder");
  }

  std::string WritePicture(const engine::Picture& picture, int index) {
    // Built from the first picture and kept, so later pictures must have the same size. It is
    // needed even without scaling, to turn RGBA into YUV.
    if (!scaler_)
      scaler_ = sws_getContext(picture.width, picture.height, AV_PIX_FMT_RGBA, shape_.width, shape_.height,
                               AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    Frame frame(av_frame_alloc());
    // Format and size must be set first, because av_frame_get_buffer works out the planes from
    // them.
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = shape_.width;
    frame->height = shape_.height;
    if (const int code = av_frame_get_buffer(frame.get(), 0); code < 0) return Reason("no frame buffer", code);
    const std::uint8_t* source[] = {picture.rgba.data()};
    const int stride[] = {picture.width * 4};
    sws_scale(scaler_, source, stride, 0, picture.height, frame->data, frame->linesize);
    frame->pts = index;
    return Send(*video_, *videoStream_, frame.get());
  }

  // Every whole encoder frame of sound that starts before `untilSeconds`.
  std::string WriteSound(const std::vector<float>& sound, double untilSeconds) {
    // Counted in stereo pairs, as is soundAt_.
    const std::size_t total = sound.size() / 2;
    // An open encoder with a fixed frame size reports it here, and 0 means that it takes other
    // lengths. Only the last frame of the track may be shorter than `step`.
    const int step = audio_->frame_size > 0 ? audio_->frame_size : 1024;
    // soundAt_ carries over between calls. At 48000 Hz, 30 pictures a second and a step of 1024,
    // the first limit is sample 1600: frames start at 0 and 1024, and the next call resumes at
    // 2048.
    while (soundAt_ < total && static_cast<double>(soundAt_) / shape_.sampleRate < untilSeconds) {
      const int count = static_cast<int>(std::min<std::size_t>(step, total - soundAt_));
      Frame frame(av_frame_alloc());
      frame->format = AV_SAMPLE_FMT_FLTP;
      frame->nb_samples = count;
      frame->sample_rate = shape_.sampleRate;
      av_channel_layout_copy(&frame->ch_layout, &audio_->ch_layout);
      if (const int code = av_frame_get_buffer(frame.get(), 0); code < 0) return Reason("no sound buffer", code);
      for (int c = 0; c < 2; ++c) {
        auto* plane = reinterpret_cast<float*>(frame->data[c]);
        for (int i = 0; i < count; ++i) plane[i] = sound[(soundAt_ + static_cast<std::size_t>(i)) * 2 + c];
      }
      // The audio time base is one sample, so the position is the timestamp; it must be taken
      // before soundAt_ moves on.
      frame->pts = static_cast<std::int64_t>(soundAt_);
      soundAt_ += static_cast<std::size_t>(count);
      if (std::string error = Send(*audio_, *audioStream_, frame.get()); !error.empty()) return error;
    }
    return {};
  }

  std::string Finish() {
    // Encoders may hold frames back, so both are drained before the trailer closes the file.
    for (auto [codec, stream] : {std::pair{video_.get(), videoStream_}, std::pair{audio_.get(), audioStream_}})
      if (std::string error = Send(*codec, *stream, nullptr); !error.empty()) return error;
    if (const int code = av_write_trailer(&format_); code < 0) return Reason("cannot finish the file", code);
    return {};
  }

  // Freeing a null scaler does nothing, which covers a failure before the first picture.
  ~Encoder() { sws_freeContext(scaler_); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

 private:
  std::string OpenStream(Codec& codec, AVStream*& stream, const char* what) {
    // Such containers keep the codec headers once, in the stream parameters. The flag only counts
    // if set before avcodec_open2, and the parameters are copied afterwards because opening fills
    // those headers in.
    if (format_.oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int code = avcodec_open2(codec.get(), codec->codec, nullptr); code < 0) return Reason(what, code);
    stream = avformat_new_stream(&format_, nullptr);
    stream->time_base = codec->time_base;
    avcodec_parameters_from_context(stream->codecpar, codec.get());
    return {};
  }

  // Null `frame` drains the encoder.
  std::string Send(AVCodecContext& codec, AVStream& stream, const AVFrame* frame) {
    if (const int code = avcodec_send_frame(&codec, frame); code < 0) return Reason("cannot encode", code);
    Packet packet(av_packet_alloc());
    // One frame in can give no packet or several, so this reads on until the encoder has none
    // ready.
    while (avcodec_receive_packet(&codec, packet.get()) == 0) {
      // The muxer may change the stream's time base when it writes the header. With 1/30 turned
      // into 1/15360, timestamp 2 becomes 1024.
      av_packet_rescale_ts(packet.get(), codec.time_base, stream.time_base);
      packet->stream_index = stream.index;
      // This call takes over the packet's data and leaves it blank, so the same packet can be
      // filled again.
      if (const int code = av_interleaved_write_frame(&format_, packet.get()); code < 0)
        return Reason("cannot write", code);
    }
    return {};
  }

  AVFormatContext& format_;
  const VideoShape& shape_;
  Codec video_;
  Codec audio_;
  AVStream* videoStream_ = nullptr;
  AVStream* audioStream_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::size_t soundAt_ = 0;
};

}  // namespace

std::string WriteVideo(const std::filesystem::path& file, const VideoShape& shape,
                       const std::function<engine::Picture(int frame)>& paint, const std::vector<float>& sound) {
  AVFormatContext* raw = nullptr;
  // The container format is guessed from the file name's extension.
  if (const int code = avformat_alloc_output_context2(&raw, nullptr, nullptr, file.c_str()); code < 0)
    return Reason("no container for this file name", code);
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  // Without fflags=bitexact the muxers stamp the library's version into the file.
  format->flags |= AVFMT_FLAG_BITEXACT;
  Encoder encoder(*format, shape);
  // Video is opened first and so becomes stream 0.
  for (const auto& open : {&Encoder::OpenVideo, &Encoder::OpenAudio})
    if (std::string error = (encoder.*open)(); !error.empty()) return error;
  if (const int code = avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE); code < 0)
    return Reason("cannot create the file", code);
  AVDictionary* options = nullptr;
  // The index up front: a player can start while the rest of the file is still arriving.
  av_dict_set(&options, "movflags", "+faststart", 0);
  const int header = avformat_write_header(format.get(), &options);
  // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
  // before the result is checked.
  av_dict_free(&options);
  if (header < 0) return Reason("cannot start the file", header);
  for (int i = 0; i < shape.frames; ++i) {
    if (std::string error = encoder.WritePicture(paint(i), i); !error.empty()) return error;
    // The limit is the end of picture i, so sound and picture advance together and the muxer has
    // little to hold back while interleaving.
    if (std::string error = encoder.WriteSound(sound, static_cast<double>(i + 1) / shape.framesPerSecond);
        !error.empty())
      return error;
  }
  // The huge limit lets through whatever sound is left, even if the track outlasts the pictures.
  if (std::string error = encoder.WriteSound(sound, 1e9); !error.empty()) return error;
  return encoder.Finish();
}

}  // namespace creatives
