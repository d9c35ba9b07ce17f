/*
 * Plays the game with script lines drawn from a seeded random generator and stops at the first
 * thing that goes wrong. The player first performs the opening lines, which fill the preferences,
 * then one generated batch of lines per event. Each batch runs on the same engine, so state
 * carries over from event to event, and the preferences and active scene are checked after it. The
 * draws share one generator, so adding, removing or reordering one changes what a given seed plays
 * from there on.
 */
#include "random_player.h"

#include "app/game_behaviours.h"
#include "hosts/headless/script_runner.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "ads/settings.h"
#include "platform/content/platform_components.h"
#include "platform/ui/layout_frame.h"

#include <algorithm>
#include <deque>
#include <sstream>
#include <utility>
#include <vector>

namespace sidethink::randomplayer {

namespace {

using Store = std::vector<std::pair<const char*, std::int32_t>>;

// Stores a device may hold: a fresh install, the last level and beyond it, levels
// no game writes, balances just under the prices and just under the most the
// store holds, and every one-time flag set.
const std::vector<Store>& startingStores()
{
    // One row is drawn by its index, so adding or moving rows changes which store a seed starts
    // from.
    static const std::vector<Store> stores {
        {},
        { { "enteredBefore", 1 }, { "LastLevel", 30 }, { "points", 0 } },
        { { "enteredBefore", 1 }, { "LastLevel", 31 }, { "points", 24 } },
        { { "enteredBefore", 1 }, { "LastLevel", 0 }, { "points", 49 } },
        { { "enteredBefore", 1 }, { "LastLevel", -7 }, { "points", 50 } },
        { { "enteredBefore", 1 }, { "LastLevel", 2147483647 }, { "points", 1 } },
        { { "enteredBefore", 0 }, { "LastLevel", 12 }, { "points", 100000 }, { "insta", 1 }, { "face", 1 }, { "share", 1 } },
        { { "enteredBefore", 1 }, { "LastLevel", 15 }, { "points", 25 }, { "cloud1", 1 }, { "cloud2", 1 }, { "cloud3", 7 } },
        { { "enteredBefore", 1 }, { "LastLevel", 8 }, { "points", 2147483640 } },
    };
    return stores;
}

// Highest level number that check() accepts when the game writes a new one.
constexpr std::int32_t kLastLevelNumber = 30;
constexpr std::size_t kEventsRemembered = 12;

// Wraps a path in quotes for a script line and escapes quotes and backslashes inside it, so a"b
// becomes "a\"b".
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Every switched-on object with a rectangle on the screen, by its path.
void collectTargets(const GameObject& object, const std::string& parentPath, std::vector<std::string>& targets)
{
    // A switched-off object ends the walk here, so its children are left out even if they are
    // switched on themselves.
    if (!object.activeSelf())
        return;
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    // An object without a rectangle is not listed, but its children are still visited and its name
    // stays in their paths.
    if (frameOf(object).hasRect)
        targets.push_back(path);
    for (const GameObject* child : object.children())
        collectTargets(*child, path, targets);
}

class Player {
public:
    Player(const RandomRun& run, const ContentLibrary& content)
        : m_seed(run.seed)
        , m_random(run.seed)
        , m_scenes(content.sceneNames())
        , m_engine(content, m_log, { .seed = run.seed, .simulatedAds = defaultSettings().testAds, .adPace = AdPace::GameTime })
    {
        // The engine has to be running before play() performs the opening lines on it.
        m_engine.start();
    }

    std::optional<std::string> play(int events)
    {
        // The opening lines count as event 0, so a failure in them is replayed with --events 0.
        if (auto failure = perform(openingLines()))
            return failure;
        for (int event = 1; event <= events; ++event) {
            // Set before the event is generated and run, so that the record and any failure carry
            // the right number.
            m_event = event;
            if (auto failure = perform(nextEvent()))
                return failure;
        }
        return std::nullopt;
    }

private:
    int below(int bound) { return m_random.below(bound); }
    // Both ends are included: number(-4, 4) draws from below(9), which gives 0 to 8, and shifts
    // that to -4 to 4.
    std::string number(int low, int high) { return std::to_string(low + below(high - low + 1)); }
    std::string point() { return number(0, 1080) + " " + number(0, 1920); }

