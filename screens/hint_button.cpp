#include "screens/hint_button.h"

#include "platform/loop/engine.h"
#include "platform/ui/text.h"
#include "progress/progress.h"
#include "screens/short_notice.h"

#include <charconv>

namespace sidethink {

std::string clueHandler::levelText(std::string_view scene)
{
    constexpr std::size_t kOneDigitName = 7; // "Level 1"
    if (scene.size() == kOneDigitName)
        return std::string(scene.substr(kOneDigitName - 1));
    return std::string(scene.substr(scene.size() < 2 ? 0 : scene.size() - 2));
}

// The entry of `clues` for the level the scene name gives, or nothing in a scene
// whose name gives no level the list has a hint for.
std::optional<std::size_t> clueHandler::hintIndex(std::string_view scene)
{
    m_levelStr = levelText(scene);
    std::int32_t level = 0;
    const auto [end, error] = std::from_chars(m_levelStr.data(), m_levelStr.data() + m_levelStr.size(), level);
    if (error != std::errc() || end != m_levelStr.data() + m_levelStr.size())
        return std::nullopt;
    if (level < 1 || level > progress::kLevelCount || static_cast<std::size_t>(level) > clues.size())
        return std::nullopt;
    return static_cast<std::size_t>(level - 1);
}

// A hint that asks for a shake, where there is no phone to shake, says how to
// shake here too.
std::string clueHandler::shownHint(const std::string& hint, const std::string& shakeStandIn)
{
    if (shakeStandIn.empty() || hint.find("shake") == std::string::npos)
        return hint;
    return hint + "\n" + shakeStandIn;
}

// Too few points: no box and no points spent, only a notice that says so. Outside
// the level scenes the button does nothing at all.
void clueHandler::spawnClue()
{
    if (engine().prefs().get(progress::kPoints) < progress::kHintCost) {
        shortNotice::sayTooFewPoints(gameObject(), progress::kHintCost, "for a hint");
        return;
    }
    const auto hint = hintIndex(engine().scenes().activeScene());
    GameObject* box = clueBox.get();
    if (!hint || !box || !box->componentInChildren<Text>())
        return;

    GameObject& copy = engine().world().copy(*box, parent.get(), CopyPlacement::KeepLocalPlacement);
    copy.componentInChildren<Text>()->text = shownHint(clues[*hint], engine().input().shakeStandIn());

    progress::spendPoints(engine(), progress::kHintCost);
    progress::showPoints(engine(), progress::PointsShown::Counted);
}

}
