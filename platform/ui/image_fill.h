#pragma once

#include "platform/core/vector.h"
#include "platform/ui/image.h"

#include <vector>

namespace sidethink {

// How much of a picture a partial fill shows.
struct FillSettings {
    Image::FillMethod method = Image::FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
};

FillSettings fillSettingsOf(const Image& image);

// The part of a picture that a fill shows, as a list of triangles (three points
// each) in the picture's own square: (0,0) its bottom-left corner, (1,1) its top-right.
//   Horizontal  origin 0 grows from the left edge, 1 from the right.
//   Vertical    origin 0 grows from the bottom edge, 1 from the top.
//   Radial90    turns about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180   turns about the middle of an edge: 0 bottom, 1 left, 2 top, 3 right.
//   Radial360   turns about the centre, starting towards 0 bottom, 1 right, 2 top, 3 left.
// A radial fill sweeps clockwise or counter-clockwise across the whole picture as the
// amount goes from 0 to 1. Origins outside 0..3 (0..1 for the straight fills) wrap round.
void fillTriangles(const FillSettings& fill, std::vector<Vec2>& triangles);

}
