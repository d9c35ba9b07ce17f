#include "support/game_play.h"

#include <gtest/gtest.h>

#include <string>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// The screens that carry Play and Continue; either opens the stored LastLevel.
struct Opener {
    const char* name;
    const char* scene;
};

constexpr Opener kPlay { "Play", "Menu" };
constexpr Opener kContinue { "Continue", "Next Level" };

struct DoubleTapCase {
    Opener opener;
    int level;
    const char* at; // a point of the button, on the 1080x1920 screen
};

class DoubleTap : public ::testing::TestWithParam<DoubleTapCase> { };

// Both taps of a double tap 0.15 s apart land on the same point of the button; the
// second lands in the level the first one opened, before the player has seen it,
// and must answer nothing there.
TEST_P(DoubleTap, SecondTapAnswersNothingInTheLevelItOpens)
{
    const DoubleTapCase& tap = GetParam();
    const std::string level = std::to_string(tap.level);
    GamePlay game;
    game.play("set pref enteredBefore 1\nset pref LastLevel " + level + "\n");
    game.engine().scenes().load(tap.opener.scene);
    game.play("frames 1\nexpect scene \"" + std::string(tap.opener.scene) + "\"\n");
    // A tap is a press and a release a frame apart, so the second press comes 0.15 s
    // after the first.
    game.play("tap-at " + std::string(tap.at) + "\nwait 0.117\ntap-at " + tap.at + "\nframes 2\nexpect scene \"Level " + level + "\"\nexpect pref LastLevel "
        + level + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleTap,
    ::testing::Values(DoubleTapCase { kPlay, 1, "690 940" }, DoubleTapCase { kPlay, 10, "740 940" }, DoubleTapCase { kPlay, 11, "790 880" },
        DoubleTapCase { kPlay, 22, "740 940" }, DoubleTapCase { kContinue, 1, "690 400" }, DoubleTapCase { kContinue, 10, "740 400" },
        DoubleTapCase { kContinue, 11, "790 400" }, DoubleTapCase { kContinue, 22, "740 400" }),
    [](const ::testing::TestParamInfo<DoubleTapCase>& param) { return std::string(param.param.opener.name) + "_Level" + std::to_string(param.param.level); });

}
