#pragma once

#include "platform/feel/effects.h"

#include <optional>
#include <string>
#include <string_view>

namespace sidethink::headless {

// The script's name of an effect kind ("right-answer", "wobble", ...), and back.
std::optional<Effects::Kind> parseEffectKind(std::string_view word);
std::string_view effectKindName(Effects::Kind kind);

}
