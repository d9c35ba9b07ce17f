#pragma once

#include "platform/core/result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace sidethink {

// How deep arrays and objects may nest in any file the game reads. Far beyond any
// file of ours, and shallow enough that everything that walks a value by recursion
// stays well inside a phone's stack.
inline constexpr int kDeepestJsonNesting = 256;

// The one way the game parses JSON: every file it reads goes through here, and no
// exception of the JSON library ever leaves it. Beyond plain JSON it refuses two
// keys of the same name in one object (the author meant one of them, and JSON would
// keep the last without a word) and nesting deeper than kDeepestJsonNesting.
// `source` names the text in the error ("scenes/level-01.json").
Result<nlohmann::json> parseJson(std::string_view text, std::string source);

}
