#include "ads/reward_offer_box.h"

#include "ads/ad_manager.h"
#include "platform/loop/engine.h"

namespace sidethink {

// One more box on every call, also while one is open.
void rewardadboxHandler::create()
{
    GameObject* canvas = engine().world().findByName("Canvas");
    GameObject* box = adbox.get();
    if (!canvas || !box)
        return;
    engine().world().copy(*box, canvas, CopyPlacement::KeepLocalPlacement);
}

// No test that a rewarded advert is ready: the box closes either way, and points
// come only if the advert reports an earned reward.
void rewardadboxHandler::showAd()
{
    if (AdManager* controller = AdManager::find(engine().world()))
        controller->showReward();
    gameObject().requestRemoval();
}

void rewardadboxHandler::destroyer()
{
    gameObject().requestRemoval();
}

}
