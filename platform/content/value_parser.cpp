#include "platform/content/value_parser.h"

#include "platform/core/hex_digit.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace sidethink {

namespace {


// Long values are cut so that one message stays one readable line.
constexpr std::size_t kLongestShownValue = 40;

std::string expected(std::string_view what, const Json& got, std::string_view why = {})
{
    std::string problem = "expected " + std::string(what) + ", got " + describeJson(got);
    if (!why.empty())
        problem += " (" + std::string(why) + ")";
    return problem;
}

// A value the field cannot take, said as what was expected and what the file holds.
Error mismatch(std::string problem)
{
    return Error { Error::Kind::Malformed, {}, {}, std::move(problem) };
}

Result<std::int32_t> readInt(const Json& value)
{
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const std::string_view what = fieldKindName(FieldKind::Int);
    if (value.isUnsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax))
            return mismatch(expected(what, value, "out of the 32-bit range"));
        return static_cast<std::int32_t>(number);
    }
    if (value.isInteger()) {
        const auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax)
            return mismatch(expected(what, value, "out of the 32-bit range"));
        return static_cast<std::int32_t>(number);
    }
    if (value.isFloat()) {
        // 3.0 is an integer written loosely; 3.5 is not one at all.
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::trunc(number) != number)
            return mismatch(expected(what, value));
        if (number < kMin || number > kMax)
            return mismatch(expected(what, value, "out of the 32-bit range"));
        return static_cast<std::int32_t>(number);
    }
    return mismatch(expected(what, value));
}

Result<float> readFloat(const Json& value, std::string_view what)
{
    if (!value.isNumber())
        return mismatch(expected(what, value));
    const auto number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number))
        return mismatch(expected(what, value, "out of range"));
    return number;
}

// Reads [x, y] or [x, y, z] into `out`, which holds `count` floats.
Result<void> readFloats(const Json& value, std::size_t count, std::string_view what, float* out)
{
    if (!value.isArray() || value.size() != count)
        return mismatch(expected(what, value));
    for (std::size_t i = 0; i < count; ++i) {
        const Result<float> number = readFloat(value[i], what);
        if (!number)
            return mismatch(expected(what, value));
        out[i] = *number;
    }
    return {};
}

Result<std::vector<std::string>> readTexts(const Json& value)
{
    const std::string_view what = fieldKindName(FieldKind::TextList);
    if (!value.isArray())
        return mismatch(expected(what, value));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].isString())
            return mismatch(expected(what, value, "item [" + std::to_string(i) + "] is not a text"));
        texts.push_back(value[i].get<std::string>());
    }
    return texts;
}

std::optional<ReferenceTarget> readTarget(const Json& value)
{
    if (value.isNull())
        return ReferenceTarget {};
    if (value.isString())
        return ReferenceTarget { ReferenceTarget::Kind::Path, value.get<std::string>() };
    if (value.isObject() && value.size() == 1 && value.contains("template") && value["template"].isString())
        return ReferenceTarget { ReferenceTarget::Kind::Template, value["template"].get<std::string>() };
    return std::nullopt;
}

}

bool isReferenceKind(FieldKind kind)
{
    return refersToObjects(kind);
}

