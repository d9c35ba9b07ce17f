#pragma once

#include "platform/core/vector.h"

#include <string>
#include <utility>
#include <vector>

namespace sidethink {

class GameObject;

// A picture a level's scripts move the scene to, beside the one it starts with, as
// far as the content tells it: what a solve switches on and off, where a drop puts
// the dragged picture, the path a walking or sliding picture takes.
struct LevelState {
    // A picture moved by `by` with everything it carries; swept, it is seen all along
    // the way there. One that walks out of the picture may leave the screen.
    struct Shift {
        const GameObject* object = nullptr;
        Vec2 by;
        bool swept = false;
        bool leavesScreen = false;
    };

    explicit LevelState(std::string how, std::vector<const GameObject*> on = {}, std::vector<const GameObject*> off = {}, std::vector<Shift> moves = {})
        : name(std::move(how))
        , shown(std::move(on))
        , hidden(std::move(off))
        , shifts(std::move(moves))
    {
    }

    // A picture that comes and goes and is no object of the scene, such as a falling
    // apple: the whole of its path, named by the object it starts from. Such pictures
    // pass each other.
    struct Passing {
        const GameObject* from = nullptr;
        Rect path;
    };

    std::string name; // says how the scene gets there, for a fault's message
    std::vector<const GameObject*> shown;
    std::vector<const GameObject*> hidden;
    std::vector<Shift> shifts;
    std::vector<const GameObject*> filled; // pictures drawn in full by then
    std::vector<Passing> passing;
    // Dragged pictures let go over what they were brought to, which they may cover.
    std::vector<std::pair<const GameObject*, const GameObject*>> broughtOver;
};

// The states the scripts of one built level scene move it to, in no particular order.
std::vector<LevelState> levelStates(const std::vector<GameObject*>& roots);

}
