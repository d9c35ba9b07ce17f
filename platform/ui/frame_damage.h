#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sidethink {

// A rectangle of whole output pixels, top-left corner first.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
PixelRect bounding(PixelRect a, PixelRect b);
// Where the two overlap; empty where they do not.
PixelRect overlap(PixelRect a, PixelRect b);

// One thing a frame draws, as far as what it leaves on the output: the pixels it
// can touch and a number for how it looks there (an empty area draws nothing).
struct DrawnPiece {
    PixelRect area;
    std::uint64_t look = 0;
    friend bool operator==(const DrawnPiece&, const DrawnPiece&) = default;
};

// What a frame changes on an output that still holds the last frame drawn, found
// from the pieces each draws, bottom first. A pixel shows the same as long as the
// pieces that touch it are the same ones in the same order, so the pieces the two
// frames share, in order, change nothing; the areas of the rest, the last frame's
// and this one's, are what must be drawn again. A host that keeps its last picture
// redraws only those, clipped to each.
class FrameDamage {
public:
    // Beyond this many areas the two nearest are drawn as one.
    static constexpr std::size_t kMostAreas = 4;

    // The areas of `output` to draw again for the frame of `pieces`: none when it
    // shows what the last one showed, all of `output` when there was no last one
    // (or it was forgotten, or drawn on an output of another size). `covered` is
    // where the host drew over the last frame (its overlays), drawn again too.
    std::span<const PixelRect> changedAreas(std::span<const DrawnPiece> pieces, PixelRect output, std::span<const PixelRect> covered = {});
    // What the output holds is no longer known: the next frame is drawn whole.
    void forget() { m_known = false; }

private:
    void addArea(PixelRect area);

    std::vector<DrawnPiece> m_last;
    PixelRect m_output;
    bool m_known = false;
    std::vector<PixelRect> m_areas;
};

}
