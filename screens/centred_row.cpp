#include "screens/centred_row.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sidethink {

void CentredRow::onLateFrame()
{
    std::vector<RectTransform*> shown;
    for (const ObjectRef& card : cards)
        if (GameObject* object = card.get(); object && object->activeSelf())
            if (auto* rect = object->component<RectTransform>())
                shown.push_back(rect);
    const float middle = (float(shown.size()) - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Vec2 at = shown[i]->anchoredPosition();
        const float x = (float(i) - middle) * spacing;
        if (at.x != x)
            shown[i]->setAnchoredPosition({ x, at.y });
    }
}

}
