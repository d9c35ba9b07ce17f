#include "platform/content/contrast_check.h"

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_name.h"
#include "platform/ui/text.h"
#include "platform/ui/placed_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace sidethink {

namespace {

// Large text reads at a lower contrast.
constexpr float kLargeText = 40;
constexpr float kNormalRatio = 4.5f;
constexpr float kLargeRatio = 3.0f;
// What every host clears the screen to before a scene's own backdrop.
constexpr Color kScreenColour { 1, 1, 1, 1 };

float linear(float channel)
{
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float luminance(Color colour)
{
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

Color over(Color top, Color below)
{
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return { top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1 };
}

bool contains(const Rect& rect, Vec2 point)
{
    return point.x >= rect.min.x && point.x <= rect.max.x && point.y >= rect.min.y && point.y <= rect.max.y;
}

// A picture or a label as the scene opens, in the order they are drawn.
struct Drawn {
    const GameObject* object = nullptr;
    Rect rect;
    Color colour;
    bool label = false;
    float fontSize = 0;
    std::int32_t layer = 0;
    // Whether it shows as the scene opens.
    bool shown = true;
};

// A picture whose colour is the content's own: plain, rounded, a disc. An emoji
// brings its own colours; a line is too thin to carry text.
bool backsText(const Image& image)
{
    const SpriteKind kind = parseSpriteName(image.sprite).kind;
    return (kind == SpriteKind::Plain || kind == SpriteKind::Rounded || kind == SpriteKind::Circle) && image.fillAmount() > 0;
}

// Parents before children, as the draw list walks them. Labels switched off as the
// scene opens are taken too (a solved level's words), each to be read against what
// shows from the start and what it is switched on with; the objects are built, not
// brought to life, so what shows is told by each object's own switch.
void collect(const GameObject& object, const LayoutFrame& parentFrame, std::int32_t layer, bool shown, std::vector<Drawn>& drawn)
{
    shown = shown && object.activeSelf();
    const LayoutFrame frame = childFrame(parentFrame, object);
    const UiParts& ui = object.ui();
    if (ui.canvas && (!object.parent() || ui.canvas->overrideSorting))
        layer = ui.canvas->sortingOrder;
    if (frame.hasRect && ui.image && backsText(*ui.image))
        drawn.push_back({ &object, frame.rect, ui.image->color, false, 0, layer, shown });
    if (frame.hasRect && ui.text && !ui.text->text.empty())
        drawn.push_back({ &object, frame.rect, ui.text->color, true, ui.text->fontSize * frame.scale, layer, shown });
    for (const GameObject* child : object.children())
        collect(*child, frame, layer, shown, drawn);
}

// The colour under a label's middle: every picture drawn before it that covers that
// point and shows with it (from the start, or as one of the label's own parents),
// blended bottom first over the cleared screen.
Color backdropUnder(std::span<const Drawn> below, const Drawn& label)
{
    Color seen = kScreenColour;
    for (const Drawn& picture : below)
        if (!picture.label && (picture.shown || isInside(*label.object, picture.object)) && contains(picture.rect, label.rect.centre()))
            seen = over(picture.colour, seen);
    return seen;
}

std::string hex(Color colour)
{
    const auto byte = [](float channel) { return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
    return text;
}

std::string ratioText(float ratio)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f:1", static_cast<double>(ratio));
    return text;
}

void checkDrawn(const std::vector<GameObject*>& roots, const std::string& file, ContentErrors& errors)
{
    std::vector<Drawn> drawn;
    for (const GameObject* root : roots)
        collect(*root, LayoutFrame::screen(), 0, true, drawn);
    // A canvas of a higher sorting order is drawn over the others.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.layer < b.layer; });
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& label = drawn[i];
        if (!label.label || !(label.colour.a > 0))
            continue;
        const Color backdrop = backdropUnder(std::span<const Drawn>(drawn).first(i), label);
        const float ratio = contrastRatio(over(label.colour, backdrop), backdrop);
        const float needed = label.fontSize >= kLargeText ? kLargeRatio : kNormalRatio;
        if (ratio < needed)
            errors.push_back({ file, pathOf(*label.object), "Text.color",
                "text " + hex(label.colour) + " on " + hex(backdrop) + " has a contrast of " + ratioText(ratio) + "; text of " + std::to_string(std::lround(label.fontSize)) + " px needs " + ratioText(needed) });
    }
}

}

float contrastRatio(Color text, Color backdrop)
{
    const float a = luminance(text);
    const float b = luminance(backdrop);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

ContentCheck textContrastCheck()
{
    ContentCheck check;
    check.eachScene = [](const BuiltScene& scene, ContentErrors& errors) { checkDrawn(scene.roots, scene.file, errors); };
    // The boxes that open over a level, each alone on the cleared screen.
    check.afterScenes = [](World& templates, ContentErrors& errors) {
        for (const GameObject* original : std::vector<GameObject*>(templates.templateRoots())) {
            checkDrawn({ &templates.buildCopy(*original, nullptr, BuiltAs::SceneObject) }, "templates", errors);
            templates.removeSceneObjects();
        }
    };
    return check;
}

}
