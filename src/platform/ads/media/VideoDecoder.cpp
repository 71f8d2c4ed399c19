/*
 * Decodes a video on one worker thread and hands scaled pictures to the caller through a short
 * queue, and sound through a DecodedSound. Open prepares the decoders and starts the worker; Run
 * then repeats Step, which moves one piece of work along the path from file to packets to pictures
 * and samples. mutex_ guards the picture queue and the stop, failure and end flags, and is never
 * held while decoding. TakePictureDue frees room in the queue and wakes the worker.
 */
#include "platform/ads/media/VideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/ads/media/FfmpegHandles.h"

namespace engine {

namespace {

// Compressed pictures read ahead at most (about ten seconds of a 30 fps video).
constexpr std::size_t kQueuedPackets = 300;
// One thread of the decoder's own: a 720p picture takes a few ms, and on two cores a second one
// only competes with the game and the rasteriser.
constexpr int kDecoderThreads = 1;

ffmpeg::Codec OpenDecoder(const AVStream& stream, std::string& error) {
  const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!decoder) {
    error = std::string("no decoder for ") + avcodec_get_name(stream.codecpar->codec_id);
    return nullptr;
  }
  ffmpeg::Codec codec(avcodec_alloc_context3(decoder));
  avcodec_parameters_to_context(codec.get(), stream.codecpar);
  codec->thread_count = kDecoderThreads;
  codec->pkt_timebase = stream.time_base;
  if (const int code = avcodec_open2(codec.get(), decoder, nullptr); code < 0) {
    error = ffmpeg::Reason("cannot open the decoder", code);
    return nullptr;
  }
  return codec;
}

// The smallest ratio fits both sides, and the 1.0 keeps a small video at its own size. For
// 1080x1920 within 1280x720 the scale is 0.375: the height becomes 720 and the width 405, cut to
// the even 404. Both sizes must be above zero, which Open checks first.
std::pair<int, int> Fit(int width, int height, int maxWidth, int maxHeight) {
  const double scale = std::min({1.0, static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height});
  // Even sizes: the scaler's chroma stays aligned.
  const auto even = [](double v) { return std::max(2, static_cast<int>(v) / 2 * 2); };
  return {even(width * scale), even(height * scale)};
}

}  // namespace

// Open fills this before the thread starts; from then on only the worker touches it, so Run and
// Step use it without a lock.
struct VideoDecoder::Streams {
  ffmpeg::Input input;
  int videoIndex = -1;
  int audioIndex = -1;
  ffmpeg::Codec video;
  ffmpeg::Codec audio;
  ffmpeg::Scaler scaler;
  ffmpeg::Resampler resampler;
  ffmpeg::Frame frame{av_frame_alloc()};
  ffmpeg::Packet packet{av_packet_alloc()};
  std::deque<ffmpeg::Packet> videoPackets;  // a null packet: the end, drain the decoder
  std::vector<std::int16_t> pendingSound;   // decoded, waiting for room in the sound's buffer
  double videoStart = 0;
  double lastPictureSeconds = 0;
  bool readAll = false;
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, Options options,
                                                 std::string& error) {
  auto streams = std::make_unique<Streams>();
  streams->input = ffmpeg::OpenInput(file.string(), error);
  if (!streams->input) return nullptr;
  AVFormatContext& input = *streams->input;
  streams->videoIndex = av_find_best_stream(&input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (streams->videoIndex < 0) {
    error = file.string() + " has no video stream";
    return nullptr;
  }
  const AVStream& video = *input.streams[streams->videoIndex];
  streams->video = OpenDecoder(video, error);
  if (!streams->video) return nullptr;
  // Some files do not start at zero. A start_time of 180000 in a 1/90000 time base is 2 seconds,
  // which Step takes off each stamped picture's time.
  if (video.start_time != AV_NOPTS_VALUE)
    streams->videoStart = static_cast<double>(video.start_time) * av_q2d(video.time_base);
  if (streams->video->width <= 0 || streams->video->height <= 0) {
    error = file.string() + " gives no picture size";
    return nullptr;
  }
  const auto [width, height] = Fit(streams->video->width, streams->video->height, options.maxWidth, options.maxHeight);
  if (options.sound) {
    const int audioIndex = av_find_best_stream(&input, AVMEDIA_TYPE_AUDIO, -1, streams->videoIndex, nullptr, 0);
    std::string soundError;
    if (audioIndex >= 0) streams->audio = OpenDecoder(*input.streams[audioIndex], soundError);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* resampler = nullptr;
    // A sound track that cannot be played leaves a silent video, not a failed one.
    if (streams->audio &&
        swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SoundFeed::kSampleRate, &streams->audio->ch_layout,
                            streams->audio->sample_fmt, streams->audio->sample_rate, 0, nullptr) == 0 &&
        swr_init(resampler) == 0) {
      streams->audioIndex = audioIndex;
      streams->resampler.reset(resampler);
    } else {
      // swr_free accepts a null context, so this also serves a file without sound. Clearing audio
      // keeps the constructor from making a DecodedSound and Step from decoding any.
      swr_free(&resampler);
      streams->audio.reset();
    }
  }
  auto decoder = std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(streams)));
  decoder->width_ = width;
  decoder->height_ = height;
  // Started last: Step reads width_ and height_ without a lock, so they must be set before the
  // thread exists.
  decoder->worker_ = std::thread([d = decoder.get()] { d->Run(); });
  return decoder;
}

