#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

using PreferenceValues = std::map<std::string, std::int32_t, std::less<>>;

// What the text of a preference file holds. The file is a JSON object
// {"format": 1, "values": {KEY: INTEGER, ...}} with every integer in the 32-bit range.
struct DecodedStore {
    enum class Soundness {
        Sound,                // every value was read
        SomeValuesUnreadable, // the values in `values` were read, those of `droppedKeys` not
        NotAStore             // nothing could be read
    };

    Soundness soundness = Soundness::Sound;
    PreferenceValues values;
    std::vector<std::string> droppedKeys;
    // Unless sound: what was wrong, in one clause (the first unreadable value when
    // there are several).
    std::string problem;
};

// Never throws on any text: whatever is no JSON is a bad file.
DecodedStore decodeStore(std::string_view text);

std::string encodeStore(const PreferenceValues& values);

// A key as a log line shows it: quoted as in the file, and cut short when long.
std::string quotedKey(std::string_view key);

}
