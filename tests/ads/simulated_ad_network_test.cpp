#include "platform/ads/ad_unit_id.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace sidethink;
using namespace sidethink::enginetest;

namespace {

constexpr const char* kUnit = "sim-app-pub-4082619375120468/3601928476";

// A button under the adverts, to tell whether a tap reached the game.
class Pressable final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Pressable";

    static void describe(ClassBuilder<Pressable>& d) { d.operation("press", &Pressable::press); }
    void press() { ++presses; }
    int presses = 0;
};

// Menu
//   Canvas
//     Under  (a button over the middle of the screen)
//   Game     (Pressable)
GameContent menu()
{
    return { "Menu",
        { scene("Menu",
            JsonList({ object("Canvas", JsonList({ { { "type", "Canvas" } } }),
                              JsonList({ uiObject("Under", {}, { 1080, 1920 },
                                  JsonList({ { { "type", "Button" }, { "target", "Game" }, { "behaviour", "Pressable" }, { "operation", "press" } } })) })),
                object("Game", JsonList({ { { "type", "Pressable" } } })) })) } };
}

// Every event an advert raised, as "<event>" or "<event>: <detail>", and whether
// each came on the frame loop's thread.
struct Heard {
    std::vector<std::string> events;
    bool allOnFrameLoop = true;
    std::thread::id frameLoop = std::this_thread::get_id();

    AdListener note(std::string event)
    {
        return [this, event](const AdSender&) { add(event); };
    }
    void add(std::string event)
    {
        allOnFrameLoop = allOnFrameLoop && std::this_thread::get_id() == frameLoop;
        events.push_back(std::move(event));
    }
    template<typename Handle>
    void listenTo(Handle& advert)
    {
        advert.onLoaded(note("loaded"));
        advert.onFailedToLoad([this](const AdSender&, const AdFailure& failure) { add("failed: " + failure.message); });
        advert.onOpening(note("opening"));
        advert.onClosed(note("closed"));
        advert.onLeavingApplication(note("leaving"));
    }
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    explicit SimulatedAdNetworkTest(SimulatedAdConfig config = { 1, 0.5, 3 })
        : game(menu(), [](ComponentRegistry& registry) { registry.add<Pressable>(); })
    {
        auto network = std::make_unique<SimulatedAdNetwork>(game.engine().adNetworkHost(), config, AdPace::GameTime, 1);
        ads = network.get();
        game.engine().replaceAdNetwork(std::move(network));
        game.frame();
    }

    void seconds(double duration) { game.frames(static_cast<int>(std::ceil(duration / TestGame::kStep))); }
    void tapClose()
    {
        GameObject* close = ads->closeButton();
        ASSERT_TRUE(close);
        game.tap(frameOf(*close).rect.centre());
    }
    // A rewarded advert, loaded and on the screen, that counts its rewards; every
    // event it raises is heard.
    RewardedAd showRewarded(int& rewards)
    {
        RewardedAd advert = ads->createRewarded(kUnit);
        heard.listenTo(advert);
        advert.onEarnedReward([&rewards](const AdSender&, const AdReward&) { ++rewards; });
        advert.load({});
        seconds(1);
        advert.show();
        return advert;
    }
    int pressesOfTheGame() { return game.object("Game").component<Pressable>()->presses; }
    bool logged(const std::string& part)
    {
        for (std::size_t i = 0; i < game.log().lineCount(); ++i)
            if (const std::string* line = game.log().line(i); line && line->find(part) != std::string::npos)
                return true;
        return false;
    }

    TestGame game;
    SimulatedAdNetwork* ads = nullptr;
    Heard heard;
};

TEST_F(SimulatedAdNetworkTest, AnswersALoadAfterItsLatencyOnTheFrameLoop)
{
    InterstitialAd advert = ads->createInterstitial(kUnit);
    heard.listenTo(advert);
    advert.load({});
    seconds(0.4);
    EXPECT_TRUE(heard.events.empty());
    seconds(0.2);
    EXPECT_EQ(heard.events, std::vector<std::string> { "loaded" });
    EXPECT_TRUE(heard.allOnFrameLoop);
}

