#include "platform/ads/simulated_ad_network.h"

#include "platform/ads/ad_unit_id.h"
#include "platform/core/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <cmath>

namespace sidethink {

// An advert object of the simulated network. Only the frame loop touches it; the
// network's thread knows it by a weak reference that it hands back to the loop.
class SimulatedAdvert final : public Advert, public std::enable_shared_from_this<SimulatedAdvert> {
public:
    enum class State { New, Loading, Loaded, FailedToLoad, Showing, Spent };

    SimulatedAdvert(SimulatedAdNetwork& network, AdFormat format, std::string adUnitId)
        : m_network(&network)
        , m_format(format)
        , m_adUnitId(std::move(adUnitId))
    {
    }
    ~SimulatedAdvert() override
    {
        if (m_network)
            m_network->forget();
    }

    AdFormat format() const override { return m_format; }
    const std::string& adUnitId() const override { return m_adUnitId; }
    bool connected() const override { return m_network != nullptr; }

    void load(const AdRequest&) override
    {
        if (m_network)
            m_network->load(*this);
    }
    void show() override
    {
        if (m_network)
            m_network->show(*this);
    }
    void hide() override
    {
        if (m_network)
            m_network->hide(*this);
    }

    void disconnect() { m_network = nullptr; }
    // Only while connected.
    SimulatedAdNetwork& network() const { return *m_network; }
    AdSender sender() const { return { m_format, m_adUnitId }; }

    template<typename Listener, typename... Args>
    void raise(std::vector<Listener> AdListeners::*event, const Args&... args)
    {
        // Called from a copy because a listener may subscribe another, which would grow
        // the list (and move the listener being called) under the loop; the new one
        // hears the next event.
        const std::vector<Listener> subscribed = listeners().*event;
        for (const Listener& listener : subscribed)
            listener(sender(), args...);
    }

    State state = State::New;
    bool bannerWanted = true; // banners show once loaded unless hidden
    bool paid = false;
    double shownAt = 0;

private:
    SimulatedAdNetwork* m_network;
    AdFormat m_format;
    std::string m_adUnitId;
};

namespace {

constexpr std::string_view kLogPrefix = "Test ad network: ";

std::string describe(const SimulatedAdvert& advert)
{
    switch (advert.format()) {
    case AdFormat::Banner:
        return "banner " + advert.adUnitId();
    case AdFormat::Interstitial:
        return "interstitial advert " + advert.adUnitId();
    case AdFormat::Rewarded:
        return "rewarded advert " + advert.adUnitId();
    }
    return advert.adUnitId();
}

// A fill rate strictly between 0 and 1 draws a number; 0 and 1 draw none.
bool drawFill(double rate, Random& random)
{
    if (rate >= 1)
        return true;
    if (rate <= 0)
        return false;
    constexpr double kTwoTo64 = 18446744073709551616.0;
    return static_cast<double>(random.next()) / kTwoTo64 < rate;
}

}

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkHost host, SimulatedAdConfig config, AdPace pace, std::uint64_t seed)
    : m_host(host)
    , m_config(config)
    , m_screen(host.world,
          { [this] { everyFrame(); }, [this] { bannerTapped(); }, [this] { interstitialTapped(); }, [this] { closeFullScreen(); } })
    , m_thread(std::make_unique<AdNetworkThread>(pace, seed))
{
}

SimulatedAdNetwork::~SimulatedAdNetwork()
{
    // The thread first: once it has stopped, nothing more is handed to the frame loop.
    m_thread.reset();
    m_screen.disconnect();
    for (const auto& weak : m_adverts)
        if (auto advert = weak.lock())
            advert->disconnect();
    m_busy.clear();
}

double SimulatedAdNetwork::now() const
{
    return m_thread->pace() == AdPace::GameTime ? m_host.world.clock().time : m_thread->realSeconds();
}

void SimulatedAdNetwork::raiseLater(SimulatedAdvert& advert, double delay, std::function<void(SimulatedAdvert&)> event)
{
    m_thread->schedule(now() + delay, [queue = &m_host.mainThread, weak = advert.weak_from_this(), event = std::move(event)](Random&) {
        queue->post([weak, event] {
            if (auto found = weak.lock(); found && found->connected())
                event(*found);
        });
    });
}

void SimulatedAdNetwork::initialise(std::function<void()> done)
{
    m_thread->schedule(now(), [queue = &m_host.mainThread, done = std::move(done)](Random&) {
        if (done)
            queue->post(done);
    });
}

