#pragma once

#include "hosts/desktop/system/sdl_handles.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/letterbox.h"

#include <vector>

namespace sidethink::desktop {

// The triangles of a feedback shape (a disc, a ring, a bar with round ends) in
// output pixels, in one colour, appended to `out` for SDL_RenderGeometry. Curves
// take more segments the larger they show, so a small spark costs a few triangles.
void appendFlatShape(const DrawCommand& command, const Letterbox& box, SDL_Color colour, std::vector<SDL_Vertex>& out);

}
