#include <fstream>
#include <iterator>

#include "engine/audio/audio_decoder.h"
#include "platform/audio.h"
#include "platform/exceptions.h"
#include "platform/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const detail::ClipSamples> data)
    : Object(std::move(name)), data_(std::move(data)) {}

AudioClip::~AudioClip() = default;

AudioClip* AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                             int frequency) {
  if (channels < 1 || frequency < 1) {
    throw ArgumentException("AudioClip::Create needs at least one channel and a positive frequency",
                            "channels");
  }
  auto data = std::make_shared<detail::ClipSamples>();
  data->interleaved = std::move(interleaved);
  data->interleaved.resize(data->interleaved.size() -
                           data->interleaved.size() % static_cast<size_t>(channels));
  data->channels = channels;
  data->frequency = frequency;
  return new AudioClip(std::move(name), std::move(data));
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(data_->frames()) / data_->frequency);
}
int AudioClip::frequency() const { return data_->frequency; }
int AudioClip::channels() const { return data_->channels; }
int AudioClip::samples() const { return static_cast<int>(data_->frames()); }

// Registered with Resources: ".wav" first, then ".ogg".
struct AudioClipLoader {
  static Object* Load(const std::string& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!in.good() && !in.eof()) error = "cannot read the file";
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
