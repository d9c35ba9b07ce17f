#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sidethink {

enum class AdFormat { Banner, Interstitial, Rewarded };

// Every request the game makes is plain: no keywords, test devices or extras.
struct AdRequest { };

enum class BannerSize { Standard };
enum class BannerPosition { Bottom };

// Which advert raised an event.
struct AdSender {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
};

struct AdFailure {
    std::string message;
};

// What the network says the player earned; the game pays its own amount.
struct AdReward {
    std::string type;
    double amount = 0;
};

using AdListener = std::function<void(const AdSender&)>;
using AdFailureListener = std::function<void(const AdSender&, const AdFailure&)>;
using AdRewardListener = std::function<void(const AdSender&, const AdReward&)>;

// The listeners subscribed to one advert. A network raises its events on a thread
// of its own; the platform hands them to the frame loop, so listeners only ever run
// there and may touch the scene and the preference store.
struct AdListeners {
    std::vector<AdListener> loaded;
    std::vector<AdFailureListener> failedToLoad;
    std::vector<AdListener> opening;
    std::vector<AdListener> closed;
    std::vector<AdListener> leavingApplication;
    std::vector<AdRewardListener> earnedReward;
};

// An advert object of the network, behind the handles below. Used from the frame
// loop only.
class Advert {
public:
    virtual ~Advert() = default;

    virtual AdFormat format() const = 0;
    virtual const std::string& adUnitId() const = 0;
    // False once the network that made it has shut down; then it does nothing.
    virtual bool connected() const = 0;

    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    // Banners only: takes the banner off the screen until the next show.
    virtual void hide() = 0;

    AdListeners& listeners() { return m_listeners; }

protected:
    Advert() = default;

private:
    AdListeners m_listeners;
};

// What the game holds of an advert. A handle keeps its advert object alive, so it
// never dangles; exists() tells whether there is an advert behind it that its
// network still serves. An empty handle, or one whose network has gone, does nothing.
class AdHandle {
public:
    AdHandle() = default;
    explicit AdHandle(std::shared_ptr<Advert> advert)
        : m_advert(std::move(advert))
    {
    }

    bool exists() const { return m_advert && m_advert->connected(); }
    const std::string& adUnitId() const;

    void load(const AdRequest& request)
    {
        if (exists())
            m_advert->load(request);
    }
    void show()
    {
        if (exists())
            m_advert->show();
    }

    void onLoaded(AdListener listener) { subscribe(&AdListeners::loaded, std::move(listener)); }
    void onFailedToLoad(AdFailureListener listener) { subscribe(&AdListeners::failedToLoad, std::move(listener)); }
    void onOpening(AdListener listener) { subscribe(&AdListeners::opening, std::move(listener)); }
    void onClosed(AdListener listener) { subscribe(&AdListeners::closed, std::move(listener)); }
    void onLeavingApplication(AdListener listener) { subscribe(&AdListeners::leavingApplication, std::move(listener)); }

protected:
    template<typename Listener>
    void subscribe(std::vector<Listener> AdListeners::*event, Listener listener)
    {
        if (m_advert)
            (m_advert->listeners().*event).push_back(std::move(listener));
    }

    std::shared_ptr<Advert> m_advert;
};

class BannerAd : public AdHandle {
public:
    using AdHandle::AdHandle;
    void hide()
    {
        if (exists())
            m_advert->hide();
    }
};

// Shows once: showing it again, or before it has loaded, shows nothing.
class InterstitialAd : public AdHandle {
public:
    using AdHandle::AdHandle;
};

// Shows once, and raises the earned reward when the player has watched long enough.
class RewardedAd : public AdHandle {
public:
    using AdHandle::AdHandle;
    void onEarnedReward(AdRewardListener listener) { subscribe(&AdListeners::earnedReward, std::move(listener)); }
};

// The advertising SDK as the game sees it.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the SDK; `done` is called on the frame loop once it is ready. Adverts
    // may be created and loaded before that.
    virtual void initialise(std::function<void()> done) = 0;

    virtual BannerAd createBanner(const std::string& adUnitId, BannerSize size, BannerPosition position) = 0;
    virtual InterstitialAd createInterstitial(const std::string& adUnitId) = 0;
    virtual RewardedAd createRewarded(const std::string& adUnitId) = 0;

    // Whether a full-screen advert covers the game now.
    virtual bool coversScreen() const { return false; }
};

// The network of an engine no host has given one: it never starts and makes only
// empty handles, so a game runs without adverts.
class NoAdNetwork final : public AdNetwork {
public:
    void initialise(std::function<void()>) override { }
    BannerAd createBanner(const std::string&, BannerSize, BannerPosition) override { return {}; }
    InterstitialAd createInterstitial(const std::string&) override { return {}; }
    RewardedAd createRewarded(const std::string&) override { return {}; }
};

}