TEST_F(SimulatedAdNetworkTest, FailsALoadWhenThereIsNoFillOrTheUnitIsMalformed)
{
    ads->setFillRate(0);
    InterstitialAd unfilled = ads->createInterstitial(kUnit);
    InterstitialAd malformed = ads->createInterstitial("unit-7");
    heard.listenTo(unfilled);
    heard.listenTo(malformed);
    unfilled.load({});
    malformed.load({});
    seconds(1);
    EXPECT_EQ(heard.events, (std::vector<std::string> { "failed: No fill", "failed: Invalid ad unit id \"unit-7\"" }));
}

TEST_F(SimulatedAdNetworkTest, ShowsAnInterstitialOnceAndOnlyOnceItHasLoaded)
{
    InterstitialAd advert = ads->createInterstitial(kUnit);
    heard.listenTo(advert);
    advert.show();
    EXPECT_FALSE(ads->onScreen().fullScreen);
    EXPECT_TRUE(logged("was not shown: it has not loaded"));

    advert.load({});
    seconds(1);
    advert.show();
    ASSERT_TRUE(ads->onScreen().fullScreen);
    EXPECT_EQ(ads->onScreen().fullScreen->adUnitId, kUnit);
    game.frames(2);
    tapClose();
    game.frames(2);
    EXPECT_FALSE(ads->onScreen().fullScreen);

    advert.show();
    EXPECT_FALSE(ads->onScreen().fullScreen);
    EXPECT_TRUE(logged("was not shown: it was shown already and shows only once"));
    EXPECT_EQ(heard.events, (std::vector<std::string> { "loaded", "opening", "closed" }));
}

TEST_F(SimulatedAdNetworkTest, AFullScreenAdvertTakesEveryTapUntilItCloses)
{
    game.tap({ 540, 960 });
    EXPECT_EQ(pressesOfTheGame(), 1);
    InterstitialAd advert = ads->createInterstitial(kUnit);
    advert.load({});
    seconds(1);
    advert.show();
    game.tap({ 540, 960 });
    game.tap({ 100, 100 });
    EXPECT_EQ(pressesOfTheGame(), 1);
    tapClose();
    game.tap({ 540, 960 });
    EXPECT_EQ(pressesOfTheGame(), 2);
}

TEST_F(SimulatedAdNetworkTest, ATapOnTheInterstitialLeavesForTheAdvertiser)
{
    InterstitialAd advert = ads->createInterstitial(kUnit);
    heard.listenTo(advert);
    advert.load({});
    seconds(1);
    advert.show();
    game.tap({ 540, 960 });
    game.frames(2);
    EXPECT_EQ(heard.events, (std::vector<std::string> { "loaded", "opening", "leaving" }));
}

TEST_F(SimulatedAdNetworkTest, ARewardedAdvertPaysAfterItsViewingTime)
{
    int rewards = 0;
    RewardedAd advert = showRewarded(rewards);
    ASSERT_TRUE(ads->onScreen().fullScreen);
    EXPECT_EQ(ads->onScreen().fullScreen->format, AdFormat::Rewarded);
    seconds(2.9);
    EXPECT_EQ(rewards, 0);
    seconds(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads->onScreen().fullScreen->paid);
    tapClose();
    seconds(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->onScreen().fullScreen);
}

