#pragma once

#include "platform/content/content_error.h"

namespace sidethink {

class ContentLibrary;

// The rules of the level scenes' layout that play relies on, checked with the rest
// of the content before the game starts. Each fault names the level's file, the
// object and what it lies under.
// - A level's pictures, labels and whatever takes a tap keep out of the bars' places:
//   the top bar's buttons with what they carry (the points card where the bar raises
//   it) and the banner advert's strip. Backdrops, the shapes and plain colours that
//   take no tap, may lie beneath them.
// - Nothing in a level that answers a tap lies under Play on the start screen or
//   Continue on the between-levels screen. Both open a level, and the second tap of
//   a quick double tap lands in that level before the player has seen it.
void checkLevelLayout(const ContentLibrary& content, ContentErrors& errors);

}