    std::string openingLines()
    {
        const Store& store = startingStores()[static_cast<std::size_t>(below(static_cast<int>(startingStores().size())))];
        std::string lines;
        // The empty first row writes no preference at all and leaves m_lastLevel at 0.
        for (const auto& [key, value] : store) {
            lines += std::string("set pref ") + key + " " + std::to_string(value) + "\n";
            // What the device held is no level the game wrote.
            if (std::string_view(key) == "LastLevel")
                m_lastLevel = value;
        }
        if (below(2))
            lines += "ad fill always\n";
        return lines + "frames 1\n";
    }

    // Collected anew for each event, because the one before may have changed the scene or switched
    // objects on or off.
    std::vector<std::string> targets()
    {
        std::vector<std::string> found;
        for (const GameObject* root : m_engine.world().roots())
            collectTargets(*root, "", found);
        return found;
    }

    // The list must not be empty; nextEvent() returns before it gets here when there are no
    // targets.
    std::string target(const std::vector<std::string>& from) { return quoted(from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]); }

    // With a full-screen ad up, the event deals with that ad: a rewarded one is watched or closed
    // on an even draw, any other is closed. Otherwise the event changes how often ads fill.
    std::string adEvent()
    {
        auto* ads = dynamic_cast<SimulatedAdNetwork*>(&m_engine.adNetwork());
        const AdsOnScreen seen = ads->onScreen();
        if (seen.fullScreen && seen.fullScreen->format == AdFormat::Rewarded && below(2))
            return "ad watch\n";
        if (seen.fullScreen)
            return "ad close\n";
        const char* fills[] = { "always", "never", "0.5" };
        return std::string("ad fill ") + fills[below(3)] + "\n";
    }

    std::string shake()
    {
        std::string lines;
        // Two to nine readings, each held for one to four frames, before the last line puts the
        // reading back to 0 0 -1.
        for (int reading = below(8) + 2; reading > 0; --reading)
            lines += "accel " + number(-4, 4) + " " + number(-4, 4) + " " + number(-4, 4) + "\nframes " + number(1, 4) + "\n";
        return lines + "accel 0 0 -1\nframes 1\n";
    }

    std::string touch()
    {
        std::string lines = "touch down " + point() + "\n";
        // Up to four steps come between down and up. Two in three move the finger and the rest let
        // frames pass, so a touch may also be a long press or a plain tap.
        for (int move = below(5); move > 0; --move)
            lines += (below(3) ? "touch move " + point() + "\n" : "frames " + number(1, 20) + "\n");
        return lines + "touch up\n";
    }

    std::string nextEvent()
    {
        // Input aims at the scene it will reach, so a pending load comes in first.
        if (m_engine.scenes().hasRequest())
            return "frames 1\n";
        const std::vector<std::string> aims = targets();
        // The first limit above the roll decides, so the width of a band is its chance in a
        // hundred: 10 to 39 taps a target, 30 in 100, and 96 to 99 changes the scene, 4 in 100.
        const int roll = below(100);
        // With no targets every roll ends here, which keeps the target draws below from indexing
        // an empty list.
        if (aims.empty() || roll < 10)
            return "tap-at " + point() + "\n";
        if (roll < 40)
            return "tap " + target(aims) + "\n";
        if (roll < 44) {
            // Drawn once and kept, so both taps go to the same object, zero to nine frames apart.
            const std::string twice = target(aims);
            return "tap " + twice + "\nframes " + number(0, 9) + "\ntap " + twice + "\n";
        }
        if (roll < 54)
            return "drag " + target(aims) + " to " + target(aims) + " steps " + number(1, 12) + "\n";
        if (roll < 62)
            return "drag-by " + target(aims) + " " + number(-600, 600) + " " + number(-900, 900) + " steps " + number(1, 12) + "\n";
        if (roll < 70)
            return touch();
        if (roll < 75)
            return shake();
        if (roll < 85)
            return below(3) ? "frames " + number(1, 90) + "\n" : "wait " + number(1, 6) + "\n";
        if (roll < 96)
            return adEvent();
        // Arriving in a scene of its own choosing, so that every scene gets played.
        m_engine.scenes().load(m_scenes[static_cast<std::size_t>(below(static_cast<int>(m_scenes.size())))]);
        // The load is requested on the engine itself, so a failure report shows only this frame
        // for a scene change, not the scene that was chosen.
        return "frames 1\n";
    }