TEST_F(SimulatedAdNetworkTest, ARewardedAdvertClosedBeforeItPaysNeverPays)
{
    int rewards = 0;
    RewardedAd advert = showRewarded(rewards);
    ASSERT_TRUE(ads->onScreen().fullScreen);
    EXPECT_TRUE(ads->onScreen().fullScreen->closable);
    seconds(2.9);
    tapClose();
    EXPECT_FALSE(ads->onScreen().fullScreen);
    // Well past the moment it would have paid.
    seconds(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(heard.events, (std::vector<std::string> { "loaded", "opening", "closed" }));
    EXPECT_TRUE(logged("was closed before it paid; no reward"));
    // The game goes on under it.
    game.tap({ 540, 960 });
    EXPECT_EQ(pressesOfTheGame(), 1);
}

TEST_F(SimulatedAdNetworkTest, OneFullScreenAdvertAtATime)
{
    InterstitialAd first = ads->createInterstitial(kUnit);
    InterstitialAd second = ads->createInterstitial("sim-app-pub-4082619375120468/3601928477");
    first.load({});
    second.load({});
    seconds(1);
    first.show();
    second.show();
    EXPECT_EQ(ads->onScreen().fullScreen->adUnitId, kUnit);
    EXPECT_TRUE(logged("was not shown: another advert is on the screen"));
    tapClose();
    second.show();
    EXPECT_EQ(ads->onScreen().fullScreen->adUnitId, "sim-app-pub-4082619375120468/3601928477");
}

TEST_F(SimulatedAdNetworkTest, ABannerShowsOnlyOnceLoadedAndUntilHidden)
{
    BannerAd banner = ads->createBanner(kUnit, BannerSize::Standard, BannerPosition::Bottom);
    banner.show();
    EXPECT_FALSE(ads->onScreen().bannerAdUnitId);
    banner.load({});
    seconds(1);
    EXPECT_EQ(ads->onScreen().bannerAdUnitId, kUnit);
    banner.hide();
    EXPECT_FALSE(ads->onScreen().bannerAdUnitId);
    banner.show();
    EXPECT_EQ(ads->onScreen().bannerAdUnitId, kUnit);
}

TEST_F(SimulatedAdNetworkTest, ATapOnTheBannerOpensLeavesAndComesBack)
{
    BannerAd banner = ads->createBanner(kUnit, BannerSize::Standard, BannerPosition::Bottom);
    heard.listenTo(banner);
    banner.load({});
    seconds(1);
    game.tap({ 540, TestAdScreen::kBannerHeight / 2 });
    game.frames(2);
    EXPECT_EQ(heard.events, (std::vector<std::string> { "loaded", "opening", "leaving", "closed" }));
    EXPECT_EQ(pressesOfTheGame(), 0);
}

TEST_F(SimulatedAdNetworkTest, AnAdvertTheGameLetGoOfStillRaisesWhatIsUnderWay)
{
    RewardedAd kept = ads->createRewarded(kUnit);
    int rewards = 0;
    kept.onEarnedReward([&](const AdSender&, const AdReward&) { ++rewards; });
    kept.load({});
    seconds(1);
    kept.show();
    kept = RewardedAd(); // the game holds another advert in its field now
    seconds(4);
    EXPECT_EQ(rewards, 1);
}

TEST_F(SimulatedAdNetworkTest, HandlesKnowWhenTheirNetworkHasGone)
{
    InterstitialAd advert = ads->createInterstitial(kUnit);
    heard.listenTo(advert);
    advert.load({});
    EXPECT_TRUE(advert.exists());
    game.engine().replaceAdNetwork(std::make_unique<NoAdNetwork>());
    EXPECT_FALSE(advert.exists());
    advert.load({});
    advert.show();
    seconds(1);
    EXPECT_TRUE(heard.events.empty());
}

// What the desktop game meets on quitting during a rewarded advert: its network's
// thread asleep until the reward, which here never comes due, with loads just asked
// for. A network that waited for the reward would never be replaced (the suite's
// per-test time limit fails the hang), and one that paid what was pending on its way
// out would reward an advert nobody finished watching.
TEST(SimulatedAdNetworkShutdown, WaitsForNoPendingReward)
{
    constexpr double kNeverDue = 1e8; // some three years of watching
    TestGame game(menu(), [](ComponentRegistry& registry) { registry.add<Pressable>(); });
    auto network = std::make_unique<SimulatedAdNetwork>(game.engine().adNetworkHost(), SimulatedAdConfig { 1, 0, kNeverDue }, AdPace::RealTime, 1);
    SimulatedAdNetwork& ads = *network;
    game.engine().replaceAdNetwork(std::move(network));
    RewardedAd shown = ads.createRewarded(kUnit);
    bool paid = false;
    shown.onEarnedReward([&paid](const AdSender&, const AdReward&) { paid = true; });
    shown.load({});
    for (int frame = 0; frame < 400 && !ads.onScreen().fullScreen; ++frame) {
        shown.show();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game.frame();
    }
    ASSERT_TRUE(ads.onScreen().fullScreen);
    std::vector<InterstitialAd> loading;
    for (int slot = 0; slot < 6; ++slot) {
        loading.push_back(ads.createInterstitial(kUnit));
        loading.back().load({});
    }
    game.engine().replaceAdNetwork(std::make_unique<NoAdNetwork>());
    game.frame();
    EXPECT_FALSE(paid);
}

TEST(AdHandle, AnEmptyHandleDoesNothing)
{
    RewardedAd none;
    EXPECT_FALSE(none.exists());
    EXPECT_EQ(none.adUnitId(), "");
    none.load({});
    none.show();
    none.onEarnedReward([](const AdSender&, const AdReward&) { FAIL(); });
}

// Fills drawn at a rate between never and always come from the seed alone.
std::vector<std::string> fillsFor(std::uint64_t seed)
{
    TestGame game(menu(), [](ComponentRegistry& registry) { registry.add<Pressable>(); });
    game.engine().replaceAdNetwork(std::make_unique<SimulatedAdNetwork>(game.engine().adNetworkHost(), SimulatedAdConfig { 0.5, 0.5, 3 }, AdPace::GameTime, seed));
    Heard heard;
    std::vector<InterstitialAd> adverts;
    for (int i = 0; i < 24; ++i) {
        adverts.push_back(game.engine().adNetwork().createInterstitial(kUnit));
        heard.listenTo(adverts.back());
        adverts.back().load({});
    }
    game.frames(60);
    return heard.events;
}

TEST(SimulatedAdNetworkFills, AreTheSameForTheSameSeed)
{
    const auto fills = fillsFor(3);
    EXPECT_EQ(fills.size(), 24u);
    EXPECT_EQ(fills, fillsFor(3));
    EXPECT_NE(std::count(fills.begin(), fills.end(), "loaded"), 0);
    EXPECT_NE(std::count(fills.begin(), fills.end(), "failed: No fill"), 0);
}

}

// The unit ids are for whoever reads the debug log: the banner and the full-screen
// adverts show the player none, and the log names each one that came on the screen.
TEST_F(SimulatedAdNetworkTest, UnitIdsGoToTheLogAndNeverToTheScreen)
{
    const auto unitOnScreen = [this] {
        bool shown = false;
        game.engine().world().forEachActive([&](const GameObject& object) {
            if (const Text* label = object.component<Text>())
                shown = shown || label->text.find(kAdUnitPrefix) != std::string::npos;
        });
        return shown;
    };
    BannerAd banner = ads->createBanner(kUnit, BannerSize::Standard, BannerPosition::Bottom);
    banner.load({});
    banner.show();
    seconds(1);
    ASSERT_EQ(ads->onScreen().bannerAdUnitId, kUnit);
    EXPECT_FALSE(unitOnScreen());
    EXPECT_TRUE(logged(std::string("the banner ") + kUnit + " has loaded"));

    int rewards = 0;
    RewardedAd advert = showRewarded(rewards);
    game.frame();
    ASSERT_TRUE(ads->closeButton());
    EXPECT_FALSE(unitOnScreen());
    EXPECT_TRUE(logged(std::string("the rewarded advert ") + kUnit + " is on the screen"));
}
