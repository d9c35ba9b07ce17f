#include "platform/core/parse_json.h"

#include "platform/json/json_read.h"

#include <optional>

namespace sidethink {

namespace {

// The byte at which arrays and objects first nest too deep, if they do. A plain
// scan, so that the check itself cannot run out of stack.
std::optional<std::size_t> tooDeepAt(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestJsonNesting)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

Error malformed(std::string source, std::string where, std::string message)
{
    return { Error::Kind::Malformed, std::move(source), std::move(where), std::move(message) };
}

}

Result<Json> parseJson(std::string_view text, std::string source)
{
    if (auto deep = tooDeepAt(text))
        return malformed(std::move(source), {},
            "arrays and objects nest more than " + std::to_string(kDeepestJsonNesting) + " deep at byte " + std::to_string(*deep));
    JsonRead read = readJson(text);
    // The first key given twice is told, unless the text stops being JSON before it.
    if (!read.repeated.empty()) {
        RepeatedKey& first = read.repeated.front();
        return malformed(std::move(source), std::move(first.where), "duplicate key \"" + first.key + "\"");
    }
    if (read.fault) {
        // Such as a number too large for any value the game reads.
        if (read.fault->kind == JsonFault::Kind::Overflow)
            return malformed(std::move(source), {}, "invalid JSON: " + read.fault->describe());
        return malformed(std::move(source), {}, "invalid JSON at " + read.fault->describe());
    }
    return std::move(*read.value);
}

Json parseKnownJson(std::string_view text)
{
    JsonRead read = readJson(text);
    return read.value ? std::move(*read.value) : Json();
}

}