std::shared_ptr<SimulatedAdvert> SimulatedAdNetwork::make(AdFormat format, const std::string& adUnitId)
{
    auto advert = std::make_shared<SimulatedAdvert>(*this, format, adUnitId);
    m_adverts.push_back(advert);
    return advert;
}

BannerAd SimulatedAdNetwork::createBanner(const std::string& adUnitId, BannerSize, BannerPosition)
{
    // One size and one place are all the game asks for: the standard strip at the bottom.
    return BannerAd(make(AdFormat::Banner, adUnitId));
}

InterstitialAd SimulatedAdNetwork::createInterstitial(const std::string& adUnitId)
{
    return InterstitialAd(make(AdFormat::Interstitial, adUnitId));
}

RewardedAd SimulatedAdNetwork::createRewarded(const std::string& adUnitId)
{
    return RewardedAd(make(AdFormat::Rewarded, adUnitId));
}

void SimulatedAdNetwork::forget()
{
    std::erase_if(m_adverts, [](const std::weak_ptr<SimulatedAdvert>& advert) { return advert.expired(); });
}

void SimulatedAdNetwork::keepBusy(const std::shared_ptr<SimulatedAdvert>& advert)
{
    if (std::find(m_busy.begin(), m_busy.end(), advert) == m_busy.end())
        m_busy.push_back(advert);
}

void SimulatedAdNetwork::release(const SimulatedAdvert& advert)
{
    // The caller holds its own reference, so the advert outlives this.
    std::erase_if(m_busy, [&](const std::shared_ptr<SimulatedAdvert>& busy) { return busy.get() == &advert; });
}

void SimulatedAdNetwork::load(SimulatedAdvert& advert)
{
    using State = SimulatedAdvert::State;
    const bool singleUse = advert.format() != AdFormat::Banner;
    if (advert.state == State::Loading || (singleUse && advert.state == State::Loaded)) {
        m_host.log.write(std::string(kLogPrefix) + "the " + describe(advert) + (advert.state == State::Loading ? " is loading already" : " has loaded already") + "; load ignored");
        return;
    }
    if (advert.state == State::Showing || advert.state == State::Spent) {
        m_host.log.write(std::string(kLogPrefix) + "the " + describe(advert) + " was shown already and shows only once; load ignored");
        return;
    }
    advert.state = State::Loading;
    keepBusy(advert.shared_from_this());
    const bool wellFormed = parseAdUnitId(advert.adUnitId()).has_value();
    const std::string failure = wellFormed ? "No fill" : "Invalid ad unit id \"" + advert.adUnitId() + "\"";
    m_thread->schedule(now() + m_config.loadLatencySeconds,
        [queue = &m_host.mainThread, weak = advert.weak_from_this(), rate = wellFormed ? m_config.fillRate : 0.0, failure](Random& random) {
            const bool filled = drawFill(rate, random);
            queue->post([weak, filled, failure] {
                if (auto found = weak.lock(); found && found->connected())
                    found->network().finishLoad(*found, filled, failure);
            });
        });
}

void SimulatedAdNetwork::finishLoad(SimulatedAdvert& advert, bool filled, const std::string& failure)
{
    using State = SimulatedAdvert::State;
    if (advert.state != State::Loading)
        return;
    const auto keep = advert.shared_from_this();
    release(advert);
    if (!filled) {
        advert.state = State::FailedToLoad;
        advert.raise(&AdListeners::failedToLoad, AdFailure { failure });
        return;
    }
    advert.state = State::Loaded;
    if (advert.format() == AdFormat::Banner) {
        m_host.log.write(std::string(kLogPrefix) + "the " + describe(advert) + " has loaded");
        refreshBanner();
    }
    advert.raise(&AdListeners::loaded);
}