VideoDecoder::VideoDecoder(std::unique_ptr<Streams> streams) : streams_(std::move(streams)) {
  if (streams_->audio) sound_ = std::make_shared<DecodedSound>();
}

// The join comes before the members are destroyed, because the worker uses the streams and the
// queue until its current step ends.
VideoDecoder::~VideoDecoder() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// With pictures at 0.00, 0.03 and 0.07 queued, asking for 0.05 drops the first, returns the second
// and leaves the third.
std::optional<VideoPicture> VideoDecoder::TakePictureDue(double seconds) {
  std::optional<VideoPicture> due;
  {
    const std::lock_guard lock(mutex_);
    while (!pictures_.empty() && pictures_.front().seconds <= seconds) {
      due = std::move(pictures_.front());
      pictures_.pop_front();
    }
  }
  if (due) wake_.notify_all();
  return due;
}

bool VideoDecoder::ended() const {
  const std::lock_guard lock(mutex_);
  return (decodedAll_ || !failure_.empty()) && pictures_.empty();
}

std::string VideoDecoder::failure() const {
  const std::lock_guard lock(mutex_);
  return failure_;
}

bool VideoDecoder::PictureRoom() const {
  const std::lock_guard lock(mutex_);
  return pictures_.size() < kQueuedPictures;
}

void VideoDecoder::Fail(std::string reason) {
  const std::lock_guard lock(mutex_);
  failure_ = std::move(reason);
}

void VideoDecoder::Run() {
  while (true) {
    {
      const std::lock_guard lock(mutex_);
      if (stop_ || !failure_.empty()) break;
    }
    if (Step()) continue;
    if (streams_->readAll && streams_->videoPackets.empty() && streams_->pendingSound.empty()) break;
    std::unique_lock lock(mutex_);
    // The sound's room comes from the audio thread, which does not wake us: look again shortly.
    wake_.wait_for(lock, std::chrono::milliseconds(5), [this] { return stop_ || pictures_.size() < kQueuedPictures; });
  }
  // Reached after a stop or a failure too, so the sound's reader still learns that no more will
  // come.
  if (sound_) sound_->Finish();
  const std::lock_guard lock(mutex_);
  decodedAll_ = true;
}

