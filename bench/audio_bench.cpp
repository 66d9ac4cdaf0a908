// Cost of the software mixer: one second of sound from 16 voices (goal: at most 20 ms), with
// clips at other rates and pitches so that every voice is resampled.
//
//   cmake --preset release && cmake --build --preset release
//   ./build/release/bench/audio_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

using engine::detail::ClipSamples;
using engine::detail::Mixer;
using engine::detail::VoiceCommand;

std::shared_ptr<ClipSamples> Tone(int channels, int frequency, double hz) {
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = channels;
  clip->frequency = frequency;
  clip->interleaved.resize(static_cast<size_t>(frequency) * static_cast<size_t>(channels) *
                           2);  // 2 s
  for (size_t i = 0; i < clip->interleaved.size(); ++i) {
    clip->interleaved[i] =
        0.2f * static_cast<float>(
                   std::sin(6.2831853 * hz * static_cast<double>(i / channels) / frequency));
  }
  return clip;
}

void BM_MixOneSecondOf16Voices(benchmark::State& state) {
  const std::shared_ptr<ClipSamples> clips[] = {Tone(1, 44100, 440), Tone(2, 48000, 660),
                                                Tone(1, 22050, 220), Tone(2, 32000, 330)};
  Mixer mixer;
  for (uint64_t v = 0; v < 16; ++v) {
    VoiceCommand start;
    start.kind = VoiceCommand::Kind::kStart;
    start.voice = v + 1;
    start.clip = clips[v % 4];
    start.params.pitch = 0.75f + 0.1f * static_cast<float>(v % 6);
    start.params.gain = 0.5f;
    start.params.loop = true;  // all 16 sound for the whole second
    mixer.Post(start);
  }
  // A device callback's buffer at a time, as the SDL device asks for it.
  constexpr int kBuffer = 1024;
  std::vector<float> out(kBuffer * Mixer::kChannels);
  for (auto _ : state) {
    for (int done = 0; done < Mixer::kSampleRate; done += kBuffer) {
      mixer.Mix(out.data(), std::min(kBuffer, Mixer::kSampleRate - done));
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["voices"] = static_cast<double>(mixer.voiceCount());
}
BENCHMARK(BM_MixOneSecondOf16Voices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
