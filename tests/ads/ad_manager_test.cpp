#include "ads/ad_manager.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"
#include "progress/progress.h"
#include "support/engine_fixture.h"
#include "support/game_behaviours.h"

#include <gtest/gtest.h>

using namespace sidethink;
using namespace sidethink::enginetest;

namespace {

// Level scenes without an interstitial of their own ("Level 2", "Level 30") keep the
// reward tests free of one. A scene with what the controller and the top bar look for:
//   Canvas
//     Paper Bck
//       PointTxt  (Text)
//     Top Bar     (inGameCurrencyDisplayHandler)
// and, on the start screen, the "AdManager" object.
Json sceneNamed(const std::string& name)
{
    JsonList objects = JsonList({ object("Canvas", JsonList({ { { "type", "Canvas" } } }),
        JsonList({
            uiObject("Paper Bck", { 300, 800 }, { 250, 120 }, JsonList(),
                JsonList({ object("PointTxt", JsonList({ { { "type", "RectTransform" } }, { { "type", "Text" }, { "text", "0" } } })) })),
            object("Top Bar", JsonList({ { { "type", "inGameCurrencyDisplayHandler" } } })),
        })) });
    if (name == "Menu")
        objects.push_back(object("AdManager", JsonList({ { { "type", "AdManager" } } })));
    return scene(name, objects);
}

GameContent adGame()
{
    std::vector<Json> scenes;
    for (const char* name : { "Menu", "Level 2", "Level 7", "Level 30", "Next Level", "Levels", "Settings", "How", "Finish" })
        scenes.push_back(sceneNamed(name));
    return { "Menu", scenes };
}

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest()
        : game(adGame(), test::addGameBehaviours, { .simulatedAds = defaultSettings().testAds })
    {
        ads = dynamic_cast<SimulatedAdNetwork*>(&game.engine().adNetwork());
    }

    void seconds(double duration) { game.frames(static_cast<int>(std::ceil(duration / TestGame::kStep))); }
    void enter(const std::string& name)
    {
        game.engine().scenes().load(name);
        game.frame();
    }
    AdManager& controller() { return *game.object("AdManager").component<AdManager>(); }
    const Settings& settings() { return defaultSettings(); }
    bool bannerShown() { return ads->onScreen().bannerAdUnitId.has_value(); }
    std::string pointText() { return game.object("PointTxt").component<Text>()->text; }
    std::int32_t points() { return game.engine().prefs().get(progress::kPoints); }
    int timesLogged(const std::string& wanted)
    {
        int count = 0;
        for (std::size_t i = 0; i < game.log().lineCount(); ++i)
            if (const std::string* line = game.log().line(i); line && *line == wanted)
                ++count;
        return count;
    }
    bool loggedPart(const std::string& part)
    {
        for (std::size_t i = 0; i < game.log().lineCount(); ++i)
            if (const std::string* line = game.log().line(i); line && line->find(part) != std::string::npos)
                return true;
        return false;
    }
    // Plays the rewarded advert on the screen to its reward, and closes it.
    void watchAndClose()
    {
        seconds(settings().testAds.rewardAfterSeconds + 0.1);
        ASSERT_TRUE(ads->closeButton());
        game.tap(frameOf(*ads->closeButton()).rect.centre());
    }

    TestGame game;
    SimulatedAdNetwork* ads = nullptr;
};

struct BannerCase {
    const char* scene;
    bool shown;
};

class BannerByScene : public AdManagerTest, public ::testing::WithParamInterface<BannerCase> { };

TEST_P(BannerByScene, ShowsInSceneNamesWithLevelAndASpace)
{
    game.frame();
    seconds(1);
    enter(GetParam().scene);
    EXPECT_EQ(bannerShown(), GetParam().shown) << GetParam().scene;
}

INSTANTIATE_TEST_SUITE_P(Table, BannerByScene,
    ::testing::Values(BannerCase { "Level 2", true }, BannerCase { "Level 7", true }, BannerCase { "Level 30", true }, BannerCase { "Next Level", false },
        BannerCase { "Levels", false }, BannerCase { "Menu", false }, BannerCase { "Settings", false }, BannerCase { "How", false },
        BannerCase { "Finish", false }));

TEST_F(AdManagerTest, ABannerThatLoadsOnTheStartScreenStaysThereUntilTheNextScene)
{
    game.frame();
    EXPECT_FALSE(bannerShown());
    seconds(1);
    EXPECT_EQ(timesLogged("HandleAdLoaded event received"), 1);
    EXPECT_TRUE(bannerShown());
    seconds(3);
    EXPECT_TRUE(bannerShown());
    enter("Levels");
    EXPECT_FALSE(bannerShown());
    enter("Level 7");
    EXPECT_TRUE(bannerShown());
}

TEST_F(AdManagerTest, ABannerThatLoadsAfterTheFirstSceneChangeIsShownWhereverItArrives)
{
    game.frame();
    enter("Levels");
    EXPECT_FALSE(bannerShown());
    seconds(1);
    EXPECT_TRUE(bannerShown());
    enter("Next Level");
    EXPECT_FALSE(bannerShown());
}

