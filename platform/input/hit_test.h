#pragma once

#include "platform/core/vector.h"

namespace sidethink {

class GameObject;
class World;

// The object that a tap at `point` lands on: the topmost canvas by sorting order
// first, within it the object drawn last. Skipped: inactive objects, pictures and
// labels that do not catch the pointer, and everything under a group whose
// hit-blocking is off.
GameObject* hitTest(const World& world, Vec2 point);

}
