#include "progress/progress.h"

#include "platform/loop/engine.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace sidethink::progress {

namespace {

// Where the answer was given: where a finger last touched the level, for a tap, a
// drop or a finger resting on the answer, also when the level shows its solved
// picture for a while first; the middle of the screen for a level answered with no
// finger on the glass, a shake.
Vec2 answerPoint(Engine& engine)
{
    return engine.pointer().lastContactInScene().value_or(kScreenSize * 0.5f);
}

// A level that judges itself solved more than once in a frame has already asked for
// the next scene, and is cheered once. The solved level stays in sight a moment
// with its burst before the next screen shows.
void cheerRightAnswer(Engine& engine)
{
    if (engine.scenes().hasRequest())
        return;
    engine.effects().rightAnswer(answerPoint(engine));
    engine.soundEffects().play(SoundEffect::Chime);
    engine.effects().holdOnLeaving();
}

std::optional<std::int64_t> shownNumber(const std::string& text)
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

}

std::string levelScene(std::int32_t level)
{
    return "Level " + std::to_string(level);
}

// Matched against each level's exact name, so "Level 05" or "Level 7 " is no level.
std::optional<std::int32_t> levelOfScene(std::string_view scene)
{
    for (std::int32_t level = kFirstLevel; level <= kLevelCount; ++level)
        if (scene == levelScene(level))
            return level;
    return std::nullopt;
}

void setLastLevel(PreferenceStore& prefs, std::int32_t level)
{
    const std::int32_t reached = std::max(highestLevelReached(prefs), level);
    const PreferenceStore::SaveTogether oneSave(prefs);
    prefs.set(kLastLevel, level);
    prefs.set(kHighestLevel, reached);
}

std::int32_t highestLevelReached(const PreferenceStore& prefs)
{
    return std::max(prefs.get(kHighestLevel), prefs.get(kLastLevel));
}

std::int32_t addPoints(Engine& engine, std::int32_t amount)
{
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int32_t before = engine.prefs().get(kPoints);
    const std::int64_t sum = std::int64_t { before } + amount;
    const auto after = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
    engine.prefs().set(kPoints, after);
    return static_cast<std::int32_t>(std::int64_t { after } - before);
}

bool spendPoints(Engine& engine, std::int32_t cost)
{
    if (engine.prefs().get(kPoints) < cost)
        return false;
    addPoints(engine, -cost);
    return true;
}

void showPoints(Engine& engine, PointsShown how)
{
    GameObject* display = engine.world().findByName(kPointsDisplay);
    auto* label = display ? display->component<Text>() : nullptr;
    if (!label)
        return;
    const std::int32_t balance = engine.prefs().get(kPoints);
    const std::optional<std::int64_t> shown = shownNumber(label->text);
    label->text = std::to_string(balance);
    if (how == PointsShown::Counted && shown && *shown != balance) {
        engine.effects().countTo(*display, *shown, balance);
        engine.soundEffects().play(SoundEffect::Coin);
    }
}

void showPointsEarned(Engine& engine, std::int32_t paid)
{
    GameObject* display = engine.world().findByName(kPointsDisplay);
    if (!display || paid <= 0)
        return;
    const LayoutFrame frame = frameOf(*display);
    if (frame.hasRect)
        engine.effects().risingText("+" + std::to_string(paid), frame.rect.centre());
}

void completeLevel(Engine& engine, std::int32_t nextLevel)
{
    cheerRightAnswer(engine);
    setLastLevel(engine.prefs(), nextLevel);
    engine.scenes().load(kNextLevelScene);
}

void completeGame(Engine& engine)
{
    cheerRightAnswer(engine);
    engine.scenes().load(kFinishScene);
}

}