TEST_F(AdManagerTest, ABannerWithoutFillOnlyLogsTheMessage)
{
    ads->setFillRate(0);
    game.frame();
    seconds(1);
    EXPECT_EQ(timesLogged("HandleFailedToReceiveAd event received with message: No fill"), 1);
    enter("Level 7");
    EXPECT_FALSE(bannerShown());
}

TEST_F(AdManagerTest, ATapOnTheBannerLogsItsEvents)
{
    game.frame();
    seconds(1);
    const Vec2 onBanner { 540, TestAdScreen::kBannerHeight / 2 };
    game.tap(onBanner);
    game.frames(2);
    EXPECT_EQ(timesLogged("HandleAdOpened event received"), 1);
    EXPECT_EQ(timesLogged("HandleAdLeavingApplication event received"), 1);
    EXPECT_EQ(timesLogged("HandleAdClosed event received"), 1);
}

TEST_F(AdManagerTest, EachSlotShowsItsOwnUnitOnceInARun)
{
    game.frame();
    seconds(1);
    using Show = void (AdManager::*)();
    const Show shows[] = { &AdManager::loadInter1, &AdManager::loadInter2, &AdManager::loadInter3, &AdManager::loadInter4, &AdManager::loadInter5, &AdManager::loadInter6 };
    for (std::size_t slot = 0; slot < 6; ++slot) {
        (controller().*shows[slot])();
        ASSERT_TRUE(ads->onScreen().fullScreen) << "slot " << slot + 1;
        EXPECT_EQ(ads->onScreen().fullScreen->adUnitId, settings().adUnits.interstitials[slot]);
        seconds(0.1);
        game.tap(frameOf(*ads->closeButton()).rect.centre());
        // Nothing is reloaded: the slot's one advert has been used.
        (controller().*shows[slot])();
        EXPECT_FALSE(ads->onScreen().fullScreen) << "slot " << slot + 1;
        seconds(1);
        (controller().*shows[slot])();
        EXPECT_FALSE(ads->onScreen().fullScreen) << "slot " << slot + 1;
    }
}

TEST_F(AdManagerTest, AnEarnedRewardAddsTenAndRefreshesThePoints)
{
    game.frame();
    enter("Level 2");
    EXPECT_EQ(pointText(), "0");
    seconds(1);
    controller().showReward();
    EXPECT_EQ(ads->onScreen().fullScreen->format, AdFormat::Rewarded);
    watchAndClose();
    EXPECT_EQ(points(), 10);
    EXPECT_EQ(pointText(), "10");
}

TEST_F(AdManagerTest, TwoShowsThatBothPayLeaveTwenty)
{
    game.engine().prefs().set(progress::kPoints, 0);
    game.frame();
    enter("Level 2");
    for (int show = 0; show < 2; ++show) {
        seconds(1);
        controller().showReward();
        ASSERT_TRUE(ads->onScreen().fullScreen);
        watchAndClose();
    }
    seconds(10);
    EXPECT_EQ(points(), 20);
    EXPECT_EQ(pointText(), "20");
}

TEST_F(AdManagerTest, ShowingTheRewardBeforeItLoadsShowsNothingButAsksForAnother)
{
    game.frame();
    controller().showReward();
    EXPECT_FALSE(ads->onScreen().fullScreen);
    EXPECT_TRUE(loggedPart("rewarded advert " + settings().adUnits.rewarded + " was not shown: it has not loaded"));
    seconds(1);
    controller().showReward();
    ASSERT_TRUE(ads->onScreen().fullScreen);
    EXPECT_EQ(ads->onScreen().fullScreen->format, AdFormat::Rewarded);
}

// The scene change lands a few frames before, on, or after the reward.
class RewardDuringSceneChange : public AdManagerTest, public ::testing::WithParamInterface<int> { };

TEST_P(RewardDuringSceneChange, CountsOnceAndReachesTheNewScenesPoints)
{
    game.frame();
    enter("Level 2");
    seconds(1);
    controller().showReward();
    const int framesToReward = static_cast<int>(std::ceil(settings().testAds.rewardAfterSeconds / TestGame::kStep));
    game.frames(framesToReward + GetParam());
    game.engine().scenes().load("Level 30");
    seconds(1);
    EXPECT_EQ(game.engine().scenes().activeScene(), "Level 30");
    EXPECT_EQ(points(), 10);
    EXPECT_EQ(pointText(), "10");
}

INSTANTIATE_TEST_SUITE_P(FramesAroundTheReward, RewardDuringSceneChange, ::testing::Range(-3, 4));

TEST_F(AdManagerTest, EnteringTheStartScreenAgainKeepsTheFirstController)
{
    game.frame();
    seconds(1);
    const ObjectRef first = game.object("AdManager").ref();
    enter("Level 2");
    enter("Menu");
    game.frame();
    int controllers = 0;
    for (GameObject* root : game.world().roots())
        if (root->component<AdManager>())
            ++controllers;
    EXPECT_EQ(controllers, 1);
    EXPECT_TRUE(game.object("AdManager").ref() == first);
    seconds(2);
    // The newcomer made no banner of its own, nor anything else.
    EXPECT_EQ(timesLogged("HandleAdLoaded event received"), 1);
    enter("Level 2");
    EXPECT_TRUE(bannerShown());
    controller().showReward();
    watchAndClose();
    seconds(6);
    EXPECT_EQ(points(), 10);
}

}
