#include "support/game_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::test;

namespace {

struct SoundCase {
    const char* name;
    int level;
    std::int32_t points;
    const char* script; // played after the level has opened; its last frame asks for the sound
    SoundEffect sound;
};

class FeedbackSounds : public ::testing::TestWithParam<SoundCase> { };

// Each piece of feedback has its sound played in the frame it happens, with what
// that frame draws: the chime of a right answer, the cheer of the screen after it
// (as the solved level held in sight gives way to it), the coin of a balance that moves.
TEST_P(FeedbackSounds, AskedForInTheFrameTheyHappen)
{
    const SoundCase& sound = GetParam();
    GamePlay game;
    game.play(openLevel(sound.level, sound.points));
    const auto timesPlayed = [&] {
        const auto played = game.engine().frameOutput().sounds;
        return std::count_if(played.begin(), played.end(), [&](const SoundToPlay& heard) { return heard.effect == sound.sound; });
    };
    EXPECT_EQ(timesPlayed(), 0) << "before";
    game.play(sound.script);
    EXPECT_EQ(timesPlayed(), 1) << soundEffectName(sound.sound);
}

INSTANTIATE_TEST_SUITE_P(Table, FeedbackSounds,
    ::testing::Values(SoundCase { "RightAnswer", 1, 75, "tap Ant\n", SoundEffect::Chime },
        SoundCase { "BetweenLevels", 1, 75, "tap Ant\nwait hold\nexpect scene \"Next Level\"\n", SoundEffect::Cheer },
        SoundCase { "Finish", 30, 75, "tap OK\nwait hold\nexpect scene \"Finish\"\n", SoundEffect::Cheer },
        SoundCase { "HintBought", 2, 100, "tap \"Hint Button\"\nexpect pref points 75\n", SoundEffect::Coin }),
    [](const ::testing::TestParamInfo<SoundCase>& param) { return std::string(param.param.name); });

}
