#pragma once

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_network_thread.h"
#include "platform/ads/simulated_ad_config.h"
#include "platform/ads/test_ad_screen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sidethink {

class GameObject;
class Log;
class MainThreadQueue;
class SimulatedAdvert;
class World;

// What the simulated network uses of the game it runs in: the world it draws its
// adverts into and whose clock it follows, the frame loop's queue its events are
// handed to, and the log.
struct AdNetworkHost {
    World& world;
    MainThreadQueue& mainThread;
    Log& log;
};

// The full-screen advert on the screen of the simulated network.
struct FullScreenAdOnScreen {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    bool paid = false;     // rewarded adverts: the reward has been earned
    bool closable = false; // its close button is there (from the start, for every kind)
};

// What the simulated network has on the screen, for tests and the headless host.
struct AdsOnScreen {
    std::optional<std::string> bannerAdUnitId;
    std::optional<FullScreenAdOnScreen> fullScreen;
};

// No real ad network can be reached, so the game plays against this one, shaped
// like a real SDK: its answers come on a thread of its own after a latency and are
// handed to the frame loop's queue; fills are drawn from a seeded random source; a
// loaded interstitial or rewarded advert shows once; and it draws what its adverts
// look like (see TestAdScreen). Everything but its thread runs on the frame loop.
class SimulatedAdNetwork final : public AdNetwork {
public:
    SimulatedAdNetwork(AdNetworkHost host, SimulatedAdConfig config, AdPace pace, std::uint64_t seed);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void initialise(std::function<void()> done) override;
    BannerAd createBanner(const std::string& adUnitId, BannerSize size, BannerPosition position) override;
    InterstitialAd createInterstitial(const std::string& adUnitId) override;
    RewardedAd createRewarded(const std::string& adUnitId) override;
    bool coversScreen() const override { return fullScreen() != nullptr; }

    const SimulatedAdConfig& config() const { return m_config; }
    // Loads asked for from now on fill at this rate (1 always, 0 never).
    void setFillRate(double rate) { m_config.fillRate = rate; }

    AdsOnScreen onScreen() const;
    // For a host that paces the network by its own timer (AdPace::HostTimer): hands
    // the answers now due to the frame loop's queue.
    void runDueAnswers() { m_thread->runDue(); }
    // The close button of the full-screen advert on screen. A rewarded advert closed
    // before it has paid pays nothing.
    GameObject* closeButton() const { return m_screen.closeButton(); }

private:
    friend class SimulatedAdvert;

    void load(SimulatedAdvert& advert);
    void show(SimulatedAdvert& advert);
    void hide(SimulatedAdvert& advert);
    void forget();

    void finishLoad(SimulatedAdvert& advert, bool filled, const std::string& failure);
    void payReward(SimulatedAdvert& advert);
    void closeFullScreen();
    void bannerTapped();
    void interstitialTapped();
    void everyFrame();
    void refreshBanner();
    std::shared_ptr<SimulatedAdvert> bannerOnScreen() const;

    std::shared_ptr<SimulatedAdvert> make(AdFormat format, const std::string& adUnitId);
    // Raises an event of `advert` from the network's thread after `delay` seconds; it
    // reaches the advert on the frame loop, if the advert is still there.
    void raiseLater(SimulatedAdvert& advert, double delay, std::function<void(SimulatedAdvert&)> event);
    double now() const;
    void keepBusy(const std::shared_ptr<SimulatedAdvert>& advert);
    void release(const SimulatedAdvert& advert);
    std::shared_ptr<SimulatedAdvert> fullScreen() const { return m_fullScreen.lock(); }

    AdNetworkHost m_host;
    SimulatedAdConfig m_config;
    TestAdScreen m_screen;
    // Every advert made, to cut them off when the network shuts down.
    std::vector<std::weak_ptr<SimulatedAdvert>> m_adverts;
    // Adverts the network still has work for (loading, on screen) are kept alive here
    // even when the game has let go of them, so their events still arrive.
    std::vector<std::shared_ptr<SimulatedAdvert>> m_busy;
    std::weak_ptr<SimulatedAdvert> m_fullScreen;
    std::unique_ptr<AdNetworkThread> m_thread;
};

}
