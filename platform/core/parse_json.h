#pragma once

#include "platform/core/result.h"
#include "platform/json/json.h"

#include <string>
#include <string_view>

namespace sidethink {

// How deep arrays and objects may nest in any file the game reads. Far beyond any
// file of ours, and shallow enough that everything that walks a value by recursion
// stays well inside a phone's stack.
inline constexpr int kDeepestJsonNesting = 256;

// The one way the game parses its content's JSON. Beyond plain JSON it refuses two
// keys of the same name in one object (the author meant one of them, and JSON would
// keep the last without a word) and nesting deeper than kDeepestJsonNesting.
// `source` names the text in the error ("scenes/level-01.json").
Result<Json> parseJson(std::string_view text, std::string source);

// A text that has parsed before, read again: its tree, or null if it is no JSON.
Json parseKnownJson(std::string_view text);

}
