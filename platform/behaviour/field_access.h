#pragma once

#include "platform/behaviour/component_class.h"
#include "platform/behaviour/field_traits.h"

#include <cstddef>
#include <bit>

namespace sidethink {

// The steps for a field a class keeps as a member of type T, one set for every such
// field of every class: the field lies `offset` bytes into its class's part of the
// component.
template<typename T>
struct MemberFieldAccess {
    static T& in(const FieldInfo& field, Component& target)
    {
        // The target is not const, so neither is its part the description found.
        return *reinterpret_cast<T*>(const_cast<std::byte*>(field.classPart(target)) + field.offset);
    }
    static const T& in(const FieldInfo& field, const Component& target) { return *reinterpret_cast<const T*>(field.classPart(target) + field.offset); }

    static std::string set(const FieldInfo& field, Component& target, FieldValue&& value)
    {
        FieldTraits<T>::assign(in(field, target), std::move(value));
        return {};
    }
    static void copy(const FieldInfo& field, const Component& from, Component& to) { in(field, to) = in(field, from); }
    static void remap(const FieldInfo& field, Component& target, const ReferenceRemap& remap) { FieldTraits<T>::remap(in(field, target), remap); }

    static constexpr FieldAccess steps { &set, &copy, refersToObjects(FieldTraits<T>::kind) ? &remap : nullptr };
};

// Where a member lies in its class. Under the C++ ABI that g++, clang++ and
// emscripten follow, a pointer to a data member is the member's offset in bytes.
template<typename C, typename T>
std::ptrdiff_t memberOffset(T C::*member)
{
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a pointer to a data member is expected to hold the member's offset");
    return std::bit_cast<std::ptrdiff_t>(member);
}

// The class's own part of a component of that class, where its members' offsets start.
template<typename C>
const std::byte* classPartOf(const Component& component)
{
    return reinterpret_cast<const std::byte*>(&static_cast<const C&>(component));
}

template<typename Target>
bool isComponentOf(const Component& candidate)
{
    return dynamic_cast<const Target*>(&candidate) != nullptr;
}

}
