#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sidethink {

class AccessLabel;
class Button;
class GameObject;
class World;

// What an object is to input and to the screen in words, from its components.
struct ObjectKinds {
    const Button* button = nullptr;
    bool drag = false;
    bool drop = false;
    bool pointerDown = false;
    bool wayOut = false;
    bool decoration = false;
    const AccessLabel* label = nullptr;

    // A press or a drag on it reaches it through one of these.
    bool takesInput() const { return button || drag || drop || pointerDown; }
};

// Each object's kinds, by its slot, looked up among its components once for as
// long as the world's shape stays: components come and go, and slots change
// hands, only as it moves on (World::structureVersion). Looking them up is most of
// what finding the screen's controls would cost otherwise.
class KindsOfObjects {
public:
    // Forgets them all when the world's shape has moved on since the last call.
    void follow(const World& world);
    // A copy: looking up another object may move where they are kept.
    ObjectKinds of(const GameObject& object);

private:
    struct Known {
        bool looked = false;
        ObjectKinds kinds;
    };
    std::optional<std::uint64_t> m_structure;
    std::vector<Known> m_bySlot;
};

}
