// The audio group tests' world: the configured groups, requests started as the facade starts
// them, and what the mixer made, read back from its capture file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "audio/groups/audio_groups.h"
#include "audio/groups/stream_group.h"
#include "audio/streams/audio_request.h"
#include "audio/streams/audio_stream.h"
#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/clip_samples.h"
#include "engine/testing/world.h"
#include "platform/audio.h"
#include "platform/resources.h"

namespace Kedo::Audio::testing {

constexpr int kRate = 48000;  // the mixer's rate, and so the capture's
// A sine's RMS is its amplitude over √2; the generated tones have amplitude 0.5.
const double kToneRms = 0.5 / std::sqrt(2.0);

// 1 s, 440 Hz, mono, amplitude 0.5 (tools/sound_generator).
inline engine::AudioClip* Tone440() {
  return engine::Resources::Load<engine::AudioClip>("Sounds/Generated/tone_440");
}
// 0.5 s, 880 Hz, stereo (left channel amplitude 0.5).
inline engine::AudioClip* Tone880() {
  return engine::Resources::Load<engine::AudioClip>("Sounds/Generated/tone_880_stereo");
}

inline AudioRequest Request(std::initializer_list<engine::AudioClip*> clips, int group = 0) {
  AudioRequest request;
  for (engine::AudioClip* clip : clips) {
    EXPECT_NE(clip, nullptr) << "the generated test sounds are missing";
    request.audio_clips.emplace_back(clip);
  }
  request.stream_group_id = group;
  return request;
}

inline AudioStreamContainer& Group(StreamGroup group) {
  return AudioGroups::Get(static_cast<int>(group));
}

// Starts a request the way the audio facade does: the group's solo rule, a free pool stream,
// one clip or a sequence.
inline PlayingSound Start(const AudioRequest& request) {
  AudioStreamContainer& group = AudioGroups::Get(request.stream_group_id);
  group.OnPrepareNewSound();
  return group.GetEmpty()->Play(request, request.IsSingleClip());
}

// What the mixer produced between StartCapture and Finish (left channel).
class Capture {
 public:
  explicit Capture(engine::testing::World& world)
      : path_(world.MakeTemporaryFolder() + "/capture.wav") {
    EXPECT_TRUE(engine::detail::AudioOutput::StartCapture(path_));
  }
  // Ends the capture and reads it back.
  void Finish() {
    engine::detail::AudioOutput::StopCapture();
    std::ifstream in(path_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    samples_ = engine::detail::DecodeAudio(bytes, error);
    ASSERT_TRUE(samples_) << error;
  }
  // Root mean square over [from, to) seconds since the capture began.
  double Rms(double from, double to) const {
    const auto [a, b] = Span(from, to);
    double sum = 0.0;
    for (int64_t i = a; i < b; ++i) sum += Sample(i) * Sample(i);
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
  }
  // The loudest sample over [from, to).
  double Peak(double from, double to) const {
    const auto [a, b] = Span(from, to);
    double peak = 0.0;
    for (int64_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(Sample(i)));
    return peak;
  }
  // Zero crossings per second over [from, to): twice the tone's frequency.
  double Crossings(double from, double to) const {
    const auto [a, b] = Span(from, to);
    int crossings = 0;
    for (int64_t i = a + 1; i < b; ++i) crossings += (Sample(i) >= 0) != (Sample(i - 1) >= 0);
    return crossings / (to - from);
  }
  double seconds() const {
    return samples_ ? static_cast<double>(samples_->frames()) / kRate : 0.0;
  }

 private:
  std::pair<int64_t, int64_t> Span(double from, double to) const {
    const int64_t frames = samples_ ? samples_->frames() : 0;
    return {std::min(frames, static_cast<int64_t>(from * kRate)),
            std::min(frames, static_cast<int64_t>(to * kRate))};
  }
  double Sample(int64_t frame) const {
    return samples_->interleaved[static_cast<size_t>(frame * samples_->channels)];
  }
  std::string path_;
  std::shared_ptr<engine::detail::ClipSamples> samples_;
};

}  // namespace Kedo::Audio::testing
