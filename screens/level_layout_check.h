#pragma once

#include "platform/content/content_check.h"

namespace sidethink {

// The rules of a level scene's layout that play relies on, checked with the rest
// of the content before the game starts. Each fault names the level's file, the
// object and what it lies under.
// - A level's pictures, labels and whatever takes a tap keep out of the bars' places:
//   the top bar's buttons with what they carry (the points card where the bar raises
//   it), with a margin around the hint and skip buttons, and the banner advert's
//   strip. Backdrops, the shapes and plain colours that
//   take no tap, may lie beneath them.
void checkLevelLayout(const BuiltScene& scene, ContentErrors& errors);

}
