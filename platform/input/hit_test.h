#pragma once

#include "platform/core/vector.h"

namespace sidethink {

class CanvasOrder;
class GameObject;
class World;

// The object that a tap at `point` lands on: the topmost canvas first (see
// CanvasOrder), within it the object drawn last. Skipped: inactive objects,
// pictures and labels that do not catch the pointer, and everything under a group
// whose hit-blocking is off. The caller keeps `order`, so that a tap allocates
// nothing once it has grown; the form without it is for tests and tools.
GameObject* hitTest(const World& world, Vec2 point, CanvasOrder& order);
GameObject* hitTest(const World& world, Vec2 point);

}
