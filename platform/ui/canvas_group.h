#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/scene/builtin_component.h"
#include "platform/scene/game_object.h"

namespace sidethink {

// Settings shared by an object and everything under it. With hit-blocking off the
// pointer passes through the whole group to what lies beneath; a dragged object
// switches it off so the drop reaches the target under the finger.
class CanvasGroup final : public BuiltinComponent<CanvasGroup> {
public:
    static constexpr std::string_view kTypeName = "CanvasGroup";
    void claimUiPart(UiParts& parts) override { UiParts::claim(parts.group, *this); }
    static void describe(ClassBuilder<CanvasGroup>& d) { d.field("blocksRaycasts", &CanvasGroup::blocksRaycasts).field("alpha", &CanvasGroup::alpha).within(0, 1); }

    bool blocksRaycasts = true;
    float alpha = 1;
};

}
