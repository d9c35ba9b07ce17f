#include "support/engine_fixture.h"
#include "platform/content/platform_components.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace sidethink::enginetest {


std::vector<std::string>& callRecord()
{
    static std::vector<std::string> record;
    return record;
}

void note(const GameObject& object, std::string_view what)
{
    callRecord().push_back(object.name() + " " + std::string(what));
}

std::vector<std::string> takeCallsExceptOf(std::string_view objectName)
{
    const std::string prefix = std::string(objectName) + " ";
    std::vector<std::string> kept;
    for (std::string& line : std::exchange(callRecord(), {}))
        if (!line.starts_with(prefix))
            kept.push_back(std::move(line));
    return kept;
}

void Recorder::onCreated()
{
    note(owner(), "created");
    if (owner().world().hasEngine())
        engine().scenes().onSceneLoaded(owner().ref(), [this](const std::string& name) { note(owner(), "scene loaded " + name); });
}

Json scene(std::string name, JsonList objects)
{
    Json file = Json::object();
    file["scene"] = std::move(name);
    file["objects"] = Json::array(std::move(objects));
    return file;
}

Json object(std::string name, JsonList components, JsonList children)
{
    Json description = Json::object();
    description["name"] = std::move(name);
    description["components"] = Json::array(std::move(components));
    description["children"] = Json::array(std::move(children));
    return description;
}

Json uiObject(std::string name, Vec2 position, Vec2 size, JsonList components, JsonList children)
{
    JsonList all {
        Json { { "type", "RectTransform" }, { "anchoredPosition", { position.x, position.y } }, { "size", { size.x, size.y } } },
        Json { { "type", "Image" } },
    };
    for (auto& component : components)
        all.push_back(std::move(component));
    return object(std::move(name), std::move(all), std::move(children));
}

static ContentLibrary loadWritten(const test::TempFolder& folder, const GameContent& content, const ComponentRegistry& registry, ContentErrors& errors)
{
    folder.write("game.json", Json { { "firstScene", content.firstScene } }.dump());
    for (std::size_t i = 0; i < content.scenes.size(); ++i)
        folder.write(sceneFileName(i), content.scenes[i].dump(2));
    for (std::size_t i = 0; i < content.templates.size(); ++i)
        folder.write("templates/template-" + std::to_string(i) + ".json", content.templates[i].dump(2));
    return ContentLibrary::load(folder.path(), registry, errors);
}

static ContentLibrary loadContent(const test::TempFolder& folder, const GameContent& content, const ComponentRegistry& registry)
{
    ContentErrors errors;
    ContentLibrary library = loadWritten(folder, content, registry, errors);
    for (const ContentError& error : errors)
        ADD_FAILURE() << "test content: " << error.describe();
    return library;
}

std::string sceneFileName(std::size_t index)
{
    return "scenes/scene-" + std::to_string(index) + ".json";
}

ContentErrors contentErrors(const GameContent& content, const std::function<void(ComponentRegistry&)>& addBehaviours)
{
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    if (addBehaviours)
        addBehaviours(registry);
    const test::TempFolder folder;
    ContentErrors errors;
    loadWritten(folder, content, registry, errors);
    return errors;
}

static ComponentRegistry& withComponents(ComponentRegistry& registry, const std::function<void(ComponentRegistry&)>& addBehaviours)
{
    registerPlatformComponents(registry);
    registry.add<Recorder>();
    if (addBehaviours)
        addBehaviours(registry);
    return registry;
}

TestGame::TestGame(const GameContent& content, const std::function<void(ComponentRegistry&)>& addBehaviours, EngineDefinition definition)
    : m_content(loadContent(m_folder, content, withComponents(m_registry, addBehaviours)))
    , m_engine(std::make_unique<Engine>(m_content, m_log, std::move(definition)))
{
    callRecord().clear();
    m_engine->start();
}

TestGame::~TestGame()
{
    m_engine.reset();
    callRecord().clear();
}

void TestGame::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void TestGame::tap(Vec2 at)
{
    m_engine->input().queuePointer({ PointerInput::Kind::Press, at, 0 });
    frame();
    m_engine->input().queuePointer({ PointerInput::Kind::Release, at, 0 });
    frame();
}

GameObject& TestGame::object(std::string_view name)
{
    if (GameObject* found = world().findByName(name))
        return *found;
    throw std::runtime_error("no active object \"" + std::string(name) + "\" in scene \"" + m_engine->scenes().activeScene() + "\"");
}

}