void SimulatedAdNetwork::show(SimulatedAdvert& advert)
{
    using State = SimulatedAdvert::State;
    if (advert.format() == AdFormat::Banner) {
        advert.bannerWanted = true;
        refreshBanner();
        return;
    }
    std::string refusal;
    switch (advert.state) {
    case State::New:
    case State::Loading:
        refusal = "it has not loaded";
        break;
    case State::FailedToLoad:
        refusal = "it failed to load";
        break;
    case State::Showing:
    case State::Spent:
        refusal = "it was shown already and shows only once";
        break;
    case State::Loaded:
        if (fullScreen())
            refusal = "another advert is on the screen";
        break;
    }
    if (!refusal.empty()) {
        m_host.log.write(std::string(kLogPrefix) + "the " + describe(advert) + " was not shown: " + refusal);
        return;
    }
    advert.state = State::Showing;
    advert.shownAt = now();
    keepBusy(advert.shared_from_this());
    m_fullScreen = advert.weak_from_this();
    // The unit id is for whoever reads the log; the player sees only the advert.
    m_host.log.write(std::string(kLogPrefix) + "the " + describe(advert) + " is on the screen");
    if (advert.format() == AdFormat::Interstitial) {
        m_screen.showInterstitial();
    } else {
        m_screen.showRewarded();
        m_screen.showSecondsLeft(static_cast<int>(std::ceil(m_config.rewardAfterSeconds)));
        raiseLater(advert, m_config.rewardAfterSeconds, [](SimulatedAdvert& shown) { shown.network().payReward(shown); });
    }
    raiseLater(advert, 0, [](SimulatedAdvert& shown) { shown.raise(&AdListeners::opening); });
}

void SimulatedAdNetwork::hide(SimulatedAdvert& advert)
{
    if (advert.format() != AdFormat::Banner)
        return;
    advert.bannerWanted = false;
    refreshBanner();
}

void SimulatedAdNetwork::payReward(SimulatedAdvert& advert)
{
    if (advert.state != SimulatedAdvert::State::Showing || advert.paid)
        return;
    advert.paid = true;
    m_screen.rewardPaid();
    advert.raise(&AdListeners::earnedReward, AdReward { "reward", 1 });
}

// A rewarded advert can be closed from the start, as on real networks: closed before
// it has paid, it never pays, and its pending reward finds it spent.
void SimulatedAdNetwork::closeFullScreen()
{
    const auto shown = fullScreen();
    if (!shown)
        return;
    if (shown->format() == AdFormat::Rewarded && !shown->paid)
        m_host.log.write(std::string(kLogPrefix) + "the " + describe(*shown) + " was closed before it paid; no reward");
    shown->state = SimulatedAdvert::State::Spent;
    m_fullScreen.reset();
    m_screen.closeFullScreen();
    release(*shown);
    raiseLater(*shown, 0, [](SimulatedAdvert& closed) { closed.raise(&AdListeners::closed); });
}

void SimulatedAdNetwork::interstitialTapped()
{
    if (const auto shown = fullScreen())
        raiseLater(*shown, 0, [](SimulatedAdvert& tapped) { tapped.raise(&AdListeners::leavingApplication); });
}

// A tap on the banner opens the advertiser's page: the banner opens, the player
// leaves the game for the browser and, once back, the banner closes again.
void SimulatedAdNetwork::bannerTapped()
{
    const auto banner = bannerOnScreen();
    if (!banner)
        return;
    raiseLater(*banner, 0, [](SimulatedAdvert& tapped) { tapped.raise(&AdListeners::opening); });
    raiseLater(*banner, 0, [](SimulatedAdvert& tapped) { tapped.raise(&AdListeners::leavingApplication); });
    raiseLater(*banner, 0, [](SimulatedAdvert& tapped) { tapped.raise(&AdListeners::closed); });
}

// The strip shows the most recently made banner that has loaded and is wanted.
std::shared_ptr<SimulatedAdvert> SimulatedAdNetwork::bannerOnScreen() const
{
    for (auto it = m_adverts.rbegin(); it != m_adverts.rend(); ++it)
        if (auto banner = it->lock(); banner && banner->format() == AdFormat::Banner && banner->state == SimulatedAdvert::State::Loaded && banner->bannerWanted)
            return banner;
    return nullptr;
}

void SimulatedAdNetwork::refreshBanner()
{
    if (const auto banner = bannerOnScreen())
        m_screen.showBanner();
    else
        m_screen.hideBanner();
}

void SimulatedAdNetwork::everyFrame()
{
    if (const auto shown = fullScreen(); shown && shown->format() == AdFormat::Rewarded && !shown->paid) {
        const double left = m_config.rewardAfterSeconds - (now() - shown->shownAt);
        m_screen.showSecondsLeft(std::max(1, static_cast<int>(std::ceil(left))));
    }
    m_thread->advanceTo(m_host.world.clock().time);
}

AdsOnScreen SimulatedAdNetwork::onScreen() const
{
    AdsOnScreen seen;
    if (const auto banner = bannerOnScreen())
        seen.bannerAdUnitId = banner->adUnitId();
    if (const auto shown = fullScreen())
        seen.fullScreen = FullScreenAdOnScreen { shown->format(), shown->adUnitId(), shown->paid, m_screen.closeButton() != nullptr };
    return seen;
}

}
