#include "platform/prefs/store_format.h"

#include "platform/core/result.h"

#include "platform/json/json_read.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

namespace sidethink {

namespace {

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
    if (value.isArray())
        return "an array";
    if (value.isObject())
        return "an object";
    return cutShort(value.dump());
}

// The value as a 32-bit integer, or why it is none.
Result<std::int32_t> readInteger(const Json& value)
{
    const auto none = [&](const char* why) { return Error { Error::Kind::Malformed, {}, {}, describe(value) + why }; };
    using Limits = std::numeric_limits<std::int32_t>;
    // An unsigned number is only ever one too big for int64; both are checked
    // against the int32 range so 3000000000 can't wrap into a negative score.
    if (value.isUnsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Limits::max()))
            return static_cast<std::int32_t>(number);
    } else if (value.isInteger()) {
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

DecodedStore decodeDocument(const Json& document, const std::vector<std::string>& repeatedValueKeys)
{
    if (!document.isObject())
        return notAStore("the top level is not an object");
    const auto format = document.find("format");
    if (!format)
        return notAStore("\"format\" is missing");
    if (!format->isInteger() || *format != kFormat)
        return notAStore("\"format\" is " + describe(*format) + ", expected " + std::to_string(kFormat));
    const auto stored = document.find("values");
    if (!stored)
        return notAStore("\"values\" is missing");
    if (!stored->isObject())
        return notAStore("\"values\" is not an object");

    DecodedStore decoded;
    for (const auto& [key, value] : stored->members()) {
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
    const JsonRead read = readJson(text);
    if (read.fault && read.fault->kind == JsonFault::Kind::Overflow)
        // Text that is JSON but that no value can hold, such as a number beyond any double.
        return notAStore("not readable JSON: " + read.fault->describe());
    if (read.fault)
        return notAStore("not valid JSON: " + read.fault->describe());
    // JSON would keep the last of a key given twice without a word, and which one
    // the file meant cannot be told. A repeated top-level key makes the file no
    // store; a repeated key inside "values" is not read.
    std::vector<std::string> repeatedValueKeys;
    for (const RepeatedKey& repeated : read.repeated) {
        if (repeated.where.empty())
            return notAStore(quotedKey(repeated.key) + " is given more than once");
        if (repeated.where == "values" && std::find(repeatedValueKeys.begin(), repeatedValueKeys.end(), repeated.key) == repeatedValueKeys.end())
            repeatedValueKeys.push_back(repeated.key);
    }
    return decodeDocument(*read.value, repeatedValueKeys);
}

std::string encodeStore(const PreferenceValues& values)
{
    Json document = Json::object();
    document["format"] = kFormat;
    document["values"] = Json::object();
    for (const auto& [key, value] : values)
        document["values"][key] = value;
    // Keys come from game code and should be UTF-8; replacing a stray byte keeps
    // one bad key from stopping every other value from being saved.
    return document.dump(2) + "\n";
}

std::string quotedKey(std::string_view key)
{
    return cutShort(Json(key).dump());
}

}