Result<FieldValue> parsePlainValue(const Json& value, FieldKind kind)
{
    const std::string_view what = fieldKindName(kind);
    switch (kind) {
    case FieldKind::Int: {
        Result<std::int32_t> number = readInt(value);
        if (!number)
            return std::move(number).error();
        return FieldValue(*number);
    }
    case FieldKind::Float: {
        Result<float> number = readFloat(value, what);
        if (!number)
            return std::move(number).error();
        return FieldValue(*number);
    }
    case FieldKind::Bool:
        if (value.isBool())
            return FieldValue(value.get<bool>());
        break;
    case FieldKind::Text:
        if (value.isString())
            return FieldValue(value.get<std::string>());
        break;
    case FieldKind::TextList: {
        Result<std::vector<std::string>> texts = readTexts(value);
        if (!texts)
            return std::move(texts).error();
        return FieldValue(std::move(*texts));
    }
    case FieldKind::Color:
        if (value.isString())
            if (auto color = parseColor(value.text()))
                return FieldValue(*color);
        break;
    case FieldKind::Vec2: {
        float parts[2];
        if (Result<void> read = readFloats(value, 2, what, parts); !read)
            return std::move(read).error();
        return FieldValue(Vec2 { parts[0], parts[1] });
    }
    case FieldKind::Vec3: {
        float parts[3];
        if (Result<void> read = readFloats(value, 3, what, parts); !read)
            return std::move(read).error();
        return FieldValue(Vec3 { parts[0], parts[1], parts[2] });
    }
    case FieldKind::Argument: {
        Result<ButtonArgument> argument = parseButtonArgument(value);
        if (!argument)
            return std::move(argument).error();
        return FieldValue(std::move(*argument));
    }
    case FieldKind::Object:
    case FieldKind::ObjectList:
    case FieldKind::Component:
        return mismatch("a reference is read once the file is built, not as a plain value");
    }
    return mismatch(expected(what, value));
}

Result<ButtonArgument> parseButtonArgument(const Json& value)
{
    if (value.isNull())
        return ButtonArgument {};
    if (value.isString())
        return ButtonArgument(value.get<std::string>());
    if (value.isNumber()) {
        Result<std::int32_t> number = readInt(value);
        if (!number)
            return std::move(number).error();
        return ButtonArgument(*number);
    }
    return mismatch(expected("an integer or a text", value));
}

Result<std::vector<ReferenceTarget>> parseReferenceTargets(const Json& value, FieldKind kind)
{
    const std::string what = std::string(fieldKindName(kind)) + ", {\"template\": \"Name\"} or null";
    if (kind != FieldKind::ObjectList) {
        if (auto target = readTarget(value))
            return std::vector<ReferenceTarget> { *target };
        return mismatch(expected(what, value));
    }
    if (!value.isArray())
        return mismatch(expected(what, value));
    std::vector<ReferenceTarget> targets;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto target = readTarget(value[i]);
        if (!target)
            return mismatch(expected(what, value, "item [" + std::to_string(i) + "] is none of these"));
        targets.push_back(std::move(*target));
    }
    return targets;
}

std::optional<Color> parseColor(std::string_view hex)
{
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9))
        return std::nullopt;
    float channels[4] = { 1, 1, 1, 1 };
    for (std::size_t i = 0; 1 + 2 * i < hex.size(); ++i) {
        const int high = hexDigitValue(hex[1 + 2 * i]);
        const int low = hexDigitValue(hex[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color { channels[0], channels[1], channels[2], channels[3] };
}

namespace {

std::string dumpScalar(const Json& value)
{
    return value.dump();
}

// Writes the value as dump() would on one line, but stops once `out` is longer
// than `budget`: a value nested thousands deep is cut short before its depth is
// ever walked, since every level adds at least one character.
void appendShort(std::string& out, const Json& value, std::size_t budget)
{
    if (out.size() > budget)
        return;
    if (value.isArray()) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            if (out.size() > budget)
                return;
            if (!first)
                out += ',';
            first = false;
            appendShort(out, item, budget);
        }
        out += ']';
    } else if (value.isObject()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.members()) {
            if (out.size() > budget)
                return;
            if (!first)
                out += ',';
            first = false;
            out += dumpScalar(key) + ':';
            appendShort(out, item, budget);
        }
        out += '}';
    } else {
        out += dumpScalar(value);
    }
}

}

std::string describeJson(const Json& value)
{
    std::string shown;
    appendShort(shown, value, kLongestShownValue);
    if (shown.size() <= kLongestShownValue)
        return shown;
    std::size_t cut = kLongestShownValue - 3;
    // Never cut a multi-byte character in half.
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
        --cut;
    return shown.substr(0, cut) + "...";
}

}
