#include "levels/level_overlap_check.h"

#include "levels/drag/dont_move_with_parent.h"
#include "levels/layout_marks.h"
#include "levels/level_states.h"
#include "platform/ads/test_ad_screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/placed_objects.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_room.h"
#include "progress/progress.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sidethink {

namespace {

// The bars every level carries are checked on their own; the level's own things are
// everything else.
constexpr const char* kBarName = "Top Bar";

struct Thing {
    const GameObject* object = nullptr;
    Rect rect;
};

bool drawnInFull(const GameObject& object, const LevelState& state)
{
    const Image* image = object.ui().image;
    return !image || image->fillAmount() > 0 || std::find(state.filled.begin(), state.filled.end(), &object) != state.filled.end();
}

bool shownIn(const GameObject& object, const LevelState& state)
{
    for (const GameObject* up = &object; up; up = up->parent()) {
        const bool shown = std::find(state.shown.begin(), state.shown.end(), up) != state.shown.end();
        const bool hidden = std::find(state.hidden.begin(), state.hidden.end(), up) != state.hidden.end();
        if (hidden || (!shown && !up->activeSelf()))
            return false;
    }
    return drawnInFull(object, state);
}

// Whether the object moves with `moved`: it is `moved` or under it, and nothing on
// the way holds its place while its parent moves.
bool movesWith(const GameObject& object, const GameObject& moved)
{
    for (const GameObject* up = &object; up; up = up->parent()) {
        if (up == &moved)
            return true;
        if (up->component<DontMoveWithParent>())
            return false;
    }
    return false;
}

// Whether the thing may be carried off the screen in this state: a picture that walks
// out of the level.
bool leavesScreen(const Thing& thing, const LevelState& state)
{
    return std::any_of(state.shifts.begin(), state.shifts.end(), [&](const LevelState::Shift& shift) {
        return shift.leavesScreen && movesWith(*thing.object, *shift.object);
    });
}

bool onScreen(const Rect& rect)
{
    return rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= kScreenSize.x && rect.max.y <= kScreenSize.y;
}

Rect placeIn(const Thing& thing, const LevelState& state)
{
    Rect rect = thing.rect;
    for (const LevelState::Shift& shift : state.shifts)
        if (movesWith(*thing.object, *shift.object))
            rect = shift.swept ? unite(rect, moved(rect, shift.by)) : moved(rect, shift.by);
    return rect;
}

bool marks(const GameObject& marked, const GameObject& other)
{
    for (const GameObject* up = &marked; up; up = up->parent())
        if (const auto* mark = up->component<IntendedOverlap>())
            for (const ObjectRef& with : mark->with)
                if (const GameObject* meant = with.get(); meant && isInside(other, meant))
                    return true;
    return false;
}

bool broughtOver(const GameObject& a, const GameObject& b, const LevelState& state)
{
    return std::any_of(state.broughtOver.begin(), state.broughtOver.end(), [&](const auto& pair) {
        return (isInside(a, pair.first) && isInside(b, pair.second)) || (isInside(b, pair.first) && isInside(a, pair.second));
    });
}

// Two things carried along one path keep their places to each other, which the
// starting state has already shown.
bool sweptTogether(const GameObject& a, const GameObject& b, const LevelState& state)
{
    return std::any_of(state.shifts.begin(), state.shifts.end(), [&](const LevelState::Shift& shift) {
        return shift.swept && movesWith(a, *shift.object) && movesWith(b, *shift.object);
    });
}

bool meantToOverlap(const GameObject& a, const GameObject& b, const LevelState& state)
{
    return isInside(a, &b) || isInside(b, &a) || marks(a, b) || marks(b, a) || broughtOver(a, b, state) || sweptTogether(a, b, state);
}

bool underBar(const GameObject& object)
{
    for (const GameObject* up = &object; up; up = up->parent())
        if (up->name() == kBarName)
            return true;
    return false;
}

// A panel that is mostly its label, such as a sign or a counter: it is read, so
// nothing may cover it. A wall or a mirror with its name on it is a backdrop.
constexpr float kSignLabelShare = 0.25f;

float area(Vec2 size)
{
    return size.x * size.y;
}

bool isSign(const GameObject& object, const LayoutFrame& frame)
{
    const Image* image = object.ui().image;
    if (!image || image->color.a == 0 || object.ui().text)
        return false;
    const float panel = area(frame.rect.max - frame.rect.min);
    return std::any_of(object.children().begin(), object.children().end(), [&](const GameObject* child) {
        const LayoutFrame label = childFrame(frame, *child);
        return child->ui().text && label.hasRect && area(label.rect.max - label.rect.min) >= kSignLabelShare * panel;
    });
}

// Every object of the tree with its place on the screen as drawn with the room's
// changes, parents first.
template<typename Visit>
void forEachDrawn(const TextRoom& room, const GameObject& object, const LayoutFrame& parentFrame, Visit&& visit)
{
    const LayoutFrame frame = roomyChildFrame(room, parentFrame, object);
    visit(object, frame);
    for (const GameObject* child : object.children())
        forEachDrawn(room, *child, frame, visit);
}

std::vector<Thing> thingsOf(const std::vector<GameObject*>& roots, const TextRoom& room)
{
    std::vector<Thing> things;
    const auto visit = [&](const GameObject& object, const LayoutFrame& frame) {
        const Image* image = object.ui().image;
        // A picture drawn as the level plays counts; a see-through one that only
        // catches taps or drops is never seen.
        const bool drawnPicture = image && image->fillAmount() < 1;
        const bool seeThrough = image && !object.ui().text && image->sprite.empty() && image->color.a == 0;
        if (frame.hasRect && (showsPuzzle(object) || drawnPicture || isSign(object, frame)) && !seeThrough && !underBar(object))
            things.push_back({ &object, frame.rect });
    };
    for (const GameObject* root : roots)
        forEachDrawn(room, *root, LayoutFrame::screen(), visit);
    return things;
}

using Named = std::set<std::pair<const GameObject*, const GameObject*>>;

// `how` says at what text size, for the largest; empty for the content's own.
void checkScene(const std::vector<GameObject*>& roots, const TextRoom& room, const std::string& how, const std::string& file, Named& named, ContentErrors& errors)
{
    const std::vector<Thing> things = thingsOf(roots, room);
    std::vector<LevelState> states { LevelState("as the level starts") };
    for (LevelState& state : levelStates(roots))
        states.push_back(std::move(state));
    for (LevelState& state : states)
        state.name += how;
    for (const LevelState& state : states) {
        std::vector<Thing> seen;
        for (const Thing& thing : things)
            if (shownIn(*thing.object, state))
                seen.push_back({ thing.object, placeIn(thing, state) });
        const std::size_t lasting = seen.size();
        for (const LevelState::Passing& passing : state.passing)
            seen.push_back({ passing.from, passing.path });
        for (const Thing& thing : seen)
            if (!onScreen(thing.rect) && !leavesScreen(thing, state) && named.insert({ thing.object, thing.object }).second)
                errors.push_back({ file, pathOf(*thing.object), "RectTransform", "lies partly off the screen " + state.name });
        // Passing pictures, last in the list, are checked against the lasting ones only.
        for (std::size_t i = 0; i < std::min(lasting, seen.size()); ++i)
            for (std::size_t j = i + 1; j < seen.size(); ++j) {
                const Thing& a = seen[i];
                const Thing& b = seen[j];
                if (!overlaps(a.rect, b.rect) || meantToOverlap(*a.object, *b.object, state) || !named.insert({ a.object, b.object }).second)
                    continue;
                errors.push_back({ file, pathOf(*a.object), "RectTransform",
                    "overlaps \"" + pathOf(*b.object) + "\" " + state.name + "; mark a picture meant to lie over another with IntendedOverlap" });
            }
    }
}

}

ContentCheck levelOverlapCheck()
{
    ContentCheck check;
    check.eachScene = [](const BuiltScene& scene, ContentErrors& errors) {
        const Rect banner[] = { TestAdScreen::bannerStrip() };
        // Each pair is named once, in the first state that shows it, at the content's
        // own text size before the largest; so is a thing off the screen, as a pair
        // with itself.
        // The other screens lay badges on their buttons by design: there, only what
        // larger text brings about is a fault.
        Named named;
        ContentErrors asDesigned;
        checkScene(scene.roots, TextRoom(), "", scene.file, named, progress::levelOfScene(scene.name) ? errors : asDesigned);
        // At the largest text the labels take the room the game gives them.
        TextRoom room;
        room.layOut(scene.roots, kLargestTextScale, banner);
        checkScene(scene.roots, room, " at 200 % text", scene.file, named, errors);
    };
    return check;
}

}
