#include "ads/settings.h"

#include "platform/ads/ad_unit_id.h"
#include "platform/core/parse_json.h"
#include "platform/log/log.h"
#include "platform/core/small_file.h"
#include "platform/services/system_links.h"

#include "platform/json/json.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

namespace sidethink {

namespace {


// Our own test publisher; its units answer on the simulated network.
constexpr std::string_view kTestPublisher = "4082619375120468";

std::string testUnit(std::string_view unit)
{
    return std::string(kAdUnitPrefix) + std::string(kTestPublisher) + "/" + std::string(unit);
}

// Each reader answers an empty text, or what is wrong with the value.
struct Problem {
    std::string text;
    explicit operator bool() const { return !text.empty(); }
};

Problem readLine(const Json& value, const std::string& key, std::string& out)
{
    if (!value.isString() || value.text().empty())
        return { "\"" + key + "\" must be a text that is not empty" };
    const auto& text = value.text();
    if (text.find('\n') != std::string::npos)
        return { "\"" + key + "\" must fit on one line" };
    out = text;
    return {};
}

Problem readLink(const Json& value, const std::string& key, std::string& out)
{
    std::string link;
    if (Problem problem = readLine(value, key, link))
        return problem;
    // Checked here as well as when opened, so a wrong link shows at start, not when
    // the player first taps it.
    if (!isOpenableLink(link))
        return { "\"" + key + "\" is \"" + link + "\", not an https:// link with a host and without spaces" };
    out = std::move(link);
    return {};
}

Problem readSeconds(const Json& value, const std::string& key, double& out)
{
    if (!value.isNumber() || !(value.get<double>() >= 0 && value.get<double>() <= kLongestTestAdSeconds))
        return { "\"testAds\": \"" + key + "\" must be a number of seconds from 0 to " + std::to_string(static_cast<int>(kLongestTestAdSeconds)) };
    out = value.get<double>();
    return {};
}

Problem readFill(const Json& value, double& out)
{
    if (value == "always") {
        out = 1;
        return {};
    }
    if (value == "never") {
        out = 0;
        return {};
    }
    if (value.isNumber() && value.get<double>() >= 0 && value.get<double>() <= 1) {
        out = value.get<double>();
        return {};
    }
    return { "\"testAds\": \"fill\" must be \"always\", \"never\" or a number from 0 to 1" };
}

template<typename Read>
Problem readObject(const Json& object, const std::string& what, Read&& read)
{
    if (!object.isObject())
        return { "\"" + what + "\" must be an object" };
    for (const auto& [key, value] : object.members())
        if (Problem problem = read(key, value))
            return problem;
    return {};
}

Problem readAdUnits(const Json& object, AdUnitIds& units)
{
    return readObject(object, "adUnits", [&](const std::string& key, const Json& value) -> Problem {
        std::string* target = nullptr;
        if (key == "banner")
            target = &units.banner;
        else if (key == "rewarded")
            target = &units.rewarded;
        for (std::size_t slot = 1; slot <= units.interstitials.size(); ++slot)
            if (key == "interstitial" + std::to_string(slot))
                target = &units.interstitials[slot - 1];
        if (!target)
            return { "\"adUnits\" has an unknown key \"" + key + "\" (banner, interstitial1 to interstitial6, rewarded)" };
        return readLine(value, "adUnits\": \"" + key, *target);
    });
}

Problem readTestAds(const Json& object, SimulatedAdConfig& config)
{
    return readObject(object, "testAds", [&](const std::string& key, const Json& value) -> Problem {
        if (key == "fill")
            return readFill(value, config.fillRate);
        if (key == "loadLatencySeconds")
            return readSeconds(value, key, config.loadLatencySeconds);
        if (key == "rewardAfterSeconds")
            return readSeconds(value, key, config.rewardAfterSeconds);
        return { "\"testAds\" has an unknown key \"" + key + "\" (fill, loadLatencySeconds, rewardAfterSeconds)" };
    });
}

Problem readSettings(const Json& document, Settings& settings)
{
    if (!document.isObject())
        return { "the file must hold one JSON object" };
    for (const auto& [key, value] : document.members()) {
        Problem problem;
        if (key == "adUnits")
            problem = readAdUnits(value, settings.adUnits);
        else if (key == "testAds")
            problem = readTestAds(value, settings.testAds);
        else if (key == "instagramLink")
            problem = readLink(value, key, settings.instagramLink);
        else if (key == "facebookLink")
            problem = readLink(value, key, settings.facebookLink);
        else if (key == "storeLink")
            problem = readLink(value, key, settings.storeLink);
        else if (key == "shareInvitation")
            problem = readLine(value, key, settings.shareInvitation);
        else
            problem = { "unknown key \"" + key + "\" (adUnits, instagramLink, facebookLink, storeLink, shareInvitation, testAds)" };
        if (problem)
            return problem;
    }
    return { adUnitProblem(settings.adUnits) };
}

}

Settings::Settings()
    : adUnits { testUnit("3601928475"),
        { testUnit("3601928476"), testUnit("3601928477"), testUnit("3601928478"), testUnit("3601928479"), testUnit("3601928480"), testUnit("3601928481") },
        testUnit("3601928482") }
    , instagramLink("https://www.instagram.com/sidethink.puzzles/?hl=en")
    , facebookLink("https://www.facebook.com/sidethink.puzzles")
    , storeLink("https://play.google.com/store/apps/details?id=games.sidethink.puzzles")
    , shareInvitation("Think sideways and crack thirty tricky little puzzles with me!")
{
}

const Settings& defaultSettings()
{
    static const Settings defaults;
    return defaults;
}

std::string Settings::shareText() const
{
    return shareInvitation + " " + storeLink;
}

Result<SimulatedAdConfig> readTestAdSettings(std::string_view text, std::string source)
{
    Result<Json> document = parseJson(text, source);
    if (!document)
        return std::move(document).error();
    SimulatedAdConfig config;
    if (Problem problem = readTestAds(*document, config))
        return Error { Error::Kind::Malformed, std::move(source), {}, problem.text };
    return config;
}

std::string adUnitProblem(const AdUnitIds& units)
{
    std::vector<std::pair<std::string, const std::string*>> named { { "banner", &units.banner } };
    for (std::size_t slot = 0; slot < units.interstitials.size(); ++slot)
        named.emplace_back("interstitial" + std::to_string(slot + 1), &units.interstitials[slot]);
    named.emplace_back("rewarded", &units.rewarded);

    std::optional<std::string> publisher;
    std::set<std::string> seen;
    for (const auto& [name, id] : named) {
        const auto parsed = parseAdUnitId(*id);
        if (!parsed)
            return "ad unit \"" + name + "\" is \"" + *id + "\", not of the form " + std::string(kAdUnitPrefix) + "<16 digits>/<10 digits>";
        if (!publisher)
            publisher = std::string(parsed->publisher);
        else if (*publisher != parsed->publisher)
            return "ad unit \"" + name + "\" belongs to publisher " + std::string(parsed->publisher) + ", the others to " + *publisher;
        if (!seen.insert(*id).second)
            return "ad unit \"" + name + "\" is \"" + *id + "\", which another ad unit uses too";
    }
    return {};
}

std::filesystem::path defaultSettingsFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config && std::filesystem::path(config).is_absolute()) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home ? home : ".") / ".config";
    }
    return folder / "sidethink" / "settings.json";
}

Settings loadSettings(const std::filesystem::path& file, Log& log)
{
    const Result<std::string> read = readSmallFile(file);
    if (!read && read.error().kind == Error::Kind::Missing)
        return {};
    if (!read) {
        log.write("Settings file " + file.string() + " cannot be used: " + read.error().message + "; using the default settings");
        return {};
    }
    auto malformed = [&](const std::string& problem) {
        log.write("Settings file " + file.string() + " is malformed: " + problem + "; using the default settings");
        return Settings();
    };
    const Result<Json> document = parseJson(*read, {});
    if (!document)
        return malformed("it is not valid JSON (" + document.error().describe() + ")");
    Settings settings;
    if (Problem problem = readSettings(*document, settings))
        return malformed(problem.text);
    return settings;
}

}
