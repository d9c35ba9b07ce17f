#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/progress.h"
#include "support/game_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sidethink;

namespace {

// The relative luminance and contrast ratio that readability guidelines use.
double luminance(Color colour)
{
    const auto linear = [](double channel) { return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrast(Color a, Color b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

GameObject* named(GameObject& root, std::string_view name)
{
    if (root.name() == name)
        return &root;
    for (GameObject* child : root.children())
        if (GameObject* found = named(*child, name))
            return found;
    return nullptr;
}

}

// The short notice ("You need 50 points to skip") must stand out from whatever it
// lies over: its box from every level's backdrop, level 29's dark sky as well as
// the light pictures, and its words from its box.
TEST(ShortNoticeLook, ReadableOverEveryLevelsBackdrop)
{
    const ContentLibrary& content = test::gameContent();
    for (std::int32_t level = 1; level <= progress::kLevelCount; ++level) {
        World scratch(nullptr);
        const std::vector<GameObject*> roots = content.buildScene(progress::levelScene(level), scratch);
        GameObject* canvas = roots.empty() ? nullptr : named(*roots.front(), "Canvas");
        ASSERT_TRUE(canvas) << "level " << level;
        GameObject* toast = named(*canvas, "Toast");
        ASSERT_TRUE(toast && toast->component<Image>()) << "level " << level;
        const Text* words = toast->componentInChildren<Text>();
        ASSERT_TRUE(words) << "level " << level;
        const Color box = toast->component<Image>()->color;
        EXPECT_GE(contrast(box, words->color), 4.5) << "level " << level << ": the notice's words on its box";
        for (GameObject* child : canvas->children()) {
            const bool backdrop = child->name() == "Background" || child->name() == "Picture";
            if (backdrop && child->component<Image>()) {
                EXPECT_GE(contrast(box, child->component<Image>()->color), 1.8) << "level " << level << ": the notice's box over its " << child->name();
            }
        }
    }
}
