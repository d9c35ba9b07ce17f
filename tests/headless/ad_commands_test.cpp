#include "hosts/headless/ad_commands.h"
#include "ads/settings.h"
#include "support/engine_fixture.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sidethink;
using namespace sidethink::headless;
using namespace sidethink::test;

namespace {

struct AdFailureCase {
    const char* script;
    ScriptStatus status;
    const char* message; // the start of the message
};

class AdCommandFailures : public ::testing::TestWithParam<AdFailureCase> { };

TEST_P(AdCommandFailures, NameTheLineWhatWasExpectedAndWhatWasFound)
{
    GamePlay game;
    const ScriptOutcome outcome = game.run(GetParam().script);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.message.substr(0, std::string(GetParam().message).size()), GetParam().message) << outcome.message;
}

// Level 1 opens with interstitial slot 1 once the adverts have loaded.
constexpr const char* kInLevel1 = "ad fill always\nwait 1\ntap Canvas/Play\nframes 1\n";

INSTANTIATE_TEST_SUITE_P(Table, AdCommandFailures,
    ::testing::Values(
        AdFailureCase { "ad close", ScriptStatus::ExpectationFailed, "test.play:1: expected an advert with a close button on the screen, found none" },
        AdFailureCase { "ad watch", ScriptStatus::ExpectationFailed, "test.play:1: expected a rewarded advert on the screen, found none" },
        AdFailureCase { "ad fill always\nwait 1\nad close", ScriptStatus::ExpectationFailed, "test.play:3: expected an advert with a close button on the screen, found banner" },
        AdFailureCase { "expect ad banner", ScriptStatus::ExpectationFailed, "test.play:1: expected ad banner on the screen, found none" },
        AdFailureCase { "ad fill always\nwait 1\ntap Canvas/Play\nframes 1\nexpect ad interstitial 2", ScriptStatus::ExpectationFailed,
            "test.play:5: expected ad interstitial 2 on the screen, found interstitial 1" },
        AdFailureCase { "ad fill always\nwait 1\ntap Canvas/Play\nframes 1\nad watch", ScriptStatus::ExpectationFailed,
            "test.play:5: expected a rewarded advert on the screen, found interstitial 1" },
        AdFailureCase { "ad fill sometimes", ScriptStatus::BadScript, "test.play:1: expected always, never or a fill rate from 0 to 1, found \"sometimes\"" },
        AdFailureCase { "ad fill 1.5", ScriptStatus::BadScript, "test.play:1: expected always, never or a fill rate from 0 to 1, found \"1.5\"" },
        AdFailureCase { "expect ad popup", ScriptStatus::BadScript, "test.play:1: expected none, banner, interstitial N or rewarded, found \"popup\"" },
        AdFailureCase { "expect ad interstitial 7", ScriptStatus::BadScript, "test.play:1: expected an interstitial slot from 1 to 6, found \"7\"" },
        AdFailureCase { "expect ad interstitial", ScriptStatus::BadScript, "test.play:1: expected 1 word(s) after the command, found 0" },
        AdFailureCase { "ad close now", ScriptStatus::BadScript, "test.play:1: expected 0 word(s) after the command, found 1" }));

TEST(AdCommands, CloseARewardedAdvertBeforeItPaysAndTheRewardIsLost)
{
    GamePlay game;
    game.play(std::string(kInLevel1) + "ad close\nexpect pref points 75\ntap \"Paper Bck\"\ntap Canvas/RewardOfferBox/Panel/Watch\n"
        "expect ad rewarded\nwait 1\nad close\nexpect ad banner\nwait 10\nexpect pref points 75\n");
}

TEST(AdCommands, AFillSetBeforeTheFirstCommandMeetsTheStartScreensLoads)
{
    GamePlay game;
    game.play("ad fill never\nwait 1\nexpect ad none\nexpect log \"HandleFailedToReceiveAd event received with message: No fill\"\n");
    GamePlay filled;
    filled.play("ad fill always\nwait 1\nexpect ad banner\n");
    // Without a fill line a script starts with none.
    GamePlay unfilled;
    unfilled.play("wait 1\nexpect ad none\n");
}

TEST(AdCommands, NeedASimulatedNetwork)
{
    enginetest::TestGame game({ "Menu", { enginetest::scene("Menu", {}) } }, nullptr);
    std::ostringstream out;
    ScriptRunner runner(game.engine(), "test.play", out, {});
    const ScriptOutcome outcome = runner.run("expect ad none");
    EXPECT_EQ(outcome.status, ScriptStatus::BadScript);
    EXPECT_EQ(outcome.message.substr(0, 46), "test.play:1: this run has no simulated ad netw");
}

// A run that leaves fills to chance plays out the same way for the same seed.
std::string logOfARun(std::uint64_t seed)
{
    GamePlay game(seed);
    std::string printed;
    // Level 1 shows slot 1 if it filled; the banner logs whether it did.
    const ScriptOutcome outcome = game.run("ad fill 0.5\nwait 1\ntap Canvas/Play\nframes 1\nwait 1\nprint tree\nprint log\n",
        &printed);
    EXPECT_EQ(outcome.status, ScriptStatus::Passed) << outcome.message;
    return printed;
}

TEST(AdCommands, RunsAreTheSameUnderTheSameSeed)
{
    EXPECT_EQ(logOfARun(11), logOfARun(11));
    EXPECT_EQ(logOfARun(12), logOfARun(12));
}

TEST(DescribeAdsOnScreen, NamesWhatIsOnTop)
{
    const Settings settings;
    EXPECT_EQ(describeAdsOnScreen({}, settings.adUnits.interstitials), "none");
    EXPECT_EQ(describeAdsOnScreen({ settings.adUnits.banner, std::nullopt }, settings.adUnits.interstitials), "banner");
    EXPECT_EQ(describeAdsOnScreen({ settings.adUnits.banner, FullScreenAdOnScreen { AdFormat::Interstitial, settings.adUnits.interstitials[4] } }, settings.adUnits.interstitials),
        "interstitial 5");
    EXPECT_EQ(describeAdsOnScreen({ std::nullopt, FullScreenAdOnScreen { AdFormat::Rewarded, settings.adUnits.rewarded } }, settings.adUnits.interstitials), "rewarded");
    EXPECT_EQ(describeAdsOnScreen({ std::nullopt, FullScreenAdOnScreen { AdFormat::Interstitial, "sim-app-pub-1/2" } }, settings.adUnits.interstitials),
        "interstitial of ad unit sim-app-pub-1/2");
}

TEST(ParseFillRate, TakesAlwaysNeverOrARate)
{
    EXPECT_EQ(parseFillRate("always"), 1.0);
    EXPECT_EQ(parseFillRate("never"), 0.0);
    EXPECT_EQ(parseFillRate("0.25"), 0.25);
    EXPECT_EQ(parseFillRate("-0.1"), std::nullopt);
    EXPECT_EQ(parseFillRate("half"), std::nullopt);
}

}
