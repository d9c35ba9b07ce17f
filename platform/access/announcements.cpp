#include "platform/access/announcements.h"

#include "platform/scene/world.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace sidethink {

namespace {

template<typename Item>
Item& nextOf(std::vector<Item>& items, std::size_t& used)
{
    if (used == items.size())
        items.emplace_back();
    return items[used++];
}

// "+10" and "-25" are points; other rising texts are said as they are.
std::string pointsNews(const std::string& text)
{
    const bool signedNumber = text.size() > 1 && (text[0] == '+' || text[0] == '-')
        && std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return signedNumber ? text + " points" : text;
}

bool saysSomething(Effects::Kind kind)
{
    return kind == Effects::Kind::RightAnswer || kind == Effects::Kind::Wobble || kind == Effects::Kind::RisingText;
}

std::string wordsFor(const Effects::Active& effect)
{
    switch (effect.kind) {
    case Effects::Kind::RightAnswer:
        return "Solved";
    case Effects::Kind::Wobble:
        return "Not that one";
    default:
        return pointsNews(effect.text);
    }
}

// A label's words with its numbers taken out, and its number when it shows exactly
// one of a few digits: "Reward in 5 s" is "Reward in  s" and 5.
struct WordsAndNumber {
    std::string words;
    std::optional<int> number;
};

WordsAndNumber splitNumber(std::string_view text)
{
    constexpr std::size_t kMostDigits = 6;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    WordsAndNumber split;
    int numbers = 0;
    bool countable = true;
    int number = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            split.words += text[i++];
            continue;
        }
        const std::size_t first = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        ++numbers;
        countable = countable && i - first <= kMostDigits;
        if (countable)
            for (std::size_t d = first; d < i; ++d)
                number = number * 10 + (text[d] - '0');
    }
    if (numbers == 1 && countable)
        split.number = number;
    return split;
}

// A count going down beside the same words ("Reward in 5 s", then "Reward in 4 s")
// is said when it comes into sight and not again at each step: a screen reader
// would say nothing else. A bare number is a player's entry, and a count that goes
// up follows what the player did: both stay news.
bool isCountdownStep(std::string_view before, std::string_view now)
{
    const WordsAndNumber was = splitNumber(before);
    const WordsAndNumber is = splitNumber(now);
    const bool hasWords = std::any_of(is.words.begin(), is.words.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    return hasWords && was.number && is.number && was.words == is.words && *is.number < *was.number;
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
    std::size_t seenNow = 0;
    for (const Effects::Active& effect : effects.active()) {
        if (!saysSomething(effect.kind) || effects.waitsUnseen(effect))
            continue;
        const bool known = std::any_of(m_effects.begin(), m_effects.end(), [&](const Seen& before) {
            return before.kind == effect.kind && before.object == effect.object.id() && before.at == effect.at && before.text == effect.text
                && before.screen == effect.screen && before.age <= effect.age;
        });
        if (!known)
            addOnce(view.announcements, wordsFor(effect));
        Seen& seen = nextOf(m_nowSeen, seenNow);
        seen.kind = effect.kind;
        seen.object = effect.object.id();
        seen.at = effect.at;
        seen.text.assign(effect.text);
        seen.screen = effect.screen;
        seen.age = effect.age;
    }
    m_nowSeen.resize(seenNow);
    std::swap(m_effects, m_nowSeen);
}

void Announcements::collectTexts(const World& world, const AccessNames& names, AccessView& view)
{
    std::size_t shownNow = 0;
    for (const AccessText& text : view.texts) {
        Shown& shown = nextOf(m_nowTexts, shownNow);
        shown.id = text.id;
        shown.text.assign(text.text);
    }
    m_nowTexts.resize(shownNow);
    if (view.scene != m_scene) {
        m_scene.assign(view.scene);
        if (const GameObject* heading = world.findByName(names.heading); heading && heading->activeInHierarchy())
            if (const Text* label = heading->ui().text; label && !label->text.empty())
                addOnce(view.announcements, label->text);
    } else {
        for (const AccessText& text : view.texts) {
            const auto before = std::find_if(m_texts.begin(), m_texts.end(), [&](const Shown& shown) { return shown.id == text.id; });
            if (before == m_texts.end() || (before->text != text.text && !isCountdownStep(before->text, text.text)))
                addOnce(view.announcements, text.text);
        }
    }
    std::swap(m_texts, m_nowTexts);
}

}
