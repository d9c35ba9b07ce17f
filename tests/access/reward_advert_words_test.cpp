#include "support/game_play.h"

#include "platform/access/access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace sidethink;
using namespace sidethink::test;

namespace {

const std::string kOpenTheOffer = openLevel(2, 0, Adverts::LoadedFirst) + "tap \"Paper Bck\"\nframes 1\n";

// Over the offer of points only its two buttons can be worked: its clapperboard
// only decorates it and is nothing to work.
TEST(RewardAdvertWords, TheOfferOffersItsTwoButtonsAndNoPicture)
{
    GamePlay game;
    game.play(kOpenTheOffer);
    ASSERT_TRUE(game.isActive("RewardOfferBox"));
    const AccessView& view = game.engine().access().view();
    std::vector<std::string> workable;
    for (const AccessControl& control : view.controls)
        if (!control.covered)
            workable.push_back(std::string(roleName(control.role)) + " " + control.label);
    EXPECT_EQ(workable, (std::vector<std::string> { "button No thanks", "button Watch" }));
}

// Watched to the end, a rewarded advert's countdown is said when it appears and its
// reward when it is earned; no step of the count is said again a second later.
TEST(RewardAdvertWords, TheCountdownIsSaidOnceAndTheRewardWhenEarned)
{
    GamePlay game;
    std::vector<std::string> said;
    std::ostringstream printed;
    headless::ScriptRunner runner(game.engine(), "reward advert", printed, {});
    runner.alsoOnEachFrame([&](const FrameOutput& output) {
        if (output.access)
            said.insert(said.end(), output.access->announcements.begin(), output.access->announcements.end());
    });
    const headless::ScriptOutcome outcome = runner.run(kOpenTheOffer
        + "tap Canvas/RewardOfferBox/Panel/Watch\n"
          "expect ad rewarded\n"
          "expect announced \"Reward in 5 s\"\n"
          "ad watch\n"
          "expect announced \"Reward earned\"\n"
          "expect pref points 10\n");
    ASSERT_EQ(outcome.status, headless::ScriptStatus::Passed) << outcome.message;
    const auto steps = std::count_if(said.begin(), said.end(), [](const std::string& line) { return line.starts_with("Reward in "); });
    EXPECT_EQ(steps, 1) << ::testing::PrintToString(said);
}

}
