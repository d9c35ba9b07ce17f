#include "screens/between_levels_caption.h"

#include "platform/loop/engine.h"

namespace sidethink {

void textchangeReal::onSceneStart()
{
    Text* label = text.get();
    if (texts.empty() || !label)
        return; // the content check makes sure neither happens in the game's scenes
    label->text = texts[static_cast<std::size_t>(engine().random().below(static_cast<std::int32_t>(texts.size())))];
}

}
