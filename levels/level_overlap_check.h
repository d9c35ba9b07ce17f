#pragma once

#include "platform/content/content_check.h"

namespace sidethink {

// A check, with the rest of the content, that no two of a scene's pictures and labels
// lie on each other: as the level starts, and in each state its scripts move it to
// that the content tells (what a solve switches on, where a drop puts the dragged
// picture, the path a walking picture takes). A picture meant to lie over another
// says so with an `IntendedOverlap` mark. It looks at each level twice: with its
// labels as the content sets them, and at the largest text, where they take the
// room the game gives them (see TextRoom), so that grown text covers nothing a
// state brings to it either. Each fault names the level's file, both objects and
// the state, and the text size when it is the largest. It looks at every scene, its
// faults said scene by scene by name: the screens other than levels, which lay
// badges on their buttons by design, only for what the largest text brings about.
ContentCheck levelOverlapCheck();

}
