#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/core/vector.h"
#include "platform/scene/builtin_component.h"

namespace sidethink {

// An axis-aligned box in world space; 2D boxes have no depth.
struct Bounds {
    Vec3 centre;
    Vec3 extents; // half the size on each axis

    Vec3 min() const { return centre - extents; }
    Vec3 max() const { return centre + extents; }
    // Boxes that only touch count as overlapping.
    bool overlaps(const Bounds& other) const
    {
        const Vec3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

// A 2D box collider centred on its object (plus an offset), in the object's units.
class BoxCollider2D final : public BuiltinComponent<BoxCollider2D> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider2D";
    static void describe(ClassBuilder<BoxCollider2D>& d)
    {
        d.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset).field("isTrigger", &BoxCollider2D::isTrigger);
    }

    Vec2 size { 100, 100 };
    Vec2 offset;
    bool isTrigger = false;

    Bounds worldBounds() const;
};

// A body the physics step moves: velocity in world units per second, and how
// strongly gravity pulls it.
class Rigidbody2D final : public BuiltinComponent<Rigidbody2D> {
public:
    static constexpr std::string_view kTypeName = "Rigidbody2D";
    static void describe(ClassBuilder<Rigidbody2D>& d) { d.field("velocity", &Rigidbody2D::velocity).field("gravityScale", &Rigidbody2D::gravityScale); }

    Vec2 velocity;
    float gravityScale = 0;
};

}
