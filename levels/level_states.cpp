#include "levels/level_states.h"

#include "levels/answer/level_27.h"
#include "levels/answer/level_28.h"
#include "levels/answer/level_4.h"
#include "levels/drag/drag_follower.h"
#include "levels/drag/drop_target.h"
#include "levels/drag/level_19.h"
#include "levels/drag/level_2.h"
#include "levels/drag/level_20.h"
#include "levels/drag/level_25.h"
#include "levels/drag/level_26.h"
#include "levels/drag/level_3.h"
#include "levels/drag/level_7.h"
#include "levels/drag/level_9.h"
#include "levels/layout_marks.h"
#include "levels/tap/level_1.h"
#include "levels/tap/level_12.h"
#include "levels/tap/level_13.h"
#include "levels/tap/level_14.h"
#include "levels/tap/level_22.h"
#include "levels/tap/level_23.h"
#include "levels/tap/level_24.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/placed_objects.h"

#include <algorithm>
#include <initializer_list>

namespace sidethink {

namespace {

std::vector<const GameObject*> objects(std::initializer_list<const ObjectRef*> refs)
{
    std::vector<const GameObject*> found;
    for (const ObjectRef* ref : refs)
        if (const GameObject* object = ref->get())
            found.push_back(object);
    return found;
}

Vec2 centreOf(const GameObject& object)
{
    return frameOf(object).rect.centre();
}

// The follower let go with its centre on `where`.
LevelState::Shift bringTo(const GameObject& follower, Vec2 where)
{
    return { &follower, where - centreOf(follower), false };
}

// How far a falling apple of level 12 goes down in its life: it starts at the
// script's speed and its gravity slows it (or speeds it up); one that comes to a stop
// goes no lower.
float appleFall(const GameObject& apple)
{
    const auto* body = apple.component<Rigidbody2D>();
    const float pull = body ? Physics::kGravity * body->gravityScale : 0; // downwards
    float seconds = static_cast<float>(level12::kAppleLifeSeconds);
    if (pull < 0)
        seconds = std::min(seconds, level12::kStartSpeed / -pull);
    return level12::kStartSpeed * seconds + pull * seconds * seconds / 2;
}

// The apples of level 12, each falling from one of its places for as long as it lives.
void addFallingApples(const level12& level, std::vector<LevelState>& states)
{
    const GameObject* apple = level.applePrefab.get();
    const RectTransform* rect = apple ? apple->ui().rect : nullptr;
    if (!rect)
        return;
    const Vec2 half = rect->size() * 0.5f;
    const float fall = appleFall(*apple);
    LevelState falling { "as apples fall" };
    for (const ObjectRef& place : level.positions)
        if (const GameObject* from = place.get()) {
            const Vec2 start = frameOf(*from).origin;
            falling.passing.push_back({ from, { start - Vec2 { half.x, half.y + fall }, start + half } });
        }
    states.push_back(std::move(falling));
}

// What a solve switches, for the scripts that switch pictures and nothing else.
void addSwitches(const GameObject& object, std::vector<LevelState>& states)
{
    if (const auto* s = object.component<level_1_Tick>())
        states.push_back(LevelState { "once solved", objects({ &s->tick }) });
    if (const auto* s = object.component<level13>())
        states.push_back(LevelState { "once the cat has eaten", objects({ &s->catA }), objects({ &s->catB, &s->mushroom }) });
    if (const auto* s = object.component<level14>())
        states.push_back(LevelState { "once solved", objects({ &s->kettle }), objects({ &s->light1, &s->light2, &s->light3 }) });
    if (const auto* s = object.component<level12>())
        addFallingApples(*s, states);
    if (const auto* s = object.component<level22>())
        states.push_back(LevelState { "once solved", objects({ &s->circle }) });
    if (const auto* s = object.component<level23>())
        states.push_back(LevelState { "once solved", objects({ &s->newCloud, &s->girlAfter }), objects({ &s->oldCloud, &s->girlBefore }) });
    if (const auto* s = object.component<shakeDetection_level27>())
        states.push_back(LevelState { "after the shake", objects({ &s->dice1After, &s->dice2After }), objects({ &s->dice1Before, &s->dice2Before }) });
    if (const auto* s = object.component<shakeDetection_level28>())
        states.push_back(LevelState { "after the shake",
            objects({ &s->cow1After, &s->cow2After, &s->heart, &s->cow1, &s->cow2, &s->cow3, &s->cow4 }),
            objects({ &s->cow1Before, &s->cow2Before }) });
    if (const auto* s = object.component<level4>()) {
        LevelState drawn { "once drawn" };
        for (const ComponentRef<Image>* image : { &s->line, &s->circle })
            if (const GameObject* picture = image->object().get())
                drawn.filled.push_back(picture);
        states.push_back(std::move(drawn));
    }
    if (const auto* s = object.component<level24>())
        if (const GameObject* cat = s->cat.get())
            // It walks right until it has left the screen.
            states.push_back(LevelState { "on its walk", {}, {}, { { cat, { kScreenSize.x - frameOf(*cat).rect.min.x, 0 }, true, true } } });
    if (const auto* s = object.component<drag_level7>()) {
        // The slider's position is its pivot, which the solve is judged by.
        const Vec2 toTheEnd { drag_level7::kSolvedAtOrLeftOfX - frameOf(object).origin.x, 0 };
        states.push_back(LevelState { "on its slide", {}, {}, { { &object, toTheEnd, true } } });
        states.push_back(LevelState { "once slid far enough", objects({ &s->mouseAfter }), objects({ &s->mouseBefore }), { { &object, toTheEnd, false } } });
    }
}

// What a drop of `follower` on the drop target on `target` shows.
void addDrop(const GameObject& target, const GameObject& follower, std::vector<LevelState>& states)
{
    const std::string name = "once \"" + follower.name() + "\" is dropped on \"" + target.name() + "\"";
    const std::size_t before = states.size();
    if (target.component<drop_level9>())
        states.push_back(LevelState { name, {}, {}, { bringTo(follower, centreOf(target)) } });
    if (const auto* s = target.component<drag_drop_level3>())
        if (const GameObject* onto = s->elephant.get())
            states.push_back(LevelState { name, {}, {}, { bringTo(follower, frameOf(*onto).origin) } });
    if (const auto* s = target.component<drop_level25>())
        states.push_back(LevelState { name, objects({ &s->rat, &s->heat }), {}, { bringTo(follower, centreOf(target)) } });
    if (const auto* s = target.component<drop_level19>()) {
        LevelState solved { name, objects({ &s->afterGround, &s->boyAfter }), objects({ &s->boyBefore }) };
        solved.hidden.push_back(&follower);
        states.push_back(std::move(solved));
    }
    if (const auto* s = target.component<drop_level20>())
        states.push_back(LevelState { name, objects({ &s->sheep }), { &follower } });
    if (const auto* s = target.component<drop_level26>()) {
        LevelState solved { name, objects({ &s->baloon, &s->manA, &s->womanA }), objects({ &s->manB, &s->womanB }) };
        solved.hidden.push_back(&follower);
        states.push_back(std::move(solved));
    }
    // The elephant's target puts the picture in a place of its own, above him; the
    // others leave it over the target, which it may cover.
    if (!target.component<drag_drop_level3>())
        for (std::size_t i = before; i < states.size(); ++i)
            states[i].broughtOver.push_back({ &follower, &target });
}

}

std::vector<LevelState> levelStates(const std::vector<GameObject*>& roots)
{
    std::vector<const GameObject*> followers;
    std::vector<const GameObject*> targets;
    std::vector<LevelState> states;
    forEachPlaced(roots, [&](const GameObject& object, const LayoutFrame&) {
        addSwitches(object, states);
        if (object.component<DragFollower>())
            followers.push_back(&object);
        if (object.component<DropTarget>())
            targets.push_back(&object);
    });
    for (const GameObject* target : targets)
        for (const GameObject* follower : followers)
            if (!isInside(*target, follower))
                addDrop(*target, *follower, states);

    // Pictures brought over what they serve: each on its own, and all of them at once
    // as the level's checker switches the picture.
    LevelState together("once every dragged picture is over its place");
    for (const GameObject* follower : followers)
        if (const auto* aim = follower->component<FollowerTarget>())
            if (const GameObject* over = aim->over.get()) {
                const LevelState::Shift shift = bringTo(*follower, centreOf(*over));
                states.push_back(LevelState { "once \"" + follower->name() + "\" is over \"" + over->name() + "\"", {}, {}, { shift } });
                states.back().broughtOver.push_back({ follower, over });
                together.shifts.push_back(shift);
                together.broughtOver.push_back({ follower, over });
            }
    forEachPlaced(roots, [&](const GameObject& object, const LayoutFrame&) {
        if (const auto* s = object.component<correctChecker_level2>()) {
            LevelState solved = together;
            solved.name = "once solved";
            solved.shown = objects({ &s->after });
            solved.hidden = objects({ &s->before });
            states.push_back(std::move(solved));
        }
    });
    return states;
}

}
