/*
 * Tells the class builder, for each C++ field type, which kind of value content writes, how that
 * value gets into the field and how the field's object references are remapped. Types that
 * FieldValue holds directly share one plain version, and reference types put their own remap in
 * its place. The general template is only declared, so describing a field of an unlisted type
 * fails to compile.
 */
#pragma once

#include "platform/behaviour/field_value.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

#include <concepts>
#include <string>

namespace sidethink {

// How a C++ field type maps to what content writes for it.
template<typename T>
struct FieldTraits;

template<typename T, FieldKind K>
struct PlainFieldTraits {
    static constexpr FieldKind kind = K;
    // std::get throws unless the value holds exactly T, with no conversion between numbers: an
    // int32 1 given to a float field throws, so the value must already match the field's kind.
    static void assign(T& field, FieldValue&& value) { field = std::get<T>(std::move(value)); }
    static void remap(T&, const ReferenceRemap&) { }
};

template<> struct FieldTraits<std::int32_t> : PlainFieldTraits<std::int32_t, FieldKind::Int> { };
template<> struct FieldTraits<float> : PlainFieldTraits<float, FieldKind::Float> { };
template<> struct FieldTraits<bool> : PlainFieldTraits<bool, FieldKind::Bool> { };
template<> struct FieldTraits<std::string> : PlainFieldTraits<std::string, FieldKind::Text> { };
template<> struct FieldTraits<std::vector<std::string>> : PlainFieldTraits<std::vector<std::string>, FieldKind::TextList> { };
template<> struct FieldTraits<Color> : PlainFieldTraits<Color, FieldKind::Color> { };
template<> struct FieldTraits<Vec2> : PlainFieldTraits<Vec2, FieldKind::Vec2> { };
template<> struct FieldTraits<Vec3> : PlainFieldTraits<Vec3, FieldKind::Vec3> { };
template<> struct FieldTraits<ButtonArgument> : PlainFieldTraits<ButtonArgument, FieldKind::Argument> { };

template<>
struct FieldTraits<ObjectRef> : PlainFieldTraits<ObjectRef, FieldKind::Object> {
    // Hides the plain version's empty remap; callers name the traits type, so this one is chosen
    // at compile time.
    static void remap(ObjectRef& field, const ReferenceRemap& remap) { field = remap.map(field); }
};

template<>
struct FieldTraits<std::vector<ObjectRef>> : PlainFieldTraits<std::vector<ObjectRef>, FieldKind::ObjectList> {
    static void remap(std::vector<ObjectRef>& field, const ReferenceRemap& remap)
    {
        for (ObjectRef& entry : field)
            entry = remap.map(entry);
    }
};

// A component reference names the component type it wants through T::kTypeName.
template<typename T>
struct FieldTraits<ComponentRef<T>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static void assign(ComponentRef<T>& field, FieldValue&& value)
    {
        // The slot holds just an object and an index, so nothing here checks that the component is
        // a T; the builder's acceptsComponent is the test for that.
        auto slot = std::get<ComponentSlot>(std::move(value));
        field = ComponentRef<T>(slot.object, slot.index);
    }
    static void remap(ComponentRef<T>& field, const ReferenceRemap& remap) { field = remap.map(field); }
};

}
