#include "platform/ui/frame_damage.h"

#include <algorithm>
#include <limits>

namespace sidethink {

PixelRect bounding(PixelRect a, PixelRect b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return { left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top };
}

PixelRect overlap(PixelRect a, PixelRect b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const PixelRect shared { left, top, std::min(a.x + a.w, b.x + b.w) - left, std::min(a.y + a.h, b.y + b.h) - top };
    return shared.empty() ? PixelRect {} : shared;
}

std::span<const PixelRect> FrameDamage::changedAreas(std::span<const DrawnPiece> pieces, PixelRect output, std::span<const PixelRect> covered)
{
    m_areas.clear();
    if (!m_known || output != m_output) {
        m_areas.push_back(output);
    } else if (pieces.size() == m_last.size()) {
        // The same number of pieces: the usual case of things that moved or changed
        // in place, each set against the one it was.
        for (std::size_t at = 0; at < pieces.size(); ++at)
            if (pieces[at] != m_last[at]) {
                addArea(overlap(m_last[at].area, output));
                addArea(overlap(pieces[at].area, output));
            }
    } else {
        // Pieces came or went: those the frames share at the bottom and at the top
        // stand, everything between them is drawn again.
        const std::size_t shorter = std::min(pieces.size(), m_last.size());
        std::size_t bottom = 0;
        while (bottom < shorter && pieces[bottom] == m_last[bottom])
            ++bottom;
        std::size_t top = 0;
        while (top < shorter - bottom && pieces[pieces.size() - 1 - top] == m_last[m_last.size() - 1 - top])
            ++top;
        for (std::size_t at = bottom; at < m_last.size() - top; ++at)
            addArea(overlap(m_last[at].area, output));
        for (std::size_t at = bottom; at < pieces.size() - top; ++at)
            addArea(overlap(pieces[at].area, output));
    }
    if (m_areas.empty() || m_areas.front() != output)
        for (const PixelRect& area : covered)
            addArea(overlap(area, output));
    m_last.assign(pieces.begin(), pieces.end());
    m_output = output;
    m_known = true;
    return m_areas;
}

void FrameDamage::addArea(PixelRect area)
{
    if (area.empty())
        return;
    m_areas.push_back(area);
    // Two areas are drawn as one where that draws no more pixels than the two
    // apart (one holds the other, or they line up), or where there are too many.
    for (;;) {
        std::size_t bestA = 0, bestB = 0;
        long long leastGrowth = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < m_areas.size(); ++a)
            for (std::size_t b = a + 1; b < m_areas.size(); ++b) {
                const long long growth = bounding(m_areas[a], m_areas[b]).area() - m_areas[a].area() - m_areas[b].area();
                if (growth < leastGrowth) {
                    leastGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        if (leastGrowth == std::numeric_limits<long long>::max() || (leastGrowth > 0 && m_areas.size() <= kMostAreas))
            return;
        m_areas[bestA] = bounding(m_areas[bestA], m_areas[bestB]);
        m_areas.erase(m_areas.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}
