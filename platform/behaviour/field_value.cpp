/*
 * Gives the wording for kinds and numbers in messages about content, and reads numbers out of
 * values for the range checks.
 */
#include "platform/behaviour/field_value.h"

#include <array>
#include <charconv>
#include <limits>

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
    // Reached only by a value outside the enum, as each enumerator returns above.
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

double numberIn(const FieldValue& value)
{
    // Only these two alternatives count as numbers: a bool true gives NaN, not 1.
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number;
    if (const auto* number = std::get_if<float>(&value))
        return *number;
    // Comparisons such as >= and > are false for NaN, so both within and above refuse it.
    return std::numeric_limits<double>::quiet_NaN();
}

std::string formatNumber(double number)
{
    // The shortest form of a double takes at most 24 characters, so 32 are enough. A widened float
    // shows its extra digits: 0.1f comes out as 0.10000000149011612.
    std::array<char, 32> text {};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), number);
    // to_chars writes no terminator, so the text must end at written.ptr.
    return std::string(text.data(), written.ptr);
}

}
