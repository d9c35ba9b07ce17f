#include "screens/top_bar.h"

#include "platform/loop/engine.h"
#include "platform/ui/layout_frame.h"
#include "progress/progress.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sidethink {

namespace {

// The advert pacing inside levels: the interstitial slot each odd level shows when
// it opens. Every other scene shows none.
constexpr std::array<std::pair<std::string_view, int>, 15> kInterstitialSlots { {
    { "Level 1", 1 },
    { "Level 3", 2 },
    { "Level 5", 3 },
    { "Level 7", 4 },
    { "Level 9", 5 },
    { "Level 11", 6 },
    { "Level 13", 6 },
    { "Level 15", 6 },
    { "Level 17", 6 },
    { "Level 19", 6 },
    { "Level 21", 6 },
    { "Level 23", 6 },
    { "Level 25", 6 },
    { "Level 27", 6 },
    { "Level 29", 6 },
} };

void showSlot(AdManager& controller, int slot)
{
    constexpr std::array<void (AdManager::*)(), 6> kShows {
        &AdManager::loadInter1, &AdManager::loadInter2, &AdManager::loadInter3,
        &AdManager::loadInter4, &AdManager::loadInter5, &AdManager::loadInter6,
    };
    (controller.*kShows[static_cast<std::size_t>(slot - 1)])();
}

// The size the points are set at: the label's own, or smaller where a long balance
// would not fit its width (both in the label's units). A digit of the bold face is
// about 0.7 of the font's size wide, and a tenth of the label is kept free so the
// number never touches the star or the plus beside it.
float pointsFontSize(float fullSize, float labelWidth, std::size_t characters)
{
    constexpr float kDigitWidth = 0.7f;
    constexpr float kUsedShare = 0.9f;
    if (characters == 0)
        return fullSize;
    return std::min(fullSize, labelWidth * kUsedShare / (kDigitWidth * static_cast<float>(characters)));
}

}

// The scene is expected to hold all three objects; a missing one only skips its step.
void inGameCurrencyDisplayHandler::onCreated()
{
    World& world = engine().world();
    if (GameObject* display = world.findByName(progress::kPointsDisplay))
        if (auto* label = display->component<Text>())
            m_text = ComponentRef<Text>(*label);
    if (Text* label = m_text.get()) {
        label->text = std::to_string(engine().prefs().get(progress::kPoints));
        m_fullFontSize = label->fontSize;
    }

    // Relative to where the scene placed it, once per bar.
    if (GameObject* paper = world.findByName("Paper Bck"))
        paper->setWorldPosition(paper->worldPosition() + Vec3 { 0, kPaperRise, 0 });

    if (AdManager* controller = AdManager::find(world))
        m_admanager = ComponentRef<AdManager>(*controller);

    const std::string& scene = engine().scenes().activeScene();
    for (const auto& [name, slot] : kInterstitialSlots)
        if (scene == name)
            if (AdManager* controller = m_admanager.get())
                showSlot(*controller, slot);
}

// The balance can change at any point of a frame; it is fitted once all have run,
// before the frame is drawn.
void inGameCurrencyDisplayHandler::onLateFrame()
{
    if (Text* label = m_text.get())
        label->fontSize = pointsFontSize(m_fullFontSize, frameOf(label->owner()).size.x, label->text.size());
}

void inGameCurrencyDisplayHandler::levels()
{
    engine().scenes().load(progress::kLevelsScene);
}

void inGameCurrencyDisplayHandler::settings()
{
    engine().scenes().load(progress::kSettingsScene);
}

void inGameCurrencyDisplayHandler::howtoplay()
{
    engine().scenes().load(progress::kHowToPlayScene);
}

void inGameCurrencyDisplayHandler::mainmenu()
{
    engine().scenes().load(progress::kMenuScene);
}

}
