#pragma once

#include "ads/ad_manager.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

namespace sidethink {

// The offer of points for watching a rewarded advert. On the control that opens
// the offer it makes a box from `adbox`; on the box itself its buttons start the
// advert or just close the box. The box pays nothing: the controller pays when the
// advert reports an earned reward.
class rewardadboxHandler final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "rewardadboxHandler";

    static void describe(ClassBuilder<rewardadboxHandler>& d)
    {
        d.field("adbox", &rewardadboxHandler::adbox)
            .operation("create", &rewardadboxHandler::create)
            .operation("showAd", &rewardadboxHandler::showAd)
            .operation("destroyer", &rewardadboxHandler::destroyer)
            .looksUp("Canvas")
            .looksUpKept(std::string(AdManager::kObjectName));
    }

    ObjectRef adbox;

    void create();
    void showAd();
    void destroyer();
};

}
