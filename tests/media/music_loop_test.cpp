#include "platform/media/music_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace sidethink;

namespace {

double rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to, std::size_t channel)
{
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = from; i < to; ++i, ++count) {
        const double value = samples[2 * i + channel];
        sum += value * value;
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

TEST(MusicLoop, IsEightBarsOfStereoSoundWithNoSilentBar)
{
    const MusicLoop loop = composeMusicLoop(44100);
    EXPECT_EQ(loop.sampleRate, 44100);
    EXPECT_EQ(loop.samples.size() % 2, 0u);
    // Eight bars of four beats at 112 beats a minute.
    EXPECT_NEAR(loop.seconds(), 8 * 4 * 60.0 / 112, 0.001);
    const std::size_t bar = loop.frames() / 8;
    for (std::size_t b = 0; b < 8; ++b)
        for (std::size_t channel : { 0u, 1u })
            EXPECT_GT(rms(loop.samples, b * bar, (b + 1) * bar, channel), 1000) << "bar " << b << " channel " << channel;
    bool stereo = false;
    for (std::size_t i = 0; i < loop.frames() && !stereo; ++i)
        stereo = loop.samples[2 * i] != loop.samples[2 * i + 1];
    EXPECT_TRUE(stereo) << "voices are panned apart";
}

TEST(MusicLoop, NeverClipsAndHasNoGapWhereItRepeats)
{
    const MusicLoop loop = composeMusicLoop(22050);
    int peak = 0;
    for (std::int16_t sample : loop.samples)
        peak = std::max(peak, std::abs(int(sample)));
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 4000);
    // Sound right up to the end and from the very start, so the repeat is not heard as a pause.
    const std::size_t tenth = loop.frames() / 10 / 8;
    EXPECT_GT(rms(loop.samples, 0, tenth, 0), 300);
    EXPECT_GT(rms(loop.samples, loop.frames() - tenth, loop.frames(), 0), 300);
}

}
