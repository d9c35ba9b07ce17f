#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace sidethink {

// Reads a content file into the same value nlohmann::json::parse would build, in
// about half the time its lexer needs for our pretty-printed scenes. Answers
// nullopt for anything it is not sure of (malformed text, duplicate keys, numbers
// that overflow a double, very deep nesting); the caller then asks nlohmann, whose
// answer and error messages are the ones content authors see.
std::optional<nlohmann::json> readJsonFast(std::string_view text);

}
