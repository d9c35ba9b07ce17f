#include "support/game_play.h"

#include "ads/settings.h"
#include "hosts/headless/target_lookup.h"
#include "support/game_behaviours.h"

#include <gtest/gtest.h>

#include <sstream>

namespace sidethink::test {

namespace {

int countIn(const GameObject& object, std::string_view name)
{
    int count = object.name() == name ? 1 : 0;
    for (const GameObject* child : object.children())
        count += countIn(*child, name);
    return count;
}

}

const ContentLibrary& gameContent()
{
    static const ContentLibrary content = [] {
        ContentErrors errors;
        ContentLibrary loaded = ContentLibrary::load(std::filesystem::path(SIDETHINK_SOURCE_DIR) / "content", gameRegistry(), errors);
        for (const ContentError& error : errors)
            ADD_FAILURE() << "the game's content: " << error.describe();
        return loaded;
    }();
    return content;
}

std::string openLevel(int level, std::optional<std::int32_t> points, Adverts adverts)
{
    const std::string number = std::to_string(level);
    std::string script = adverts == Adverts::LoadedFirst ? "ad fill always\n" : "";
    script += "set pref enteredBefore 1\nset pref LastLevel " + number + "\n";
    if (points)
        script += "set pref points " + std::to_string(*points) + "\n";
    if (adverts == Adverts::LoadedFirst)
        script += "wait 1\n";
    return script + "tap Canvas/Play\nframes 1\nexpect scene \"Level " + number + "\"\n";
}

GamePlay::GamePlay(std::uint64_t seed)
    : GamePlay(PreferenceStore(), seed)
{
}

GamePlay::GamePlay(PreferenceStore prefs, std::uint64_t seed)
    : m_engine(std::make_unique<Engine>(gameContent(), m_log, EngineDefinition { .prefs = std::move(prefs), .seed = seed, .links = &m_links, .simulatedAds = defaultSettings().testAds, .adPace = AdPace::GameTime }))
{
    m_engine->start();
}

GamePlay::~GamePlay() = default;

void GamePlay::play(const std::string& script)
{
    const headless::ScriptOutcome outcome = run(script);
    if (outcome.status != headless::ScriptStatus::Passed)
        ADD_FAILURE() << outcome.message;
}

headless::ScriptOutcome GamePlay::run(const std::string& script, std::string* out)
{
    std::ostringstream printed;
    const auto& interstitials = defaultSettings().adUnits.interstitials;
    headless::ScriptRunner runner(*m_engine, "test.play", printed, { interstitials.begin(), interstitials.end() });
    const headless::ScriptOutcome outcome = runner.run(script);
    if (out)
        *out = printed.str();
    return outcome;
}

SimulatedAdNetwork& GamePlay::ads()
{
    return dynamic_cast<SimulatedAdNetwork&>(m_engine->adNetwork());
}

int GamePlay::countNamed(std::string_view name) const
{
    int count = 0;
    for (const GameObject* root : m_engine->world().roots())
        count += countIn(*root, name);
    return count;
}

bool GamePlay::isActive(std::string_view target) const
{
    const headless::TargetLookup found = headless::lookUpTarget(m_engine->world(), target);
    if (!found.object) {
        ADD_FAILURE() << found.problem;
        return false;
    }
    return found.object->activeInHierarchy();
}

}
