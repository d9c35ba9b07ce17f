#include "platform/content/feel_reader.h"

#include "platform/content/value_parser.h"

#include <initializer_list>
#include <string_view>
#include <variant>

namespace sidethink {

namespace {

using Setting = std::variant<float*, int*, Color*>;

struct Key {
    std::string_view name;
    Setting setting;
};

struct Section {
    std::string_view name;
    std::initializer_list<Key> keys;
};

void complain(ContentErrors& errors, const std::string& file, std::string_view section, std::string_view key, std::string message)
{
    errors.push_back({ file, {}, std::string(section) + "." + std::string(key), std::move(message) });
}

void readKey(const nlohmann::json& value, const Key& key, std::string_view section, const std::string& file, ContentErrors& errors)
{
    auto refuse = [&](std::string_view expected) {
        complain(errors, file, section, key.name, "expected " + std::string(expected) + ", got " + describeJson(value));
    };
    if (float* const* number = std::get_if<float*>(&key.setting)) {
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1e6)
            return refuse("a number from 0 to 1000000");
        **number = value.get<float>();
    } else if (int* const* count = std::get_if<int*>(&key.setting)) {
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000)
            return refuse("a whole number from 0 to 1000");
        **count = value.get<int>();
    } else if (Color* const* colour = std::get_if<Color*>(&key.setting)) {
        std::optional<Color> parsed = value.is_string() ? parseColor(value.get_ref<const std::string&>()) : std::nullopt;
        if (!parsed)
            return refuse("a colour \"#rrggbb\" or \"#rrggbbaa\"");
        **colour = *parsed;
    }
}

}

FeelSettings readFeelSettings(const nlohmann::json& document, const std::string& file, ContentErrors& errors)
{
    FeelSettings feel;
    const std::initializer_list<Section> sections {
        { "fade", { { "seconds", &feel.fade.seconds } } },
        { "rightAnswer",
            { { "seconds", &feel.rightAnswer.seconds }, { "particles", &feel.rightAnswer.particles }, { "radius", &feel.rightAnswer.radius },
                { "size", &feel.rightAnswer.size }, { "color", &feel.rightAnswer.color } } },
        { "wobble", { { "seconds", &feel.wobble.seconds }, { "distance", &feel.wobble.distance }, { "swings", &feel.wobble.swings } } },
        { "ripple",
            { { "seconds", &feel.ripple.seconds }, { "radius", &feel.ripple.radius }, { "thickness", &feel.ripple.thickness },
                { "color", &feel.ripple.color } } },
        { "pointsCounter", { { "seconds", &feel.pointsCounter.seconds } } },
        { "risingPoints",
            { { "seconds", &feel.risingPoints.seconds }, { "distance", &feel.risingPoints.distance },
                { "fontSize", &feel.risingPoints.fontSize }, { "color", &feel.risingPoints.color } } },
        { "confetti",
            { { "seconds", &feel.confetti.seconds }, { "pieces", &feel.confetti.pieces }, { "size", &feel.confetti.size },
                { "fallSpeed", &feel.confetti.fallSpeed } } },
        { "caption", { { "seconds", &feel.caption.seconds }, { "rise", &feel.caption.rise } } },
        { "sounds", { { "volume", &feel.sounds.volume } } },
    };

    if (!document.is_object()) {
        errors.push_back({ file, {}, {}, "expected a JSON object at the top, got " + describeJson(document) });
        return feel;
    }
    for (const auto& [sectionName, sectionValue] : document.items()) {
        const Section* section = nullptr;
        for (const Section& candidate : sections)
            if (candidate.name == sectionName)
                section = &candidate;
        if (!section) {
            errors.push_back({ file, {}, {}, "unknown section \"" + sectionName + "\"" });
            continue;
        }
        if (!sectionValue.is_object()) {
            errors.push_back({ file, {}, sectionName, "expected a JSON object, got " + describeJson(sectionValue) });
            continue;
        }
        for (const auto& [keyName, value] : sectionValue.items()) {
            const Key* key = nullptr;
            for (const Key& candidate : section->keys)
                if (candidate.name == keyName)
                    key = &candidate;
            if (!key)
                complain(errors, file, sectionName, keyName, "unknown key");
            else
                readKey(value, *key, sectionName, file, errors);
        }
    }
    return feel;
}

}
