/*
 * Builds audio clips from files or from samples in memory and hands their sound to players. A clip
 * either holds its samples in data_ or keeps a Deferred that can produce them later; the loader
 * chooses by format and length. The shape (channels, frequency, frames) is copied into the clip at
 * construction, so asking for it never decodes. data() gives decoded samples, while sound() gives
 * what a voice plays, which for a streamed clip is still compressed.
 */
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/audio/audio_decoder.h"
#include "platform/audio.h"
#include "platform/exceptions.h"
#include "platform/log.h"

namespace engine {

namespace {

// A file that cannot be opened leaves the stream failed but not at its end, which is what the
// check catches. On success error stays untouched, so callers pass an empty string and test it
// afterwards.
std::string ReadFile(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) error = "cannot read the file";
  return bytes;
}

}  // namespace

// A clip whose samples are decoded only when asked for: a WAV clip's file, read again for each
// play, or a streamed OGG clip's bytes (which voices decode as they play; whole samples are for
// those who ask for data()). The samples are kept only while something holds them.
struct AudioClip::Deferred {
  std::string file;
  detail::ClipShape shape;
  detail::ClipData streamed;  // a streamed clip as the voices play it
  // Held during the whole decode, so a second caller waits and then shares the first one's
  // samples.
  std::mutex mutex;
  std::weak_ptr<const detail::ClipSamples> live;
  bool reported = false;

  // Hands out the samples still alive from an earlier call, or decodes them anew. The result is
  // never null, since a failed decode yields silence.
  std::shared_ptr<const detail::ClipSamples> Get() {
    std::lock_guard lock(mutex);
    if (auto samples = live.lock()) return samples;
    std::string error;
    std::shared_ptr<const detail::ClipSamples> samples;
    if (streamed) {
      samples = detail::DecodeAudio(streamed->encoded->bytes, error);
    } else {
      const std::string bytes = ReadFile(file, error);
      if (error.empty()) samples = detail::DecodeAudio(bytes, error);
    }
    // The silence has the declared shape, so it agrees with what the clip reports: 100 stereo
    // frames become 200 zeros. The error is logged once per clip, though later calls may fail
    // again.
    if (!samples) {
      if (!reported) Debug::LogError("AudioClip: cannot decode " + file + ": " + error);
      reported = true;
      auto silence = std::make_shared<detail::ClipSamples>();
      silence->channels = shape.channels;
      silence->frequency = shape.frequency;
      silence->interleaved.assign(static_cast<size_t>(shape.frames * shape.channels), 0.0f);
      samples = std::move(silence);
    }
    live = samples;
    return samples;
  }
};

// The shape is read through data_ because the parameter has been moved from by then; data_ must
// therefore be declared before these members and must not be null.
AudioClip::AudioClip(std::string name, std::shared_ptr<const detail::ClipSamples> data)
    : Object(std::move(name)),
      data_(std::move(data)),
      channels_(data_->channels),
      frequency_(data_->frequency),
      frames_(data_->frames()) {}

AudioClip::AudioClip(std::string name, std::unique_ptr<Deferred> deferred)
    : Object(std::move(name)),
      deferred_(std::move(deferred)),
      channels_(deferred_->shape.channels),
      frequency_(deferred_->shape.frequency),
      frames_(deferred_->shape.frames) {}

AudioClip::~AudioClip() = default;

// May read and decode the file during the call. Hold on to the result, since a deferred clip
// itself keeps only a weak reference.
std::shared_ptr<const detail::ClipSamples> AudioClip::data() const {
  return data_ ? data_ : deferred_->Get();
}

std::shared_ptr<const detail::ClipSamples> AudioClip::sound() const {
  if (data_) return data_;
  return deferred_->streamed ? deferred_->streamed : deferred_->Get();
}

AudioClip* AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                             int frequency) {
  if (channels < 1 || frequency < 1) {
    throw ArgumentException("AudioClip::Create needs at least one channel and a positive frequency",
                            "channels");
  }
  auto data = std::make_shared<detail::ClipSamples>();
  data->interleaved = std::move(interleaved);
  // Cuts an incomplete last frame: 7 floats in stereo lose 7 % 2 = 1 and leave 3 whole frames.
  data->interleaved.resize(data->interleaved.size() -
                           data->interleaved.size() % static_cast<size_t>(channels));
  data->channels = channels;
  data->frequency = frequency;
  return new AudioClip(std::move(name), std::move(data));
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(frames_) / frequency_);
}
int AudioClip::frequency() const { return frequency_; }
int AudioClip::channels() const { return channels_; }
int AudioClip::samples() const { return static_cast<int>(frames_); }

// Registered with Resources: ".wav" first, then ".ogg".
struct AudioClipLoader {
  // Tries a WAV header, then a streamed OGG, then a full decode. Each failure is logged and gives
  // null.
  static Object* Load(const std::string& file, const std::string& name) {
    std::string error;
    std::string bytes = ReadFile(file, error);
    // Only the header is checked here; the bytes are dropped and Deferred reads the file again. An
    // oversized file skips this branch and the next, and DecodeAudio then refuses it by size.
    if (error.empty() && detail::IsWav(bytes) && bytes.size() <= detail::kMaxClipFileBytes) {
      auto deferred = std::make_unique<AudioClip::Deferred>();
      if (detail::ReadWavShape(bytes, deferred->shape, error)) {
        deferred->file = file;
        return new AudioClip(name, std::move(deferred));
      }
      Debug::LogError("AudioClip: skipped " + file + ": " + error);
      return nullptr;
    }
    if (error.empty() && bytes.starts_with("OggS") && bytes.size() <= detail::kMaxClipFileBytes) {
      std::shared_ptr<detail::ClipSamples> streamed = detail::StreamOgg(bytes, file, error);
      if (streamed) {
        auto deferred = std::make_unique<AudioClip::Deferred>();
        deferred->file = file;
        // The shape must be copied before streamed is moved on the next line.
        deferred->shape = {streamed->channels, streamed->frequency, streamed->frames()};
        deferred->streamed = std::move(streamed);
        return new AudioClip(name, std::move(deferred));
      }
      // No clip and no error means that the OGG should be decoded whole. The bytes are still
      // intact then, and control falls through to DecodeAudio.
      if (!error.empty()) {
        Debug::LogError("AudioClip: skipped " + file + ": " + error);
        return nullptr;
      }
    }
    std::shared_ptr<detail::ClipSamples> data =
        error.empty() ? detail::DecodeAudio(bytes, error) : nullptr;
    if (!data) {
      Debug::LogError("AudioClip: skipped " + file + ": " + error);
      return nullptr;
    }
    return new AudioClip(name, std::move(data));
  }
};

namespace {
const bool loaderRegistered = [] {
  Resources::RegisterLoader(typeid(AudioClip), {".wav", ".ogg"}, &AudioClipLoader::Load);
  return true;
}();
}  // namespace

}  // namespace engine
