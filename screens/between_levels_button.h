#pragma once

#include "ads/ad_manager.h"
#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"

namespace sidethink {

// The between-levels screen's continue button, and the one advert this screen
// would trigger on the way to level 3.
class textChanger final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "textChanger";

    static void describe(ClassBuilder<textChanger>& d)
    {
        d.operation("changeScene", &textChanger::changeScene).looksUpKept(std::string(AdManager::kObjectName));
    }

    void onSceneStart() override;
    void changeScene();
    Sequence wait();

private:
    ComponentRef<AdManager> m_manager;
};

}
