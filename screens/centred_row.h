#pragma once

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/class_builder.h"
#include "platform/scene/object_ref.h"

#include <vector>

namespace sidethink {

// A row of cards of which some may be hidden, such as the start screen's follow and
// share cards once their rewards are taken: the cards still shown stand centred,
// `spacing` apart from centre to centre, at the height the scene gave them, with no
// gap where a hidden card stood. Only where they are drawn changes.
class CentredRow final : public Behaviour {
public:
    static constexpr ContentName kTypeName = "CentredRow";

    static void describe(ClassBuilder<CentredRow>& d)
    {
        d.field("cards", &CentredRow::cards).required().field("spacing", &CentredRow::spacing).within(0, 4000);
    }

    std::vector<ObjectRef> cards;
    float spacing = 340;

    // After every frame's updates, so a card hidden in that frame leaves no gap in
    // the picture drawn after it.
    void onLateFrame() override;
};

}
