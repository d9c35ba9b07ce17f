#include "platform/access/announcements.h"

#include "platform/scene/world.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cctype>

namespace sidethink {

namespace {

std::uint64_t key(ObjectId id)
{
    return (std::uint64_t(id.generation) << 32) | id.index;
}

// "+10" and "-25" are points; other rising texts are said as they are.
std::string pointsNews(const std::string& text)
{
    const bool signedNumber = text.size() > 1 && (text[0] == '+' || text[0] == '-')
        && std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return signedNumber ? text + " points" : text;
}

std::optional<std::string> wordsFor(const Effects::Active& effect)
{
    switch (effect.kind) {
    case Effects::Kind::RightAnswer:
        return "Solved";
    case Effects::Kind::Wobble:
        return "Not that one";
    case Effects::Kind::RisingText:
        return pointsNews(effect.text);
    default:
        return std::nullopt;
    }
}

void addOnce(std::vector<std::string>& said, std::string words)
{
    if (std::find(said.begin(), said.end(), words) == said.end())
        said.push_back(std::move(words));
}

}

void Announcements::collect(const World& world, const Effects& effects, const AccessNames& names, AccessView& view)
{
    view.announcements.clear();
    collectEffects(effects, view);
    collectTexts(world, names, view);
}

// An effect is new when last frame had none like it, or had it further on (the same
// wobble started again on the same picture).
void Announcements::collectEffects(const Effects& effects, AccessView& view)
{
    m_nowSeen.clear();
    for (const Effects::Active& effect : effects.active()) {
        const std::optional<std::string> words = wordsFor(effect);
        if (!words || effects.waitsUnseen(effect))
            continue;
        const Seen seen { effect.kind, effect.object.id(), effect.at, effect.text, effect.screen, effect.age };
        const bool known = std::any_of(m_effects.begin(), m_effects.end(), [&](const Seen& before) {
            return before.kind == seen.kind && before.object == seen.object && before.at == seen.at && before.text == seen.text && before.screen == seen.screen
                && before.age <= seen.age;
        });
        if (!known)
            addOnce(view.announcements, *words);
        m_nowSeen.push_back(seen);
    }
    std::swap(m_effects, m_nowSeen);
}

void Announcements::collectTexts(const World& world, const AccessNames& names, AccessView& view)
{
    m_nowTexts.clear();
    for (const AccessText& text : view.texts)
        m_nowTexts.emplace(key(text.id), text.text);
    if (view.scene != m_scene) {
        m_scene = view.scene;
        if (const GameObject* heading = world.findByName(names.heading); heading && heading->activeInHierarchy())
            if (const Text* label = heading->ui().text; label && !label->text.empty())
                addOnce(view.announcements, label->text);
    } else {
        for (const AccessText& text : view.texts) {
            const auto before = m_texts.find(key(text.id));
            if (before == m_texts.end() || before->second != text.text)
                addOnce(view.announcements, text.text);
        }
    }
    std::swap(m_texts, m_nowTexts);
}

}
