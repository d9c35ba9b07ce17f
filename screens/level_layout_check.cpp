#include "screens/level_layout_check.h"

#include "platform/ads/test_ad_screen.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/placed_objects.h"
#include "platform/ui/text.h"
#include "screens/top_bar.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sidethink {

namespace {

// How far a level's things keep from the hint and skip buttons and their price
// badges, down among the pictures, so that no picture seems to belong to a button.
// The top row is laid out with the level's title and question, tight by design.
constexpr float kButtonClearance = 40;

// A place on the screen that a level's own things keep out of, and how to name it.
struct Place {
    Rect rect;
    std::string name;
};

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
            if (place.rect.centre().y < kScreenSize.y / 2)
                place.rect = grown(place.rect, kButtonClearance);
            places.push_back(std::move(place));
        }
    }
    const float bannerLeft = (kScreenSize.x - TestAdScreen::kBannerWidth) / 2;
    places.push_back({ { { bannerLeft, 0 }, { bannerLeft + TestAdScreen::kBannerWidth, TestAdScreen::kBannerHeight } }, "the banner advert's strip" });
    return places;
}

}

void checkLevelLayout(const BuiltScene& scene, ContentErrors& errors)
{
    const GameObject* bar = topBarOf(scene.roots);
    const std::vector<Place> bars = barPlaces(bar);
    forEachPlaced(scene.roots, [&](const GameObject& object, const LayoutFrame& frame) {
        if (!frame.hasRect || isInside(object, bar))
            return;
        if (!showsPuzzle(object))
            return;
        for (const Place& place : bars)
            if (overlaps(frame.rect, place.rect))
                errors.push_back({ scene.file, pathOf(object), "RectTransform", "lies under " + place.name + "; a level's pictures keep out of the bars" });
    });
}

}
