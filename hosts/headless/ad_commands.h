#pragma once

#include <optional>
#include <span>
#include <string>

namespace sidethink {
class Engine;
struct AdsOnScreen;
}

namespace sidethink::headless {

// A script starts the game without adverts until it asks for them with `ad fill`,
// so a level's solution does not depend on the ad network. A runner that joins a
// game already under way leaves its fill alone.
void startWithoutAdFill(Engine& engine);

// "always" is 1, "never" 0, and a number from 0 to 1 itself.
std::optional<double> parseFillRate(const std::string& word);

// What `expect ad` compares: "none", "banner", "interstitial N" (N is the place of
// its ad unit among the game's interstitial units, from 1) or "rewarded", for
// whatever is on top.
std::string describeAdsOnScreen(const AdsOnScreen& seen, std::span<const std::string> interstitialUnits);

}