    std::optional<std::string> perform(const std::string& lines)
    {
        // Recorded before the lines run, so a failing event is itself the last one in the report.
        m_recent.push_back("event " + std::to_string(m_event) + " in \"" + m_engine.scenes().activeScene() + "\":\n" + lines);
        if (m_recent.size() > kEventsRemembered)
            m_recent.pop_front();
        std::ostringstream printed;
        const auto& interstitials = defaultSettings().adUnits.interstitials;
        headless::ScriptRunner runner(m_engine, "random.play", printed, { interstitials.begin(), interstitials.end() });
        // The exemption below goes by the wording of the runner's message. If "no object" or "no
        // rectangle" is reworded there, a target that merely went away ends the run as a failure.
        const headless::ScriptOutcome outcome = runner.run(lines);
        // A target can go in the frame that runs before the line does.
        const bool targetWent = outcome.status == headless::ScriptStatus::BadScript
            && (outcome.message.find("no object") != std::string::npos || outcome.message.find("no rectangle") != std::string::npos);
        if (outcome.status != headless::ScriptStatus::Passed && !targetWent)
            return failure("the script failed: " + outcome.message);
        return check();
    }

    std::optional<std::string> check()
    {
        const PreferenceStore& prefs = m_engine.prefs();
        if (prefs.get("points") < 0)
            return failure("points are negative: " + std::to_string(prefs.get("points")));
        // An unchanged value passes even when out of range, since the opening store may have put
        // it there. Starting from 31, staying at 31 passes and a change to 30 passes, but going
        // from 30 back to 31 fails.
        const std::int32_t lastLevel = prefs.get("LastLevel");
        if (lastLevel != m_lastLevel && (lastLevel < 1 || lastLevel > kLastLevelNumber))
            return failure("LastLevel was written as " + std::to_string(lastLevel) + ", which opens no level");
        // Each accepted value becomes the baseline for the next event.
        m_lastLevel = lastLevel;
        const std::string& scene = m_engine.scenes().activeScene();
        if (std::find(m_scenes.begin(), m_scenes.end(), scene) == m_scenes.end())
            return failure("the game is on \"" + scene + "\", which is none of its scenes");
        return std::nullopt;
    }

    // Adds the seed, the event number and the remembered events, oldest first. The number of
    // events does not influence the draws, so a replay can stop at the failing one.
    std::string failure(const std::string& what) const
    {
        std::string message = "random player, seed " + std::to_string(m_seed) + ": " + what + "\nafter event " + std::to_string(m_event)
            + " (replay it with --seed " + std::to_string(m_seed) + " --events " + std::to_string(m_event) + "); the last events:\n";
        for (const std::string& lines : m_recent)
            message += lines;
        return message;
    }

    std::uint64_t m_seed;
    Random m_random;
    // Serves both as the choice of scenes to load and as the list the active scene is checked
    // against.
    std::vector<std::string> m_scenes;
    // Declared before the engine, which is constructed with it; members are built in this order
    // and destroyed in reverse.
    Log m_log { LogEcho::Off };
    Engine m_engine;
    std::deque<std::string> m_recent;
    std::int32_t m_lastLevel = 0;
    int m_event = 0;
};

}

std::optional<std::string> playRandomly(const RandomRun& run)
{
    // The components are registered before the content is loaded, because the load is given the
    // registry. Both are declared before the player, so they outlive its engine.
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registerGameBehaviours(registry, defaultSettings());
    ContentErrors errors;
    const ContentLibrary content = ContentLibrary::load(run.content, registry, errors);
    // Only the first content error is reported, and nothing is played.
    if (!errors.empty())
        return "random player: the content in " + run.content.string() + " is invalid: " + errors.front().describe();
    Player player(run, content);
    return player.play(run.events);
}

}
