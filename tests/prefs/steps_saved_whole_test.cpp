#include "prefs/game_on_disk.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

// A phone may stop the game between any two saves. A step of the game that writes
// several keys (a skip pays and moves on, a first launch writes its three defaults)
// must leave on disk what was there before it or all of what it wrote, never a part:
// a payment kept without the skip it bought is points lost for good.
namespace sidethink {
namespace {

using test::GameOnDisk;
using test::onDisk;

// More saves than any one step makes, so every moment between two of them is tried.
constexpr std::size_t kMostSavesInAStep = 4;

TEST(KilledDuringTheFirstLaunch, KeepsAllThreeDefaultsOrNone)
{
    for (std::size_t saves = 0; saves < kMostSavesInAStep; ++saves) {
        SCOPED_TRACE("killed after " + std::to_string(saves) + " saves");
        GameOnDisk launch(std::nullopt, saves);
        launch.game().play("frames 1\n");
        const PreferenceValues kept = onDisk(launch.file());
        const PreferenceValues defaults { { "HighestLevel", 1 }, { "LastLevel", 1 }, { "enteredBefore", 1 }, { "points", 75 } };
        EXPECT_EQ(launch.game().engine().prefs().values(), defaults);
        EXPECT_TRUE(kept.empty() || kept == defaults) << testing::PrintToString(kept);
        EXPECT_EQ(kept.empty(), saves == 0) << "the defaults are one save";
    }
}

struct StepCase {
    const char* name;
    std::string toTheStep; // script lines: the device's values and the way to the step
    std::string step;      // the player's action that writes several keys
};

void PrintTo(const StepCase& step, std::ostream* out)
{
    *out << step.name;
}

class KilledDuringAStep : public testing::TestWithParam<StepCase> { };

TEST_P(KilledDuringAStep, LeavesTheDiskAsBeforeItOrAsAfterItNeverBetween)
{
    for (std::size_t saves = 0; saves < kMostSavesInAStep; ++saves) {
        SCOPED_TRACE("killed after " + std::to_string(saves) + " saves");
        GameOnDisk run;
        run.game().play(GetParam().toTheStep);
        const PreferenceValues before = onDisk(run.file());
        run.game().engine().prefs().simulateKillAfter(saves);
        run.game().play(GetParam().step);
        const PreferenceValues after = run.game().engine().prefs().values();
        ASSERT_NE(before, after) << "the step wrote nothing";

        const PreferenceValues kept = onDisk(run.file());
        EXPECT_TRUE(kept == before || kept == after) << "on disk: " << testing::PrintToString(kept) << "\nbefore the step: "
                                                     << testing::PrintToString(before) << "\nafter it: " << testing::PrintToString(after);
        EXPECT_EQ(kept == after, saves > 0) << "the step is one save";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledDuringAStep,
    testing::Values(
        // Pays 50 and stores the level after.
        StepCase { "Skip", test::openLevel(4, 80), "tap \"Skip Button\"\nexpect pref LastLevel 5\n" },
        // The level after level 1, and the highest level reached with it.
        StepCase { "Completion", test::openLevel(1), "tap Ant\nexpect pref LastLevel 2\nexpect pref HighestLevel 2\n" },
        StepCase { "Hint", test::openLevel(7, 100), "tap \"Hint Button\"\nexpect pref points 75\n" },
        // The points and the mark that they were paid.
        StepCase { "FollowReward", "set pref enteredBefore 1\nset pref LastLevel 1\nset pref points 0\ntap Canvas/Settings\nframes 1\n",
            "tap Canvas/Panel/Instagram\nexpect pref insta 1\nexpect pref points 25\n" }),
    [](const testing::TestParamInfo<StepCase>& step) { return std::string(step.param.name); });

}
}
