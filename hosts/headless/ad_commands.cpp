#include "hosts/headless/ad_commands.h"

#include "hosts/headless/script_runner.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/loop/engine.h"
#include "platform/ui/layout_frame.h"

#include <charconv>
#include <cmath>

namespace sidethink::headless {

namespace {

SimulatedAdNetwork* simulatedAds(Engine& engine)
{
    return dynamic_cast<SimulatedAdNetwork*>(&engine.adNetwork());
}

// Time a rewarded advert gets beyond its own viewing time before `ad watch` gives up.
constexpr double kSpareSeconds = 5;

}

void startWithoutAdFill(Engine& engine)
{
    if (engine.clock().frame != 0)
        return; // a game already under way keeps the fill it has
    if (SimulatedAdNetwork* ads = simulatedAds(engine))
        ads->setFillRate(0);
}

std::optional<double> parseFillRate(const std::string& word)
{
    if (word == "always")
        return 1.0;
    if (word == "never")
        return 0.0;
    double rate = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), rate);
    if (error != std::errc() || end != word.data() + word.size() || !(rate >= 0 && rate <= 1))
        return std::nullopt;
    return rate;
}

std::string describeAdsOnScreen(const AdsOnScreen& seen, std::span<const std::string> interstitialUnits)
{
    if (seen.fullScreen) {
        if (seen.fullScreen->format == AdFormat::Rewarded)
            return "rewarded";
        const auto& slots = interstitialUnits;
        for (std::size_t slot = 0; slot < slots.size(); ++slot)
            if (slots[slot] == seen.fullScreen->adUnitId)
                return "interstitial " + std::to_string(slot + 1);
        return "interstitial of ad unit " + seen.fullScreen->adUnitId;
    }
    return seen.bannerAdUnitId ? "banner" : "none";
}

void ScriptRunner::adCommand(const ScriptLine& line)
{
    SimulatedAdNetwork* ads = simulatedAds(m_engine);
    if (!ads)
        bad(line, "this run has no simulated ad network");
    const std::string& what = line.words[1];
    if (what == "fill") {
        ads->setFillRate(*parseFillRate(line.words[2]));
        return;
    }
    const std::string found = describeAdsOnScreen(ads->onScreen(), m_interstitialUnits);
    if (what == "watch") {
        if (found != "rewarded")
            fail(line, "expected a rewarded advert on the screen, found " + found);
        // Frames until the reward has reached the game, as a player watching would.
        const int limit = static_cast<int>(std::ceil((ads->config().rewardAfterSeconds + kSpareSeconds) / kFrameTime));
        auto paid = [&] {
            const AdsOnScreen seen = ads->onScreen();
            return seen.fullScreen && seen.fullScreen->paid;
        };
        for (int frame = 0; frame < limit && !paid(); ++frame)
            frames(1);
        if (!paid())
            fail(line, "the rewarded advert did not pay within " + std::to_string(limit) + " frames");
    }
    GameObject* close = ads->closeButton();
    if (!close)
        fail(line, "expected an advert with a close button on the screen, found " + found);
    tapAt(frameOf(*close).rect.centre());
}

void ScriptRunner::expectAd(const ScriptLine& line)
{
    SimulatedAdNetwork* ads = simulatedAds(m_engine);
    if (!ads)
        bad(line, "this run has no simulated ad network");
    std::string wanted = line.words[2];
    if (wanted == "interstitial")
        wanted += " " + line.words[3];
    const std::string found = describeAdsOnScreen(ads->onScreen(), m_interstitialUnits);
    if (found != wanted)
        fail(line, "expected ad " + wanted + " on the screen, found " + found);
}

}
