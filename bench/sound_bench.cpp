#include "platform/media/music_loop.h"
#include "platform/media/sound_effect_clips.h"

#include <benchmark/benchmark.h>

using namespace sidethink;

namespace {

// All four sound effects, composed as the hosts do once when sound starts; the
// counter is how many bytes of samples they come to.
void composeAllSoundEffects(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const SoundEffectClips clips = composeSoundEffects(44100);
        bytes = 0;
        for (const SoundClip& clip : clips.clips)
            bytes += clip.samples.size() * sizeof(float);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["sampleBytes"] = static_cast<double>(bytes);
}
BENCHMARK(composeAllSoundEffects)->Unit(benchmark::kMillisecond);

// The music loop beside them, for scale.
void composeTheMusicLoop(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(composeMusicLoop(44100));
}
BENCHMARK(composeTheMusicLoop)->Unit(benchmark::kMillisecond);

}
