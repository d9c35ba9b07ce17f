#include "platform/media/music_loop.h"
#include "platform/media/sound_effect_clips.h"
#include "platform/media/sound_mixer.h"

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

// What the sound device's thread spends on a second of sound: the music played
// from its score in the device's 2048-frame requests, with a cheer over it now and
// then. The loop is 17 seconds: a second costs about a seventeenth of composing it.
void mixASecondOfSound(benchmark::State& state)
{
    constexpr int kRate = 44100;
    SoundMixer mixer(MusicScore::compose(kRate), composeEffectSamples(kRate));
    mixer.setMusicVolume(0.8f);
    std::vector<std::int16_t> request(2048 * 2);
    const SoundToPlay cheer[] { { SoundEffect::Cheer, 0.5f } };
    for (auto _ : state) {
        mixer.play(cheer);
        for (int frames = 0; frames < kRate; frames += 2048)
            mixer.mix(request);
        benchmark::DoNotOptimize(request.data());
    }
}
BENCHMARK(mixASecondOfSound)->Unit(benchmark::kMillisecond);

}