// Tries three jobs in order and does the first one possible: hand over waiting sound, decode one
// video packet, read one packet from the file. True makes Run call again at once; false means
// blocked, finished or failed, which Run tells apart.
bool VideoDecoder::Step() {
  Streams& s = *streams_;
  if (!s.pendingSound.empty() && sound_->Append(s.pendingSound.data(), s.pendingSound.size() / SoundFeed::kChannels)) {
    s.pendingSound.clear();
    return true;
  }
  if (!s.videoPackets.empty() && PictureRoom()) {
    const ffmpeg::Packet packet = std::move(s.videoPackets.front());
    s.videoPackets.pop_front();
    // The loop below empties the decoder after each packet, so it can accept the next. A null
    // packet makes it release the pictures it was still holding.
    if (const int code = avcodec_send_packet(s.video.get(), packet.get()); code < 0 && code != AVERROR_EOF) {
      Fail(ffmpeg::Reason("a broken picture", code));
      return false;
    }
    const AVStream& stream = *s.input->streams[s.videoIndex];
    while (avcodec_receive_frame(s.video.get(), s.frame.get()) == 0) {
      VideoPicture timed;
      const std::int64_t stamp = s.frame->best_effort_timestamp;
      // Stamp 270000 at 1/90000 is 3 seconds; less a videoStart of 2, the picture is due at 1. A
      // picture without a stamp shares the previous one's time.
      timed.seconds = stamp == AV_NOPTS_VALUE ? s.lastPictureSeconds
                                              : static_cast<double>(stamp) * av_q2d(stream.time_base) - s.videoStart;
      s.lastPictureSeconds = timed.seconds;
      // The pixel format is known for sure only once a picture is decoded (the header may not say).
      SwsContext* scaler = sws_getCachedContext(s.scaler.release(), s.frame->width, s.frame->height,
                                                static_cast<AVPixelFormat>(s.frame->format), width_, height_,
                                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      // sws_getCachedContext either returns the context it was given or frees it and makes
      // another, so the handle gave up ownership before the call and takes back whatever came out.
      s.scaler.reset(scaler);
      if (!scaler) {
        av_frame_unref(s.frame.get());
        Fail("cannot scale the video's pictures");
        return false;
      }
      timed.picture.width = width_;
      timed.picture.height = height_;
      timed.picture.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
      std::uint8_t* planes[] = {timed.picture.rgba.data()};
      const int strides[] = {width_ * 4};
      sws_scale(s.scaler.get(), s.frame->data, s.frame->linesize, 0, s.frame->height, planes, strides);
      av_frame_unref(s.frame.get());
      const std::lock_guard lock(mutex_);
      pictures_.push_back(std::move(timed));
    }
    return true;
  }
  // Reading halts while sound waits, which bounds pendingSound to what one read produces.
  if (s.readAll || !s.pendingSound.empty() || s.videoPackets.size() >= kQueuedPackets) return false;
  const int read = av_read_frame(s.input.get(), s.packet.get());
  const bool end = read < 0;
  if (end) s.readAll = true;
  if (end || s.packet->stream_index == s.videoIndex) {
    s.videoPackets.emplace_back(end ? nullptr : av_packet_clone(s.packet.get()));
  }
  if (s.audio && (end || s.packet->stream_index == s.audioIndex)) {
    avcodec_send_packet(s.audio.get(), end ? nullptr : s.packet.get());
    while (avcodec_receive_frame(s.audio.get(), s.frame.get()) == 0) {
      // room is an upper bound, so the vector grows to it and is then cut to what was made: with
      // two channels, room 1100 and made 1024, it grows by 2200 samples and keeps 2048. A failed
      // conversion is negative and adds none.
      const int room = swr_get_out_samples(s.resampler.get(), s.frame->nb_samples);
      const std::size_t at = s.pendingSound.size();
      s.pendingSound.resize(at + static_cast<std::size_t>(room) * SoundFeed::kChannels);
      auto* out = reinterpret_cast<std::uint8_t*>(s.pendingSound.data() + at);
      const int made = swr_convert(s.resampler.get(), &out, room,
                                   const_cast<const std::uint8_t**>(s.frame->extended_data), s.frame->nb_samples);
      s.pendingSound.resize(at + static_cast<std::size_t>(std::max(made, 0)) * SoundFeed::kChannels);
      av_frame_unref(s.frame.get());
    }
  }
  if (!end) av_packet_unref(s.packet.get());
  return true;
}

}  // namespace engine
