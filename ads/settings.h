#pragma once

#include "platform/ads/simulated_ad_config.h"
#include "platform/core/result.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace sidethink {

class Log;

// The eight ad units the game uses, all of one publisher.
struct AdUnitIds {
    std::string banner;
    std::array<std::string, 6> interstitials; // slots 1 to 6
    std::string rewarded;
};

// What the game may be configured with. Every value has a default of our own; the
// settings file in the user's config folder may replace any of them.
struct Settings {
    AdUnitIds adUnits;
    std::string instagramLink;
    std::string facebookLink;
    std::string storeLink;
    // The sentence that invites a friend to play; the share text adds the store link.
    std::string shareInvitation;
    SimulatedAdConfig testAds;

    Settings();

    // The invitation and the store link, one space apart, on one line.
    std::string shareText() const;
};

// The defaults, for the runs that read no file: headless scripts, pictures, tests.
const Settings& defaultSettings();

// $XDG_CONFIG_HOME/sidethink/settings.json when XDG_CONFIG_HOME is an absolute path,
// otherwise $HOME/.config/sidethink/settings.json.
std::filesystem::path defaultSettingsFile();

// The defaults with what the file sets. A missing file is no fault; one that cannot
// be used (not a regular file, over 1 MiB, unreadable) or is malformed in any way
// (not JSON, an unknown key, a value of the wrong kind, a link that is no https://
// link, seconds outside 0 to 600, ad units not of the network's form, not all of one
// publisher or not all different) is reported in one log line, and the defaults are
// used whole.
Settings loadSettings(const std::filesystem::path& file, Log& log);

// The simulated network as `text` sets it: a JSON object of the settings file's
// "testAds" form (`{"fill": "always", "loadLatencySeconds": 0}`), read by the same
// rules, over the defaults. What is wrong with it is said with `source`.
Result<SimulatedAdConfig> readTestAdSettings(std::string_view text, std::string source);

// What is wrong with these settings' ad units, or nothing.
std::string adUnitProblem(const AdUnitIds& units);

}
