#pragma once

#include "platform/content/content_check.h"
#include "platform/core/vector.h"

namespace sidethink {

// How far apart two opaque colours read, from 1 (the same) to 21 (black on white),
// from their relative luminance as the usual accessibility guidelines define it.
float contrastRatio(Color text, Color backdrop);

// Every label of every scene and template, as it is drawn when the scene opens,
// must stand out from what is drawn under it (the backdrop, a panel, a button, a
// picture's plain colour, dimming layers blended in): 4.5:1, or 3:1 for text of
// 40 px and up. Emoji pictures under a label are looked through, since their
// colours are not the content's. Each label that fails is an error on its colour.
// Each scene is read on its own, no other scene's pictures under it.
ContentCheck textContrastCheck();

}
