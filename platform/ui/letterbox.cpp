/*
 * Scales and centres the logical screen in an output area, and converts window points to output
 * pixels.
 */
#include "platform/ui/letterbox.h"

#include <algorithm>

namespace sidethink {

Letterbox fitLetterbox(Vec2 areaMin, Vec2 areaSize)
{
    // Written as negations so that a NaN size also counts as empty.
    if (!(areaSize.x > 0) || !(areaSize.y > 0))
        return { 0, areaMin };
    // The tighter side decides: a 2160x1920 area gives min(2, 1) = 1.
    const float scale = std::min(areaSize.x / kScreenSize.x, areaSize.y / kScreenSize.y);
    const Vec2 used = kScreenSize * scale;
    return { scale, areaMin + (areaSize - used) * 0.5f };
}

Vec2 windowToOutput(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize)
{
    const float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
    return { windowPoint.x * sx, windowPoint.y * sy };
}

}
