// The audio groups' pool and frame cost. Starting and completing 1,000 short sounds reuses the
// pool: after the first round it does not grow. In steady play (single clips waiting for their
// end, sequences, loops, a fade) a frame allocates nothing in the audio code.
//
//   cmake --preset release && cmake --build --preset release -j3 --target audio_streams_bench
//   ./build/release/bench/audio_streams_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/groups/audio_groups.h"
#include "audio/streams/audio_stream.h"
#include "bench/alloc_counter.h"
#include "engine/testing/world.h"
#include "platform/audio.h"

namespace {

using Kedo::Audio::AudioGroups;
using Kedo::Audio::AudioRequest;
using Kedo::Audio::AudioStreamContainer;
using Kedo::Audio::PlayingSound;

constexpr int kSounds = 1000;
constexpr int kStartsPerFrame = 50;

// A quiet clip made in code: 0.1 s (six frames) at 48 kHz.
engine::AudioClip* ShortClip() {
  return engine::AudioClip::Create("short", std::vector<float>(4800, 0.05f), 1, 48000);
}

PlayingSound Start(AudioStreamContainer& group, const AudioRequest& request) {
  group.OnPrepareNewSound();
  return group.GetEmpty()->Play(request, request.IsSingleClip());
}

// 1,000 sounds, 50 started per frame, then frames until every one has completed.
void PlayRound(engine::testing::World& world, AudioStreamContainer& fx,
               const AudioRequest& request) {
  for (int i = 0; i < kSounds; ++i) {
    Start(fx, request);
    if (i % kStartsPerFrame == kStartsPerFrame - 1) world.RunFrames(1);
  }
  while (fx.IsSoundPlayingAny()) world.RunFrames(1);
}

void BM_StartAndCompleteThousandShortSounds(benchmark::State& state) {
  engine::testing::World world;
  AudioGroups::Create();
  AudioStreamContainer& fx = AudioGroups::Get(0);
  AudioRequest request;
  request.audio_clips.emplace_back(ShortClip());
  PlayRound(world, fx, request);
  const size_t firstRound = fx.elements().size();
  for (auto _ : state) PlayRound(world, fx, request);
  state.counters["pool_after_first_round"] = static_cast<double>(firstRound);
  state.counters["pool_growth_after_first_round"] =
      static_cast<double>(fx.elements().size() - firstRound);
  state.counters["sounds_per_round"] = kSounds;
}
BENCHMARK(BM_StartAndCompleteThousandShortSounds)->Unit(benchmark::kMillisecond);

// Allocations per frame of a frame with nothing playing and of one with 24 sounds in play.
void BM_SteadyPlayFrame(benchmark::State& state) {
  const bool playing = state.range(0) != 0;
  engine::testing::World world;
  AudioGroups::Create();
  engine::AudioClip* longClip =
      engine::AudioClip::Create("long", std::vector<float>(48000 * 600, 0.01f), 1, 48000);
  engine::AudioClip* shortClip = ShortClip();
  std::vector<PlayingSound> sounds;
  if (playing) {
    AudioStreamContainer& fx = AudioGroups::Get(0);
    AudioStreamContainer& voice = AudioGroups::Get(1);
    AudioRequest single;  // waits for its end every frame
    single.audio_clips.emplace_back(longClip);
    AudioRequest looping = single;
    looping.loop = true;
    AudioRequest sequence;  // endless passes of short clips with pauses between them
    sequence.audio_clips = {shortClip, shortClip};
    sequence.intervals = std::vector<float>{0.05f, 0.05f};
    sequence.repeats = -1;
    for (int i = 0; i < 8; ++i) sounds.push_back(Start(fx, single));
    for (int i = 0; i < 8; ++i) sounds.push_back(Start(fx, looping));
    for (int i = 0; i < 8; ++i) sounds.push_back(Start(voice, sequence));
    sounds.front().FadeVolume(0.0f, 500.0f);  // a stream fade every frame
    fx.SetVolume(0.0f, 500.0f, false);        // a group fade five times a second
  }
  world.RunFrames(30);  // lists and pools have grown
  long allocated = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load();
    world.RunFrames(1);
    allocated += bench::allocations.load() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
  int stillPlaying = 0;
  for (const PlayingSound& sound : sounds) stillPlaying += sound.IsPlaying() ? 1 : 0;
  state.counters["sounds_playing"] = stillPlaying;
}
BENCHMARK(BM_SteadyPlayFrame)->Arg(0)->Arg(1)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
