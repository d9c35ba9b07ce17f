#pragma once

#include "platform/content/content_error.h"
#include "platform/feel/feel_settings.h"

#include "platform/json/json.h"

#include <string>

namespace sidethink {

// Reads feel.json: sections named as FeelSettings names them ("fade",
// "rightAnswer", ...), each holding some of its numbers and "#rrggbb[aa]" colours.
// Unknown sections and keys, values of the wrong kind and negative sizes or times
// are content errors naming the file and the key; what is left out keeps its default.
// "clips" holds one section per named clip ("clips": {"peek": {...}}), offsets as [x, y].
FeelSettings readFeelSettings(const Json& document, const std::string& file, ContentErrors& errors);

}
