#include "levels/answer/level_28.h"

#include "platform/ui/animation.h"
#include "platform/ui/text.h"
#include "progress/progress.h"

namespace sidethink {

namespace {

// Plays the clips the scene gives the pictures of a group: how it moves once solved.
void playClipsOf(const ObjectRef& group)
{
    if (GameObject* object = group.get())
        for (GameObject* picture : object->children())
            if (Animation* clip = picture->component<Animation>())
                clip->play();
}

}

void shakeDetection_level28::afterShake()
{
    setActive(cow1Before, false);
    setActive(cow2Before, false);
    for (const ObjectRef* shown : { &cow1After, &cow2After, &heart, &cow1, &cow2, &cow3, &cow4 })
        setActive(*shown, true);
}

void shakeDetection_level28::correct()
{
    playClipsOf(cow1After);
    playClipsOf(cow2After);
    // The heart has been tapped: held in sight, it says what it did, not what to do.
    if (GameObject* tapped = heart.get())
        if (Text* label = tapped->componentInChildren<Text>())
            label->text = "In love!";
    progress::completeLevel(engine(), 29);
}

}
