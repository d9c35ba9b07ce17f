#pragma once

#include <string>
#include <string_view>

namespace sidethink {
class GameObject;
class World;
}

namespace sidethink::headless {

struct TargetLookup {
    GameObject* object = nullptr;
    std::string problem; // why nothing was found
};

// A script's target: a path of object names from a root of the scene
// ("Canvas/Keypad/Key 7"), or a name that only one object of the scene has.
// Switched-off objects count, so a script can check that something is hidden.
TargetLookup lookUpTarget(const World& world, std::string_view target);

}
