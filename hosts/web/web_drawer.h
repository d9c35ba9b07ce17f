#pragma once

#include "platform/ui/draw_list.h"
#include "platform/ui/letterbox.h"

#include <vector>

namespace sidethink {
class World;
}

namespace sidethink::web {

// Turns what the shared draw list says into the page's canvas calls, placed by the
// letterbox in the canvas's pixels.
class WebDrawer {
public:
    void draw(const World& world, const Letterbox& box);

private:
    void drawPicture(const DrawCommand& command, const Letterbox& box);
    void drawLabel(const DrawCommand& command, const Letterbox& box);
    // The points of a partial fill's triangles, or none for a full picture.
    const float* fillPoints(const DrawCommand& command, int& count);

    DrawList m_list;
    std::vector<Vec2> m_triangles;
    std::vector<float> m_points;
};

}
