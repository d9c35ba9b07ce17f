#pragma once

#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sidethink {

// The kinds of value that content can set on a component's field.
enum class FieldKind { Int, Float, Bool, Text, TextList, Color, Vec2, Vec3, Object, ObjectList, Component, Argument };

std::string_view fieldKindName(FieldKind kind);

// Whether a field of this kind names objects, which a copy of its component must
// point at the copies of.
constexpr bool refersToObjects(FieldKind kind)
{
    return kind == FieldKind::Object || kind == FieldKind::ObjectList || kind == FieldKind::Component;
}

// A component on an object, as content names it for a component reference field.
struct ComponentSlot {
    ObjectRef object;
    std::uint32_t index = 0;
};

// What a button passes to the operation it is bound to.
enum class ArgumentKind { None, Int, Text };
using ButtonArgument = std::variant<std::monostate, std::int32_t, std::string>;

using FieldValue = std::variant<std::int32_t, float, bool, std::string, std::vector<std::string>, Color, Vec2, Vec3, ObjectRef, std::vector<ObjectRef>, ComponentSlot, ButtonArgument>;

std::string_view argumentKindName(ArgumentKind kind);

// The number an Int or Float value holds; NaN for any other kind, which no range holds.
double numberIn(const FieldValue& value);
// A number as messages show it: "0", "0.5", "600".
std::string formatNumber(double number);

}
