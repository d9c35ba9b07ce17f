#pragma once

#include <cassert>
#include <cstdint>
#include <limits>

namespace sidethink {

class GameObject;
class World;

// Which slot of the world an object lives in, and which of the slot's tenants it is.
struct ObjectId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;

    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

// A reference to a scene object that may be kept across frames: once the object is
// removed, the slot's generation moves on and get() answers nullptr.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(World& world, ObjectId id)
        : m_world(&world)
        , m_id(id)
    {
    }

    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const
    {
        GameObject* object = get();
        assert(object && "dereferencing a reference to a removed or unset scene object");
        return object;
    }
    GameObject& operator*() const { return *operator->(); }

    ObjectId id() const { return m_id; }
    bool isSet() const { return m_world != nullptr; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.m_world == b.m_world && a.m_id == b.m_id; }

private:
    World* m_world = nullptr;
    ObjectId m_id;
};

}
