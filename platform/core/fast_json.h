#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace sidethink {

// Reads a file into the same value nlohmann::json::parse would build, in about
// half the time its lexer needs for our pretty-printed scenes. Answers nullopt for
// anything it is not sure of (malformed text, duplicate keys, numbers that overflow
// a double, nesting deeper than parseJson allows); parseJson then reads it the
// careful way, and its messages are the ones authors see.
std::optional<nlohmann::json> readJsonFast(std::string_view text);

}
