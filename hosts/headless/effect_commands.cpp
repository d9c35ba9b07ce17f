#include "hosts/headless/effect_commands.h"

#include "hosts/headless/script_runner.h"
#include "platform/loop/engine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace sidethink::headless {

namespace {

constexpr std::array<std::pair<Effects::Kind, std::string_view>, 9> kKindNames { {
    { Effects::Kind::RightAnswer, "right-answer" },
    { Effects::Kind::Ripple, "ripple" },
    { Effects::Kind::Wobble, "wobble" },
    { Effects::Kind::RisingText, "rising-text" },
    { Effects::Kind::Confetti, "confetti" },
    { Effects::Kind::Counter, "counter" },
    { Effects::Kind::EaseIn, "ease-in" },
    { Effects::Kind::Fade, "fade" },
    { Effects::Kind::Press, "press" },
} };

// The words were checked before the script ran.
template<typename Number>
Number parsed(const std::string& word)
{
    Number value {};
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// An effect "at" a point is one within a pixel of it.
constexpr float kPlaceTolerance = 1;

bool hasPlace(Effects::Kind kind)
{
    return kind == Effects::Kind::RightAnswer || kind == Effects::Kind::Ripple || kind == Effects::Kind::RisingText;
}

// What is showing, for a failure's message: one effect a line.
std::string describe(const Effects& effects)
{
    std::ostringstream out;
    for (const Effects::Active& active : effects.active()) {
        out << "\n    " << effectKindName(active.kind);
        if (hasPlace(active.kind))
            out << " at (" << active.at.x << ", " << active.at.y << ")";
        if (const GameObject* object = active.object.get())
            out << " on \"" << object->name() << "\"";
        if (!active.text.empty())
            out << " \"" << active.text << "\"";
        if (active.kind == Effects::Kind::Counter)
            out << " from " << active.from << " to " << active.to;
    }
    const std::string shown = out.str();
    return shown.empty() ? " none is showing" : " showing:" + shown;
}

}

std::optional<Effects::Kind> parseEffectKind(std::string_view word)
{
    for (const auto& [kind, name] : kKindNames)
        if (name == word)
            return kind;
    return std::nullopt;
}

std::string_view effectKindName(Effects::Kind kind)
{
    for (const auto& [known, name] : kKindNames)
        if (known == kind)
            return name;
    return "?";
}

void ScriptRunner::expectEffect(const ScriptLine& line)
{
    const auto& w = line.words;
    const Effects& effects = m_engine.effects();
    const std::string& what = w[1];
    if (what == "effect") {
        const Effects::Kind kind = *parseEffectKind(w[2]);
        const std::size_t wanted = parsed<std::size_t>(w[3]);
        if (effects.showing(kind) != wanted)
            fail(line, "expected " + w[3] + " " + w[2] + " effect(s), found " + std::to_string(effects.showing(kind)) + ";" + describe(effects));
        return;
    }
    // The object named is looked up first, so a wrong name is a bad line whatever shows.
    const GameObject* on = what == "effect-on" ? &target(line, w[3]) : what == "counter" ? &target(line, w[2]) : nullptr;
    const auto matches = [&](const Effects::Active& active) {
        if (what == "effect-at") {
            const Vec2 at { parsed<float>(w[3]), parsed<float>(w[4]) };
            return active.kind == *parseEffectKind(w[2]) && std::abs(active.at.x - at.x) <= kPlaceTolerance && std::abs(active.at.y - at.y) <= kPlaceTolerance;
        }
        if (what == "effect-on")
            return active.kind == *parseEffectKind(w[2]) && active.object.get() == on;
        if (what == "effect-text")
            return active.kind == Effects::Kind::RisingText && active.text == w[2];
        // A counter on a label, from one number to another.
        return active.kind == Effects::Kind::Counter && active.object.get() == on && active.from == parsed<std::int64_t>(w[3]) && active.to == parsed<std::int64_t>(w[4]);
    };
    for (const Effects::Active& active : effects.active())
        if (matches(active))
            return;
    fail(line, "expected such an effect;" + describe(effects));
}

}
