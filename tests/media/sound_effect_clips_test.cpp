#include "platform/media/sound_effect_clips.h"
#include "platform/media/sounds_to_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sidethink;

namespace {

float loudest(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    float peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

struct ExpectedClip {
    SoundEffect effect;
    double shortest;
    double longest;
};

// Short enough to sit under a tap, long enough to be heard; each stays within the
// samples' range, and starts and ends in silence so it never clicks over the music.
TEST(SoundEffectClips, EachIsShortAudibleUnclippedAndSilentAtItsEnds)
{
    const ExpectedClip expected[] {
        { SoundEffect::Chime, 0.3, 0.8 },
        { SoundEffect::Thud, 0.1, 0.4 },
        { SoundEffect::Coin, 0.1, 0.5 },
        { SoundEffect::Cheer, 0.5, 1.0 },
    };
    for (int rate : { 44100, 48000 }) {
        for (const ExpectedClip& want : expected) {
            const SoundClip clip = composeSoundEffect(want.effect, rate);
            const std::string name = std::string(soundEffectName(want.effect)) + " at " + std::to_string(rate);
            EXPECT_EQ(clip.sampleRate, rate) << name;
            EXPECT_GE(clip.seconds(), want.shortest) << name;
            EXPECT_LE(clip.seconds(), want.longest) << name;
            const float peak = loudest(clip.samples, 0, clip.samples.size());
            EXPECT_LE(peak, 1.0f) << name;
            EXPECT_GT(peak, 0.3f) << name;
            EXPECT_FALSE(std::any_of(clip.samples.begin(), clip.samples.end(), [](float s) { return std::isnan(s); })) << name;
            // The first and last samples are silent and the half millisecond next to
            // them far below the effect's own level: no step a speaker would click on.
            EXPECT_LT(std::abs(clip.samples.front()), 1e-3f) << name;
            EXPECT_LT(std::abs(clip.samples.back()), 1e-3f) << name;
            const auto edge = static_cast<std::size_t>(rate / 2000);
            EXPECT_LT(loudest(clip.samples, 0, edge), 0.1f * peak) << name << " starts with a click";
            EXPECT_LT(loudest(clip.samples, clip.samples.size() - edge, clip.samples.size()), 0.1f * peak) << name << " ends with a click";
        }
    }
}

TEST(SoundEffectClips, AreTheSameEveryTimeAndDifferFromEachOther)
{
    const SoundEffectClips first = composeSoundEffects(44100);
    const SoundEffectClips again = composeSoundEffects(44100);
    for (SoundEffect effect : kEverySoundEffect) {
        EXPECT_EQ(first.of(effect).samples, again.of(effect).samples) << soundEffectName(effect);
        EXPECT_EQ(first.of(effect).samples, composeSoundEffect(effect, 44100).samples) << soundEffectName(effect);
    }
    for (SoundEffect a : kEverySoundEffect)
        for (SoundEffect b : kEverySoundEffect)
            if (a != b) {
                EXPECT_NE(first.of(a).samples, first.of(b).samples) << soundEffectName(a) << " and " << soundEffectName(b);
            }
}

TEST(SoundsToPlay, EachAskedEffectOnceAtTheMusicsVolumeTimesTheEffectsShare)
{
    const SoundEffect asked[] { SoundEffect::Coin, SoundEffect::Chime, SoundEffect::Coin, SoundEffect::Coin };
    const std::vector<SoundToPlay> expected { { SoundEffect::Coin, 0.35f }, { SoundEffect::Chime, 0.35f } };
    EXPECT_EQ(soundsToPlay(asked, 0.5f, 0.7f), expected);
    EXPECT_TRUE(soundsToPlay({}, 1, 1).empty());
}

TEST(SoundsToPlay, NothingWhileTheMusicOrTheEffectsAreSilent)
{
    const SoundEffect asked[] { SoundEffect::Thud };
    EXPECT_TRUE(soundsToPlay(asked, 0, 0.7f).empty()) << "the music is muted";
    EXPECT_TRUE(soundsToPlay(asked, 1, 0).empty()) << "the content turned the effects off";
    EXPECT_EQ(soundsToPlay(asked, 3, 2), std::vector<SoundToPlay>({ { SoundEffect::Thud, 1 } })) << "never louder than full";
}

}
