#include "ads/ad_manager.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

AdManager* AdManager::find(World& world)
{
    GameObject* found = world.findByName(kObjectName);
    return found ? found->component<AdManager>() : nullptr;
}

void AdManager::describe(ClassBuilder<AdManager>& d)
{
    d.operation("loadInter1", &AdManager::loadInter1)
        .operation("loadInter2", &AdManager::loadInter2)
        .operation("loadInter3", &AdManager::loadInter3)
        .operation("loadInter4", &AdManager::loadInter4)
        .operation("loadInter5", &AdManager::loadInter5)
        .operation("loadInter6", &AdManager::loadInter6)
        .operation("showReward", &AdManager::showReward)
        .operation("RequestRewardAd", &AdManager::RequestRewardAd);
}

template<typename... Args>
std::function<void(const Args&...)> AdManager::listener(void (AdManager::*handler)(const Args&...))
{
    return [self = ComponentRef<AdManager>(*this), handler](const Args&... args) {
        if (AdManager* manager = self.get())
            (manager->*handler)(args...);
    };
}

// The start screen can be entered again during a run, which brings a second
// "AdManager" with it. The first controller goes on; the newcomer leaves before it
// has created a single advert or subscription.
void AdManager::onCreated()
{
    for (GameObject* root : engine().world().roots()) {
        if (root == &gameObject() || !root->keptAcrossSceneLoads() || !root->component<AdManager>())
            continue;
        gameObject().setActive(false);
        gameObject().requestRemoval();
        return;
    }
}

void AdManager::onSceneStart()
{
    gameObject().keepAcrossSceneLoads();
    // Nothing waits for the SDK to be ready: adverts may be requested at once.
    engine().adNetwork().initialise([] { });
    RequestBanner();
    RequestInterstitial();
    RequestInterstitial2();
    RequestInterstitial3();
    RequestInterstitial4();
    RequestInterstitial5();
    RequestInterstitial6();
    engine().scenes().onSceneLoaded(gameObject().ref(), [self = ComponentRef<AdManager>(*this)](const std::string& scene) {
        if (AdManager* manager = self.get())
            manager->OnSceneLoaded(scene);
    });
    RequestRewardAd();
}

void AdManager::RequestBanner()
{
    m_bannerView = engine().adNetwork().createBanner(m_units.banner, BannerSize::Standard, BannerPosition::Bottom);
    m_bannerView.onLoaded(listener(&AdManager::HandleOnAdLoaded));
    m_bannerView.onFailedToLoad(listener(&AdManager::HandleOnAdFailedToLoad));
    m_bannerView.onOpening(listener(&AdManager::HandleOnAdOpened));
    m_bannerView.onClosed(listener(&AdManager::HandleOnAdClosed));
    m_bannerView.onLeavingApplication(listener(&AdManager::HandleOnAdLeavingApplication));
    m_bannerView.load(AdRequest {});
}

// Each slot is loaded once, at start-up, and keeps its advert for the whole run,
// shown or not; no slot is ever reloaded.
InterstitialAd AdManager::requestInterstitial(int slot)
{
    InterstitialAd advert = engine().adNetwork().createInterstitial(m_units.interstitials[static_cast<std::size_t>(slot - 1)]);
    advert.load(AdRequest {});
    return advert;
}

// The advert dropped from the field keeps its subscription: if it is on the screen,
// its reward still arrives and still pays.
void AdManager::RequestRewardAd()
{
    m_rewardedAd = engine().adNetwork().createRewarded(m_units.rewarded);
    m_rewardedAd.load(AdRequest {});
    m_rewardedAd.onEarnedReward(listener(&AdManager::HandleUserEarnedReward));
}

// No test that the advert has loaded: an advert that is not ready shows nothing.
void AdManager::showReward()
{
    m_rewardedAd.show();
    RequestRewardAd();
}

// The points are stored and the next advert asked for before the label is looked up,
// so the reward counts even in a scene without a points display.
void AdManager::HandleUserEarnedReward(const AdSender&, const AdReward&)
{
    const std::int32_t paid = progress::addPoints(engine(), progress::kAdvertRewardPoints);
    RequestRewardAd();
    progress::showPoints(engine(), progress::PointsShown::Counted);
    progress::showPointsEarned(engine(), paid);
}

// A banner that loads while a screen without adverts is up shows there until the
// next scene load hides it.
void AdManager::HandleOnAdLoaded(const AdSender&)
{
    engine().log().write("HandleAdLoaded event received");
    m_bannerView.show();
}

void AdManager::HandleOnAdFailedToLoad(const AdSender&, const AdFailure& failure)
{
    engine().log().write("HandleFailedToReceiveAd event received with message: " + failure.message);
}

void AdManager::HandleOnAdOpened(const AdSender&)
{
    engine().log().write("HandleAdOpened event received");
}

void AdManager::HandleOnAdClosed(const AdSender&)
{
    engine().log().write("HandleAdClosed event received");
}

void AdManager::HandleOnAdLeavingApplication(const AdSender&)
{
    engine().log().write("HandleAdLeavingApplication event received");
}

// "Level " with its space: the thirty level scenes, but not "Next Level" or "Levels".
void AdManager::OnSceneLoaded(const std::string& scene)
{
    if (scene.find("Level ") != std::string::npos)
        m_bannerView.show();
    else
        m_bannerView.hide();
}

}
