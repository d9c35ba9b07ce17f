#pragma once

#include "support/temp_folder.h"

#include "platform/behaviour/behaviour.h"
#include "platform/behaviour/component_registry.h"
#include "platform/behaviour/class_builder.h"
#include "platform/content/content_library.h"
#include "platform/input/pointer_handlers.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

#include "platform/json/json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink::enginetest {

// Every callback the test behaviours hear, in the order they hear them, as
// "<object name> <what happened>". Fixtures clear it; one test runs at a time.
std::vector<std::string>& callRecord();
void note(const GameObject& object, std::string_view what);
// Takes what was noted since the last take, leaving out what the object of that
// name heard (a brain's every-frame callbacks).
std::vector<std::string> takeCallsExceptOf(std::string_view objectName);

// Notes each lifecycle callback of its object, and every scene load while the
// object lives, so tests can compare the whole order with what they expect.
class Recorder : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Recorder";

    void onCreated() override;
    void onEnabled() override { note(owner(), "enabled"); }
    void onDisabled() override { note(owner(), "disabled"); }
    void onSceneStart() override { note(owner(), "start"); }
    void onFrame() override { note(owner(), "frame"); }
    void onLateFrame() override { note(owner(), "late frame"); }
    void onRemoved() override { note(owner(), "removed"); }
};

// Counts the presses of a button bound to its operation "bump".
class Counter : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Counter";

    static void describe(ClassBuilder<Counter>& d) { d.operation("bump", &Counter::bump); }
    int bumps = 0;
    void bump() { ++bumps; }
};

// Notes every drop on its object as "<name> drop of <dragged object>".
class DropCatcher : public Behaviour, public DropHandler {
public:
    static constexpr ContentName kTypeName = "DropCatcher";

    void onDrop(const PointerEvent& event) override { note(owner(), "drop of " + (event.pointerDrag ? event.pointerDrag->name() : std::string("nothing"))); }
};

// Adds a behaviour made through the registry, so it has its class: copies, button
// bindings and messages need one.
template<typename T>
T& addRegistered(GameObject& object, const ComponentRegistry& registry)
{
    const ComponentClass* described = registry.classOf<T>();
    if (!described)
        throw std::logic_error("the test registry has no class for this behaviour");
    return static_cast<T&>(object.adoptComponent(described->create()));
}

// The content of a small test game: scene files with their first scene.
struct GameContent {
    GameContent(std::string first, std::vector<Json> sceneFiles, std::vector<Json> templateFiles = {})
        : firstScene(std::move(first))
        , scenes(std::move(sceneFiles))
        , templates(std::move(templateFiles))
    {
    }

    std::string firstScene;
    std::vector<Json> scenes;    // {"scene": ..., "objects": [...]}
    std::vector<Json> templates; // {"object": {...}}
};

// Lists are std::vector rather than Json: a braced list of one Json value is an
// array to g++ but a copy of that value to clang++.
using JsonList = std::vector<Json>;

// A scene file from its name and its root objects.
Json scene(std::string name, JsonList objects);
// An object description; components and children may be left out.
Json object(std::string name, JsonList components = {}, JsonList children = {});
// A UI object: a rectangle at an anchored position of its parent, with a picture.
Json uiObject(std::string name, Vec2 position, Vec2 size, JsonList components = {}, JsonList children = {});

// What loading the content reports, with only the platform's components and those
// `addBehaviours` adds. The scenes are written as sceneFileName(0), (1), ...
ContentErrors contentErrors(const GameContent& content, const std::function<void(ComponentRegistry&)>& addBehaviours);
std::string sceneFileName(std::size_t index);

// An engine running written-out content, one fixed 1/60 s step at a time. The
// content must load without errors; any error fails the test that made the game.
class TestGame {
public:
    static constexpr double kStep = 1.0 / 60;

    TestGame(const GameContent& content, const std::function<void(ComponentRegistry&)>& addBehaviours, EngineDefinition definition = {});
    ~TestGame();

    Engine& engine() { return *m_engine; }
    World& world() { return m_engine->world(); }
    Log& log() { return m_log; }
    const ComponentRegistry& registry() const { return m_registry; }

    void frame() { m_engine->runFrame(kStep); }
    void frames(int count);
    // A finger's tap at that screen point: the press, a frame, the release, a frame.
    void tap(Vec2 at);
    // The active object of that name; throws when there is none, which fails the test.
    GameObject& object(std::string_view name);

private:
    ComponentRegistry m_registry;
    test::TempFolder m_folder;
    ContentLibrary m_content;
    Log m_log { LogEcho::Off };
    std::unique_ptr<Engine> m_engine;
};

}
