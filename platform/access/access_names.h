#pragma once

#include <string>

namespace sidethink {

// The objects whose labels the view reads out on their own, by their names in the
// scenes; a scene without one of them simply has none of that.
struct AccessNames {
    std::string question = "Question";
    std::string hint = "Hint";
    std::string points = "PointTxt";
    // A screen's heading, said when the screen comes in ("Solved!", "Skipped").
    std::string heading = "Heading";
};

}
