#include "ads/ad_manager.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"
#include "progress/progress.h"
#include "support/engine_fixture.h"
#include "support/game_behaviours.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace sidethink;
using namespace sidethink::enginetest;

namespace {

// The start screen with the controller, and two level scenes without interstitials
// whose top bars show the points.
GameContent raceGame()
{
    auto level = [](const std::string& name) {
        return scene(name,
            JsonList({ object("Canvas", JsonList({ { { "type", "Canvas" } } }),
                JsonList({ uiObject("Paper Bck", { 300, 800 }, { 250, 120 }, JsonList(),
                                  JsonList({ object("PointTxt", JsonList({ { { "type", "RectTransform" } }, { { "type", "Text" }, { "text", "0" } } })) })),
                    object("Top Bar", JsonList({ { { "type", "inGameCurrencyDisplayHandler" } } })) })) }));
    };
    return { "Menu",
        { scene("Menu", JsonList({ object("AdManager", JsonList({ { { "type", "AdManager" } } })) })), level("Level 2"), level("Level 30") } };
}

// Runs frames until `done` holds, changing scene on every frame, while the
// network's own thread raises its events in real time.
template<typename Done>
bool framesWhileScenesChange(TestGame& game, Done done)
{
    constexpr int kFrameLimit = 2'000'000; // only a broken network runs out
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        if (done())
            return true;
        game.engine().scenes().load(frame % 2 ? "Level 2" : "Level 30");
        game.frame();
        std::this_thread::yield();
    }
    return false;
}

// Rewards are raised on the network's thread while the frame loop changes scenes on
// every frame; run under ThreadSanitizer, any unguarded touch shows up there. Every
// reward must count exactly once.
TEST(RewardRace, EveryRewardRaisedWhileScenesChangeCountsOnce)
{
    TestGame game(raceGame(), test::addGameBehaviours,
        { .simulatedAds = SimulatedAdConfig { 1, 0, 0 }, .adPace = AdPace::RealTime });
    auto& ads = dynamic_cast<SimulatedAdNetwork&>(game.engine().adNetwork());
    game.frame();
    AdManager& controller = *game.object("AdManager").component<AdManager>();

    constexpr int kShows = 40;
    for (int show = 0; show < kShows; ++show) {
        // Asking before the next advert has loaded shows nothing and asks again.
        ASSERT_TRUE(framesWhileScenesChange(game, [&] {
            if (!ads.onScreen().fullScreen)
                controller.showReward();
            return ads.onScreen().fullScreen.has_value();
        }));
        ASSERT_TRUE(framesWhileScenesChange(game, [&] { return ads.onScreen().fullScreen->paid; }));
        EXPECT_EQ(game.engine().prefs().get(progress::kPoints), 10 * (show + 1));
        game.tap(frameOf(*ads.closeButton()).rect.centre());
    }
    // Anything still on its way has time to arrive, and must not pay again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    framesWhileScenesChange(game, [&] { return std::chrono::steady_clock::now() > until; });
    game.frame();
    EXPECT_EQ(game.engine().prefs().get(progress::kPoints), 10 * kShows);
    EXPECT_EQ(game.object("PointTxt").component<Text>()->text, std::to_string(10 * kShows));
}

}
