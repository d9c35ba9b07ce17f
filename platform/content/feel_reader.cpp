#include "platform/content/feel_reader.h"

#include "platform/content/value_parser.h"

#include <initializer_list>
#include <string_view>
#include <variant>

namespace sidethink {

namespace {

using Setting = std::variant<float*, int*, Color*, Vec2*>;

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

void readKey(const Json& value, const Key& key, std::string_view section, const std::string& file, ContentErrors& errors)
{
    auto refuse = [&](std::string_view expected) {
        complain(errors, file, section, key.name, "expected " + std::string(expected) + ", got " + describeJson(value));
    };
    if (float* const* number = std::get_if<float*>(&key.setting)) {
        if (!value.isNumber() || value.get<double>() < 0 || value.get<double>() > 1e6)
            return refuse("a number from 0 to 1000000");
        **number = value.get<float>();
    } else if (int* const* count = std::get_if<int*>(&key.setting)) {
        if (!value.isInteger() || value.get<long long>() < 0 || value.get<long long>() > 1000)
            return refuse("a whole number from 0 to 1000");
        **count = value.get<int>();
    } else if (Color* const* colour = std::get_if<Color*>(&key.setting)) {
        std::optional<Color> parsed = value.isString() ? parseColor(value.text()) : std::nullopt;
        if (!parsed)
            return refuse("a colour \"#rrggbb\" or \"#rrggbbaa\"");
        **colour = *parsed;
    } else if (Vec2* const* offset = std::get_if<Vec2*>(&key.setting)) {
        // An offset may point any way, but stays on the screen's scale.
        auto within = [](const Json& n) { return n.isNumber() && n.get<double>() >= -1e4 && n.get<double>() <= 1e4; };
        if (!value.isArray() || value.size() != 2 || !within(value[0]) || !within(value[1]))
            return refuse("[x, y], each from -10000 to 10000");
        **offset = { value[0].get<float>(), value[1].get<float>() };
    }
}

void readSection(const Json& value, const Section& section, const std::string& file, ContentErrors& errors)
{
    if (!value.isObject()) {
        errors.push_back({ file, {}, std::string(section.name), "expected a JSON object, got " + describeJson(value) });
        return;
    }
    for (const auto& [keyName, keyValue] : value.members()) {
        const Key* key = nullptr;
        for (const Key& candidate : section.keys)
            if (candidate.name == keyName)
                key = &candidate;
        if (!key)
            complain(errors, file, section.name, keyName, "unknown key");
        else
            readKey(keyValue, *key, section.name, file, errors);
    }
}

// Each named clip is a section of its own inside "clips".
void readClips(const Json& clips, FeelSettings& feel, const std::string& file, ContentErrors& errors)
{
    if (!clips.isObject()) {
        errors.push_back({ file, {}, "clips", "expected a JSON object, got " + describeJson(clips) });
        return;
    }
    for (const auto& [clipName, value] : clips.members()) {
        const std::string section = "clips." + clipName;
        AnimationClip* clip = findClip(feel.clips, clipName);
        if (!clip) {
            errors.push_back({ file, {}, section, "unknown clip; " + clipNameProblem(clipName) });
            continue;
        }
        readSection(value, { section, { { "seconds", &clip->seconds }, { "startOffset", &clip->startOffset },
            { "startScale", &clip->startScale }, { "startAlpha", &clip->startAlpha },
            { "hops", &clip->hops }, { "hopHeight", &clip->hopHeight } } }, file, errors);
    }
}

}

FeelSettings readFeelSettings(const Json& document, const std::string& file, ContentErrors& errors)
{
    FeelSettings feel;
    const std::initializer_list<Section> sections {
        { "fade", { { "seconds", &feel.fade.seconds } } },
        { "hold", { { "seconds", &feel.hold.seconds } } },
        { "rightAnswer",
            { { "seconds", &feel.rightAnswer.seconds }, { "particles", &feel.rightAnswer.particles }, { "radius", &feel.rightAnswer.radius },
                { "size", &feel.rightAnswer.size }, { "color", &feel.rightAnswer.color } } },
        { "wobble", { { "seconds", &feel.wobble.seconds }, { "distance", &feel.wobble.distance }, { "swings", &feel.wobble.swings } } },
        { "press", { { "seconds", &feel.press.seconds }, { "depth", &feel.press.depth }, { "shade", &feel.press.shade } } },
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

    if (!document.isObject()) {
        errors.push_back({ file, {}, {}, "expected a JSON object at the top, got " + describeJson(document) });
        return feel;
    }
    for (const auto& [sectionName, sectionValue] : document.members()) {
        if (sectionName == "clips") {
            readClips(sectionValue, feel, file, errors);
            continue;
        }
        const Section* section = nullptr;
        for (const Section& candidate : sections)
            if (candidate.name == sectionName)
                section = &candidate;
        if (!section) {
            errors.push_back({ file, {}, {}, "unknown section \"" + sectionName + "\"" });
            continue;
        }
        readSection(sectionValue, *section, file, errors);
    }
    return feel;
}

}
