#pragma once

#include "platform/content/content_error.h"
#include "platform/feel/feel_settings.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sidethink {

// Reads feel.json: sections named as FeelSettings names them ("fade",
// "rightAnswer", ...), each holding some of its numbers and "#rrggbb[aa]" colours.
// Unknown sections and keys, values of the wrong kind and negative sizes or times
// are content errors naming the file and the key; what is left out keeps its default.
// "clips" holds one section per named clip ("clips": {"peek": {...}}), offsets as [x, y].
FeelSettings readFeelSettings(const nlohmann::json& document, const std::string& file, ContentErrors& errors);

}
