#include "screens/sharing.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"

namespace sidethink {

namespace {

bool taken(Engine& engine, std::string_view rewardKey)
{
    return engine.prefs().get(rewardKey) == 1;
}

void hide(const ObjectRef& button)
{
    if (GameObject* object = button.get())
        object->setActive(false);
}

void hideWhatItGives(const ObjectRef& button)
{
    if (GameObject* object = button.get())
        for (GameObject* child : object->children())
            if (child->name() == sharing::kGivesLabel)
                child->setActive(false);
}

}

void sharing::onSceneStart()
{
    Engine& game = engine();
    const bool settingsScreen = game.scenes().activeScene() == progress::kSettingsScene;
    for (const auto& [button, key] : { std::pair { &insta, progress::kInstagramReward }, std::pair { &face, progress::kFacebookReward } }) {
        if (!taken(game, key))
            continue;
        if (settingsScreen)
            hideWhatItGives(*button);
        else
            hide(*button);
    }
    if (taken(game, progress::kShareReward))
        hide(share);
}

void sharing::instagram()
{
    follow(m_links.instagram, progress::kInstagramReward);
}

void sharing::facebook()
{
    follow(m_links.facebook, progress::kFacebookReward);
}

void sharing::shareFnc()
{
    engine().links().shareText(m_links.shareText);
    grant(progress::kShareReward, progress::kShareRewardPoints);
}

// A link the host refused or could not open was never shown to the player, so it
// pays nothing; the button is still there to try again.
void sharing::follow(const std::string& link, std::string_view rewardKey)
{
    if (engine().links().openLink(link))
        grant(rewardKey, progress::kFollowRewardPoints);
}

// The display is left as it is: the balance shows when the next scene starts. The
// points and the mark that they were paid reach the disk in one save, so a kill
// between them can never pay the same reward twice.
void sharing::grant(std::string_view rewardKey, std::int32_t points)
{
    if (taken(engine(), rewardKey))
        return;
    const PreferenceStore::SaveTogether oneSave(engine().prefs());
    progress::addPoints(engine(), points);
    engine().prefs().set(rewardKey, 1);
}

}
