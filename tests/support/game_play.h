#pragma once

#include "hosts/headless/recorded_links.h"
#include "hosts/headless/script_runner.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sidethink::test {

// The game's own content under content/, read once for every test that plays it.
const ContentLibrary& gameContent();

// Whether a script lets the adverts load before it opens a level, so that the
// level's top bar finds them ready.
enum class Adverts { NotWaitedFor, LoadedFirst };

// Script lines that open the level from the start screen as a returning player, with
// that balance written to the store, or none.
std::string openLevel(int level, std::optional<std::int32_t> points = std::nullopt, Adverts adverts = Adverts::NotWaitedFor);

// The game as the headless host runs it: the game's content, preferences kept in
// memory, the simulated ad network moving in game time, and links recorded. Scripts played on it
// continue one game, so C++ checks can sit between them.
class GamePlay {
public:
    explicit GamePlay(std::uint64_t seed = 1);
    // The same game on a store of its own, such as one kept in a folder.
    explicit GamePlay(PreferenceStore prefs, std::uint64_t seed = 1);
    ~GamePlay();

    // Plays script lines; a line that does not pass fails the test with its message.
    void play(const std::string& script);
    // Plays script lines and tells how they ended; what they print goes to `out`.
    headless::ScriptOutcome run(const std::string& script, std::string* out = nullptr);

    Engine& engine() { return *m_engine; }
    SimulatedAdNetwork& ads();
    Log& log() { return m_log; }
    const headless::RecordedLinks& links() const { return m_links; }

    // Objects of the scene with this name, switched on or not.
    int countNamed(std::string_view name) const;
    // Whether that object is switched on in the scene (it must exist).
    bool isActive(std::string_view target) const;

private:
    Log m_log { LogEcho::Off };
    headless::RecordedLinks m_links { m_log };
    std::unique_ptr<Engine> m_engine;
};

}
