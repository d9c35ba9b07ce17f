#include "screens/sharing.h"

#include "platform/loop/engine.h"
#include "progress/progress.h"
#include "screens/short_notice.h"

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
    follow(insta, m_links.instagram, progress::kInstagramReward);
}

void sharing::facebook()
{
    follow(face, m_links.facebook, progress::kFacebookReward);
}

void sharing::shareFnc()
{
    engine().links().shareText(m_links.shareText);
    grant(progress::kShareReward, progress::kShareRewardPoints);
}

// A link the host refused or could not open was never shown to the player, so it
// pays nothing, and a notice says so; the button is still there to try again.
void sharing::follow(const ObjectRef& button, const std::string& link, std::string_view rewardKey)
{
    if (engine().links().openLink(link)) {
        grant(rewardKey, progress::kFollowRewardPoints);
        return;
    }
    if (const GameObject* pressed = button.get())
        shortNotice::showNear(*pressed, std::string(kCannotOpen));
}

// The points and the mark that they were paid reach the disk in one save, so a kill
// between them can never pay the same reward twice. The points card then counts up
// to the new balance at once, with the reward rising from it, as it does for an
// advert's reward: the player sees what the tap earned.
void sharing::grant(std::string_view rewardKey, std::int32_t points)
{
    if (taken(engine(), rewardKey))
        return;
    std::int32_t paid = 0;
    {
        const PreferenceStore::SaveTogether oneSave(engine().prefs());
        paid = progress::addPoints(engine(), points);
        engine().prefs().set(rewardKey, 1);
    }
    progress::showPoints(engine(), progress::PointsShown::Counted);
    progress::showPointsEarned(engine(), paid);
}

}
