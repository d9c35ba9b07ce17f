#include "support/game_play.h"

#include <gtest/gtest.h>

#include <string>

using namespace sidethink;
using namespace sidethink::headless;
using namespace sidethink::test;

namespace {

struct EffectLineCase {
    const char* script; // played on level 1, after a tap on its elephant once the fade into it is over
    ScriptStatus status;
    const char* message; // the start of the message
};

class EffectLines : public ::testing::TestWithParam<EffectLineCase> { };

// The effect expectations say what they looked for and what was showing; a line
// that could never hold is refused before anything runs.
TEST_P(EffectLines, NameWhatWasExpectedAndWhatShows)
{
    const EffectLineCase& effect = GetParam();
    GamePlay game;
    const ScriptOutcome outcome = game.run(openLevel(1) + "wait 0.5\ntap Elephant\n" + effect.script);
    EXPECT_EQ(outcome.status, effect.status);
    EXPECT_EQ(outcome.message.substr(0, std::string(effect.message).size()), effect.message) << outcome.message;
}

INSTANTIATE_TEST_SUITE_P(Table, EffectLines,
    ::testing::Values(EffectLineCase { "expect effect wobble 1\nexpect effect-on wobble Elephant\n", ScriptStatus::Passed, "" },
        EffectLineCase { "expect effect wobble 2\n", ScriptStatus::ExpectationFailed, "test.play:8: expected 2 wobble effect(s), found 1; showing:\n    wobble on \"Elephant\"" },
        EffectLineCase { "expect effect-on wobble Mouse\n", ScriptStatus::ExpectationFailed, "test.play:8: expected such an effect; showing:\n    wobble" },
        EffectLineCase { "wait 1\nexpect effect-text \"+10\"\n", ScriptStatus::ExpectationFailed, "test.play:9: expected such an effect; none is showing" },
        EffectLineCase { "expect counter Nowhere 1 2\n", ScriptStatus::BadScript, "test.play:8: no object named \"Nowhere\"" },
        EffectLineCase { "expect effect sparkle 1\n", ScriptStatus::BadScript, "test.play:8: \"sparkle\" is not an effect" },
        EffectLineCase { "expect effect wobble -1\n", ScriptStatus::BadScript, "test.play:8: a number of effects cannot be negative" }));

}
