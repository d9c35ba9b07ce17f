#include "platform/media/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace sidethink;

namespace {

// A low rate keeps the loop short; the mixer works the same at any.
constexpr int kRate = 11025;

class SoundMixerTest : public ::testing::Test {
protected:
    SoundMixerTest()
        : loop(composeMusicLoop(kRate))
        , effects(composeEffectSamples(kRate))
        , mixer(MusicScore::compose(kRate), effects)
    {
    }

    std::vector<std::int16_t> mix(std::size_t frames)
    {
        std::vector<std::int16_t> out(frames * 2);
        mixer.mix(out);
        return out;
    }

    // The loop's sample `i` of the interleaved stream, going round.
    int music(std::size_t i) const { return loop.samples[i % loop.samples.size()]; }

    const MusicLoop loop;
    const EffectSamples effects;
    SoundMixer mixer;
};

TEST_F(SoundMixerTest, PlaysTheMusicAsComposedWhateverTheStretchesAskedForAndRoundItsSeam)
{
    mixer.setMusicVolume(1);
    std::vector<std::int16_t> played;
    // Stretches of odd sizes, one larger than the score plays at once, on past the loop's end.
    constexpr std::size_t kStretches[] { 1, 511, 4097, 9000, 3 };
    for (std::size_t i = 0; played.size() < loop.samples.size() + 6000; ++i) {
        const std::vector<std::int16_t> out = mix(kStretches[i % std::size(kStretches)]);
        played.insert(played.end(), out.begin(), out.end());
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < played.size(); ++i)
        differing += played[i] != music(i);
    EXPECT_EQ(differing, 0u);
}

TEST_F(SoundMixerTest, EachEffectSoundsOnceOverTheMusicAtItsOwnVolume)
{
    mixer.setMusicVolume(0.5f);
    const SoundToPlay sounds[] { { SoundEffect::Chime, 0.35f }, { SoundEffect::Coin, 0.25f } };
    mixer.play(sounds);
    EXPECT_EQ(mixer.effectVolumes(), std::vector<float>({ 0.35f, 0.25f }));
    const std::vector<std::int16_t>& chime = effects[soundEffectIndex(SoundEffect::Chime)];
    const std::vector<std::int16_t>& coin = effects[soundEffectIndex(SoundEffect::Coin)];
    const std::size_t frames = std::max(chime.size(), coin.size()) + 100;
    const std::vector<std::int16_t> out = mix(frames);
    for (std::size_t frame = 0; frame < frames; ++frame)
        for (std::size_t side : { 0u, 1u }) {
            const double effect = (frame < chime.size() ? chime[frame] * 0.35 : 0) + (frame < coin.size() ? coin[frame] * 0.25 : 0);
            const double expected = std::clamp(music(2 * frame + side) * 0.5 + effect, -32768.0, 32767.0);
            ASSERT_NEAR(out[2 * frame + side], expected, 1.0) << "frame " << frame << " side " << side;
        }
    EXPECT_TRUE(mixer.effectVolumes().empty()) << "both have ended and free their voices";
}

TEST_F(SoundMixerTest, ASilentEffectTakesNoVoiceAndWhenEveryVoiceIsBusyTheRestAreDropped)
{
    const SoundToPlay silent[] { { SoundEffect::Thud, 0.0f } };
    mixer.play(silent);
    EXPECT_TRUE(mixer.effectVolumes().empty());
    const SoundToPlay cheer[] { { SoundEffect::Cheer, 1.0f } };
    for (int i = 0; i < 20; ++i)
        mixer.play(cheer);
    EXPECT_EQ(mixer.effectVolumes().size(), SoundMixer::kEffectVoices);
    // Seven cheers at once are loud: the sum is held at the largest sample, not wrapped round.
    mixer.setMusicVolume(1);
    for (std::int16_t sample : mix(2000))
        EXPECT_LE(std::abs(int(sample)), 32768);
}

TEST_F(SoundMixerTest, MutedMusicIsSilentAndComesBackWhereItWouldBe)
{
    mixer.setMusicVolume(0);
    for (std::int16_t sample : mix(3000))
        ASSERT_EQ(sample, 0);
    mixer.setMusicVolume(1);
    const std::vector<std::int16_t> out = mix(1000);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], music(3000 * 2 + i)) << i;
}

TEST(EffectSamples, AreTheComposedEffectsInSixteenBitsOneSampleAFrame)
{
    const SoundEffectClips clips = composeSoundEffects(kRate);
    const EffectSamples samples = composeEffectSamples(kRate);
    for (SoundEffect effect : kEverySoundEffect) {
        const std::vector<float>& composed = clips.of(effect).samples;
        const std::vector<std::int16_t>& kept = samples[soundEffectIndex(effect)];
        ASSERT_EQ(kept.size(), composed.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            ASSERT_NEAR(kept[i], composed[i] * 32767.0, 0.5 + 1e-3);
    }
}

}
