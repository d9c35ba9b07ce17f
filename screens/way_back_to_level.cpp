#include "screens/way_back_to_level.h"

#include "platform/loop/engine.h"
#include "platform/ui/text.h"
#include "progress/progress.h"

namespace sidethink {

void WayBackToLevel::onSceneStart()
{
    const std::string& before = engine().scenes().previousScene();
    m_level = progress::levelOfScene(before) ? before : std::string();
    GameObject* shown = button.get();
    if (!shown)
        return;
    shown->setActive(!m_level.empty());
    if (Text* caption = shown->componentInChildren<Text>(); caption && !m_level.empty())
        caption->text = "Back to " + m_level;
}

void WayBackToLevel::goBack()
{
    if (!m_level.empty())
        engine().scenes().load(m_level);
}

}
