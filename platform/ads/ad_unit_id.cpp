/*
 * Splits an ad-unit identifier by checking the prefix, cutting at the first slash and testing both
 * halves for exact length and plain digits.
 */
#include "platform/ads/ad_unit_id.h"

#include <algorithm>

namespace sidethink {

namespace {

bool allDigits(std::string_view text, std::size_t count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}

std::optional<AdUnitId> parseAdUnitId(std::string_view id)
{
    if (!id.starts_with(kAdUnitPrefix))
        return std::nullopt;
    id.remove_prefix(kAdUnitPrefix.size());
    const std::size_t slash = id.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    // Both views point into the caller's text. A second slash stays in the unit and fails the
    // digit test.
    const AdUnitId parts { id.substr(0, slash), id.substr(slash + 1) };
    if (!allDigits(parts.publisher, kPublisherDigits) || !allDigits(parts.unit, kUnitDigits))
        return std::nullopt;
    return parts;
}

}
