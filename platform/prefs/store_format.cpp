#include "platform/prefs/store_format.h"

#include "platform/core/result.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

namespace sidethink {

namespace {

using Json = nlohmann::json;

constexpr int kFormat = 1;
// Enough of a value or a key to recognise it in a log line; a file may hold megabytes of one.
constexpr std::size_t kShownCharacters = 60;

std::string cutShort(std::string text)
{
    if (text.size() <= kShownCharacters)
        return text;
    std::size_t end = kShownCharacters;
    // Never in the middle of a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text + "...";
}

// A value as a log line shows it. Arrays and objects are named, not printed: printing
// descends once per level of nesting, and a file can nest a million levels deep.
std::string describe(const Json& value)
{
    if (value.is_array())
        return "an array";
    if (value.is_object())
        return "an object";
    return cutShort(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Drops the library's "[json.exception.parse_error.101] " tag; the rest says where.
std::string withoutTag(const char* what)
{
    std::string text = what;
    if (const auto tagEnd = text.find("] "); tagEnd != std::string::npos)
        text.erase(0, tagEnd + 2);
    return text;
}

// The value as a 32-bit integer, or why it is none.
Result<std::int32_t> readInteger(const Json& value)
{
    const auto none = [&](const char* why) { return Error { Error::Kind::Malformed, {}, {}, describe(value) + why }; };
    using Limits = std::numeric_limits<std::int32_t>;
    // An unsigned number is only ever one too big for int64; both are checked
    // against the int32 range so 3000000000 can't wrap into a negative score.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Limits::max()))
            return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= Limits::min() && number <= Limits::max())
            return static_cast<std::int32_t>(number);
    } else {
        return none(", not an integer");
    }
    return none(", outside the 32-bit range");
}

DecodedStore notAStore(std::string problem)
{
    DecodedStore decoded;
    decoded.soundness = DecodedStore::Soundness::NotAStore;
    decoded.problem = std::move(problem);
    return decoded;
}

// Follows the parse to find keys given twice: JSON would keep the last of them
// without a word, and which one the file meant cannot be told. The keys inside
// "values" are collected; a repeated top-level key makes the file no store.
class RepeatedKeys {
public:
    explicit RepeatedKeys(std::vector<std::string>& values, std::string& topLevel)
        : m_values(values)
        , m_topLevel(topLevel)
    {
    }

    bool operator()(int depth, Json::parse_event_t event, const Json& parsed)
    {
        if (event == Json::parse_event_t::key && depth == 1) {
            m_topKey = parsed.get<std::string>();
            if (!m_topKeys.insert(m_topKey).second && m_topLevel.empty())
                m_topLevel = m_topKey;
        } else if (event == Json::parse_event_t::object_start && depth == 1) {
            m_inValues = m_topKey == "values";
            m_valueKeys.clear();
        } else if (event == Json::parse_event_t::key && depth == 2 && m_inValues) {
            std::string key = parsed.get<std::string>();
            if (!m_valueKeys.insert(key).second && std::find(m_values.begin(), m_values.end(), key) == m_values.end())
                m_values.push_back(std::move(key));
        }
        return true;
    }

private:
    std::vector<std::string>& m_values;
    std::string& m_topLevel;
    std::string m_topKey;
    std::set<std::string, std::less<>> m_topKeys;
    std::set<std::string, std::less<>> m_valueKeys;
    bool m_inValues = false;
};

DecodedStore decodeDocument(const Json& document, const std::vector<std::string>& repeatedValueKeys)
{
    if (!document.is_object())
        return notAStore("the top level is not an object");
    const auto format = document.find("format");
    if (format == document.end())
        return notAStore("\"format\" is missing");
    if (!format->is_number_integer() || *format != kFormat)
        return notAStore("\"format\" is " + describe(*format) + ", expected " + std::to_string(kFormat));
    const auto stored = document.find("values");
    if (stored == document.end())
        return notAStore("\"values\" is missing");
    if (!stored->is_object())
        return notAStore("\"values\" is not an object");

    DecodedStore decoded;
    for (const auto& [key, value] : stored->items()) {
        if (std::find(repeatedValueKeys.begin(), repeatedValueKeys.end(), key) != repeatedValueKeys.end())
            continue;
        const Result<std::int32_t> number = readInteger(value);
        if (number) {
            decoded.values.emplace(key, *number);
            continue;
        }
        if (decoded.droppedKeys.empty())
            decoded.problem = "value of " + quotedKey(key) + " is " + number.error().message;
        decoded.droppedKeys.push_back(key);
    }
    for (const std::string& key : repeatedValueKeys) {
        if (decoded.droppedKeys.empty())
            decoded.problem = quotedKey(key) + " is given more than once";
        decoded.droppedKeys.push_back(key);
    }
    if (!decoded.droppedKeys.empty())
        decoded.soundness = DecodedStore::Soundness::SomeValuesUnreadable;
    return decoded;
}

}

DecodedStore decodeStore(std::string_view text)
{
    if (text.empty())
        return notAStore("the file is empty");
    try {
        std::vector<std::string> repeatedValueKeys;
        std::string repeatedTopKey;
        const Json document = Json::parse(text, RepeatedKeys(repeatedValueKeys, repeatedTopKey));
        if (!repeatedTopKey.empty())
            return notAStore(quotedKey(repeatedTopKey) + " is given more than once");
        return decodeDocument(document, repeatedValueKeys);
    } catch (const Json::parse_error& error) {
        return notAStore("not valid JSON: " + withoutTag(error.what()));
    } catch (const Json::exception& error) {
        // Text that is JSON but that the library cannot hold, such as a number
        // beyond any double.
        return notAStore("not readable JSON: " + withoutTag(error.what()));
    }
}

std::string encodeStore(const PreferenceValues& values)
{
    Json document = { { "format", kFormat }, { "values", Json::object() } };
    for (const auto& [key, value] : values)
        document["values"][key] = value;
    // Keys come from game code and should be UTF-8; replacing a stray byte keeps
    // one bad key from stopping every other value from being saved.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string quotedKey(std::string_view key)
{
    return cutShort(Json(key).dump(-1, ' ', false, Json::error_handler_t::replace));
}

}
