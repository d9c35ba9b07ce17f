#pragma once

#include "platform/behaviour/field_value.h"
#include "platform/core/result.h"

#include "platform/json/json.h"

#include <optional>
#include <string>
#include <vector>

namespace sidethink {

// Object, object-list and component fields point at other objects, which only exist
// once the whole file is built; every other kind is read on the spot.
bool isReferenceKind(FieldKind kind);

// Reads a value for a field of a plain kind. A mismatch is an error whose message
// says what was expected and what the file holds instead; the caller adds where.
Result<FieldValue> parsePlainValue(const Json& json, FieldKind kind);

// A button passes no argument (null), one integer or one text.
Result<ButtonArgument> parseButtonArgument(const Json& json);

// Where a reference points, as the file writes it: an object path from a root of
// the same file, a template by name, or nothing.
struct ReferenceTarget {
    enum class Kind { None, Path, Template };
    Kind kind = Kind::None;
    std::string name;
};

// Reads what a reference field of `kind` points at: one target, or a list of them
// for an object list. The targets are looked up later, once the file is built.
Result<std::vector<ReferenceTarget>> parseReferenceTargets(const Json& json, FieldKind kind);

// "#rrggbb" or "#rrggbbaa", each channel 00..ff.
std::optional<Color> parseColor(std::string_view hex);

// A short rendering of a value for messages: `"seven"`, `1.5`, `[1, 2]`.
std::string describeJson(const Json& json);

}
