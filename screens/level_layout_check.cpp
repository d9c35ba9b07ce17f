#include "screens/level_layout_check.h"

#include "platform/ads/test_ad_screen.h"
#include "platform/content/content_library.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/text.h"
#include "screens/top_bar.h"
#include "progress/progress.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sidethink {

namespace {

// A place on the screen that a level's own things keep out of, and how to name it.
struct Place {
    Rect rect;
    std::string name;
};

bool overlaps(const Rect& a, const Rect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect unite(const Rect& a, const Rect& b)
{
    return { { std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y) }, { std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y) } };
}

std::string pathOf(const GameObject& object)
{
    const GameObject* parent = object.parent();
    return parent ? pathOf(*parent) + "/" + object.name() : object.name();
}

// Every object of the tree with its place on the screen, parents first.
template<typename Visit>
void forEachPlaced(const GameObject& object, const LayoutFrame& parentFrame, Visit&& visit)
{
    const LayoutFrame frame = childFrame(parentFrame, object);
    visit(object, frame);
    for (const GameObject* child : object.children())
        forEachPlaced(*child, frame, visit);
}

template<typename Visit>
void forEachPlaced(const std::vector<GameObject*>& roots, Visit&& visit)
{
    for (const GameObject* root : roots)
        forEachPlaced(*root, LayoutFrame::screen(), visit);
}

// What the player sees of the puzzle: emoji pictures, labels, and anything that
// catches a tap. The rest are backdrops.
bool showsPuzzle(const GameObject& object)
{
    const UiParts& ui = object.ui();
    return ui.text || (ui.image && (ui.image->raycastTarget || ui.image->sprite.starts_with("emoji:")));
}

bool isInside(const GameObject& object, const GameObject* ancestor)
{
    for (const GameObject* up = &object; up; up = up->parent())
        if (up == ancestor)
            return true;
    return false;
}

// The level's top bar: the object that runs it.
const GameObject* topBarOf(const std::vector<GameObject*>& roots)
{
    const GameObject* bar = nullptr;
    forEachPlaced(roots, [&](const GameObject& object, const LayoutFrame&) {
        if (!bar && object.component<inGameCurrencyDisplayHandler>())
            bar = &object;
    });
    return bar;
}

// The bars' places in one level: the top bar's buttons, each with everything it
// carries, and the banner strip along the bottom edge.
std::vector<Place> barPlaces(const GameObject* bar)
{
    std::vector<Place> places;
    if (bar) {
        const LayoutFrame barFrame = frameOf(*bar);
        for (const GameObject* child : bar->children()) {
            if (!child->component<Button>())
                continue;
            Place place { childFrame(barFrame, *child).rect, "the top bar's \"" + child->name() + "\"" };
            forEachPlaced(*child, barFrame, [&](const GameObject&, const LayoutFrame& frame) {
                if (frame.hasRect)
                    place.rect = unite(place.rect, frame.rect);
            });
            // The bar raises the points card into place when the level opens.
            if (child->name() == "Paper Bck") {
                place.rect.min.y += inGameCurrencyDisplayHandler::kPaperRise;
                place.rect.max.y += inGameCurrencyDisplayHandler::kPaperRise;
            }
            places.push_back(std::move(place));
        }
    }
    const float bannerLeft = (kScreenSize.x - TestAdScreen::kBannerWidth) / 2;
    places.push_back({ { { bannerLeft, 0 }, { bannerLeft + TestAdScreen::kBannerWidth, TestAdScreen::kBannerHeight } }, "the banner advert's strip" });
    return places;
}

}

void checkLevelLayout(const ContentLibrary& content, ContentErrors& errors)
{
    World scratch(nullptr);
    content.buildTemplates(scratch);
    // Only the level scenes have bars to keep clear; the others are not built at all.
    for (std::int32_t level = 1; level <= progress::kLevelCount; ++level) {
        const std::string name = progress::levelScene(level);
        if (!content.hasScene(name))
            continue;
        const std::vector<GameObject*> roots = content.buildScene(name, scratch);
        const std::string file = content.sceneFile(name);
        const GameObject* bar = topBarOf(roots);
        const std::vector<Place> bars = barPlaces(bar);
        forEachPlaced(roots, [&](const GameObject& object, const LayoutFrame& frame) {
            if (!frame.hasRect || isInside(object, bar))
                return;
            if (!showsPuzzle(object))
                return;
            for (const Place& place : bars)
                if (overlaps(frame.rect, place.rect))
                    errors.push_back({ file, pathOf(object), "RectTransform", "lies under " + place.name + "; a level's pictures keep out of the bars" });
        });
    }
}

}
