#pragma once

#include <optional>
#include <string_view>

namespace sidethink {

// Ad-unit identifiers have the network's publisher/unit form: the fixed prefix, the
// publisher's 16-digit number, a slash and the unit's 10-digit number.
inline constexpr std::string_view kAdUnitPrefix = "sim-app-pub-";
inline constexpr std::size_t kPublisherDigits = 16;
inline constexpr std::size_t kUnitDigits = 10;

struct AdUnitId {
    std::string_view publisher;
    std::string_view unit;
};

// The two numbers of a well-formed identifier, or nothing.
std::optional<AdUnitId> parseAdUnitId(std::string_view id);

}
