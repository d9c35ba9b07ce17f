#pragma once

#include "platform/content/content_error.h"

namespace sidethink {

class ContentLibrary;

// Checks, with the rest of the content, that no two of a level's pictures and labels
// lie on each other: as the level starts, and in each state its scripts move it to
// that the content tells (what a solve switches on, where a drop puts the dragged
// picture, the path a walking picture takes). A picture meant to lie over another
// says so with an `IntendedOverlap` mark. Each fault names the level's file, both
// objects and the state.
void checkLevelOverlaps(const ContentLibrary& content, ContentErrors& errors);

}
