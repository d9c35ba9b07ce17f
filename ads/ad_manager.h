#pragma once

#include "ads/settings.h"
#include "platform/ads/ad_network.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"

#include <string>

namespace sidethink {

// The game's advertising controller, on the scene object "AdManager" of the start
// screen. Once started it stays for the whole run: it loads the banner, the six
// interstitial slots and the rewarded advert, shows the banner in the level scenes
// only, shows whatever slot other screens ask for, and pays the advert's reward
// (progress/prices.h) for every earned one. It keeps no state but the handles of its adverts.
class AdManager final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "AdManager";
    // The object the start screen keeps across scene loads, which others find by
    // this name (and declare with looksUpKept).
    static constexpr std::string_view kObjectName = "AdManager";
    static void describe(ClassBuilder<AdManager>& d);

    // The game's ad units, which outlive every controller.
    explicit AdManager(const AdUnitIds& units)
        : m_units(units)
    {
    }

    // The controller other screens reach through the scene object "AdManager".
    static AdManager* find(World& world);

    void onCreated() override;
    void onSceneStart() override;

    // Despite the names these load nothing: each shows the advert its slot holds.
    void loadInter1() { m_interstitial.show(); }
    void loadInter2() { m_interstitial2.show(); }
    void loadInter3() { m_interstitial3.show(); }
    void loadInter4() { m_interstitial4.show(); }
    void loadInter5() { m_interstitial5.show(); }
    void loadInter6() { m_interstitial6.show(); }

    void showReward();
    void RequestRewardAd();

    void HandleUserEarnedReward(const AdSender& sender, const AdReward& reward);
    void HandleOnAdLoaded(const AdSender& sender);
    void HandleOnAdFailedToLoad(const AdSender& sender, const AdFailure& failure);
    void HandleOnAdOpened(const AdSender& sender);
    void HandleOnAdClosed(const AdSender& sender);
    void HandleOnAdLeavingApplication(const AdSender& sender);

private:
    void RequestBanner();
    void RequestInterstitial() { m_interstitial = requestInterstitial(1); }
    void RequestInterstitial2() { m_interstitial2 = requestInterstitial(2); }
    void RequestInterstitial3() { m_interstitial3 = requestInterstitial(3); }
    void RequestInterstitial4() { m_interstitial4 = requestInterstitial(4); }
    void RequestInterstitial5() { m_interstitial5 = requestInterstitial(5); }
    void RequestInterstitial6() { m_interstitial6 = requestInterstitial(6); }
    void OnSceneLoaded(const std::string& scene);

    InterstitialAd requestInterstitial(int slot);
    // A listener that reaches this controller only while it is still there.
    template<typename... Args>
    std::function<void(const Args&...)> listener(void (AdManager::*handler)(const Args&...));

    const AdUnitIds& m_units;
    BannerAd m_bannerView;
    InterstitialAd m_interstitial;
    InterstitialAd m_interstitial2;
    InterstitialAd m_interstitial3;
    InterstitialAd m_interstitial4;
    InterstitialAd m_interstitial5;
    InterstitialAd m_interstitial6;
    RewardedAd m_rewardedAd;
};

}
