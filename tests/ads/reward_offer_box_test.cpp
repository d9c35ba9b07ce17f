#include "ads/reward_offer_box.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::test;

namespace {

// Level 2 has no interstitial of its own, so nothing covers the offer.
const std::string kInLevel2 = openLevel(2, 30, Adverts::LoadedFirst);

// An open box takes every tap, so a second box comes only from a second call.
TEST(RewardOfferBox, OpensOnceForEveryCallAndEachBoxClosesOnItsOwn)
{
    GamePlay game;
    game.play(kInLevel2 + "tap \"Paper Bck\"\ntap \"Paper Bck\"\n");
    EXPECT_EQ(game.countNamed("RewardOfferBox"), 1);
    game.engine().world().findByName("Top Bar")->component<rewardadboxHandler>()->create();
    EXPECT_EQ(game.countNamed("RewardOfferBox"), 2);
    game.play("tap \"Canvas/RewardOfferBox/Panel/No Thanks\"\n");
    EXPECT_EQ(game.countNamed("RewardOfferBox"), 1);
    game.play("tap \"Canvas/RewardOfferBox/Panel/No Thanks\"\nexpect pref points 30\nexpect ad banner\n");
    EXPECT_EQ(game.countNamed("RewardOfferBox"), 0);
}

TEST(RewardOfferBox, AcceptingClosesTheBoxAndThePointsComeWithTheReward)
{
    GamePlay game;
    game.play(kInLevel2 + "tap \"Paper Bck\"\ntap Canvas/RewardOfferBox/Panel/Watch\nexpect ad rewarded\nexpect pref points 30\n");
    EXPECT_EQ(game.countNamed("RewardOfferBox"), 0);
    game.play("ad watch\nexpect pref points 40\nexpect text PointTxt \"40\"\nframes 2\nexpect ad banner\n");
}

TEST(RewardOfferBox, AcceptingWithNoAdvertReadyClosesTheBoxAndPaysNothing)
{
    GamePlay game;
    game.play(kInLevel2 + "ad fill never\n");
    // Spend the loaded advert first; the one asked for next finds no fill.
    game.play("tap \"Paper Bck\"\ntap Canvas/RewardOfferBox/Panel/Watch\nad watch\nexpect pref points 40\nwait 1\n");
    game.play("tap \"Paper Bck\"\ntap Canvas/RewardOfferBox/Panel/Watch\nexpect ad banner\nwait 10\nexpect pref points 40\n");
    EXPECT_EQ(game.countNamed("RewardOfferBox"), 0);
}

// The box is removed at the end of the frame that asked for the advert.
TEST(RewardOfferBox, IsGoneAtTheEndOfTheFrameThatAcceptedIt)
{
    GamePlay game;
    game.play(kInLevel2 + "tap \"Paper Bck\"\n");
    GameObject* box = game.engine().world().findByName("RewardOfferBox");
    ASSERT_TRUE(box);
    const ObjectRef kept = box->ref();
    box->component<rewardadboxHandler>()->showAd();
    EXPECT_TRUE(kept.get());
    EXPECT_TRUE(game.ads().onScreen().fullScreen);
    game.engine().runFrame(1.0 / 60);
    EXPECT_FALSE(kept.get());
}

}
