#pragma once

#include "platform/feel/effects.h"
#include "platform/ui/draw_list.h"

namespace sidethink {

// Lists the shapes of one effect that draws on its own (a burst, a ripple, a rising
// text, confetti) over what the list holds. Effects on objects and the fade show
// through the objects and the faded picture instead, and add nothing here.
void addFeedbackShapes(const Effects::Active& effect, const FeelSettings& settings, DrawList& list);

}
