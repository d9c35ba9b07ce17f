#include "platform/behaviour/field_value.h"

namespace sidethink {

std::string_view fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int: return "an integer";
    case FieldKind::Float: return "a number";
    case FieldKind::Bool: return "true or false";
    case FieldKind::Text: return "a text";
    case FieldKind::TextList: return "a list of texts";
    case FieldKind::Color: return "a colour (\"#rrggbb\" or \"#rrggbbaa\")";
    case FieldKind::Vec2: return "a vector [x, y]";
    case FieldKind::Vec3: return "a vector [x, y, z]";
    case FieldKind::Object: return "an object path";
    case FieldKind::ObjectList: return "a list of object paths";
    case FieldKind::Component: return "an object path to a component";
    case FieldKind::Argument: return "no argument (null), an integer or a text";
    }
    return "a value";
}

std::string_view argumentKindName(ArgumentKind kind)
{
    switch (kind) {
    case ArgumentKind::None: return "no argument";
    case ArgumentKind::Int: return "an integer";
    case ArgumentKind::Text: return "a text";
    }
    return "an argument";
}

}
