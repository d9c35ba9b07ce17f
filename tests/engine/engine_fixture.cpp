/*
 * Gives the engine tests their shared tools: a record of callbacks, a temporary content folder,
 * builders for scene documents and a game that runs on content written by a test. TestGame writes
 * the documents to disk, loads them back through the content library and starts an engine on the
 * result. Tests then step frames and read the record.
 */
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace sidethink::enginetest {

using nlohmann::json;

// Returned by reference, so callers can clear the one shared list or move its contents out.
std::vector<std::string>& callRecord()
{
    static std::vector<std::string> record;
    return record;
}

void note(const GameObject& object, std::string_view what)
{
    callRecord().push_back(object.name() + " " + std::string(what));
}

void Recorder::onCreated()
{
    note(owner(), "created");
    // Only a world with an engine has scenes to listen to; a world a test makes without one skips
    // this step.
    if (owner().world().hasEngine())
        engine().scenes().onSceneLoaded(owner().ref(), [this](const std::string& name) { note(owner(), "scene loaded " + name); });
}

ContentFolder::ContentFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sidethink-engine-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in the buffer, so pattern holds the real path only after this
    // call.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a content folder from " + pattern);
    m_path = pattern;
}

ContentFolder::~ContentFolder()
{
    std::error_code ignored;
    // The overload with an error code reports file errors without throwing, which suits a
    // destructor.
    std::filesystem::remove_all(m_path, ignored);
}

void ContentFolder::write(const std::string& relative, const json& document) const
{
    const auto file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << document.dump(2);
    // Covers a failed open as well as a failed write, since a stream that did not open stays in a
    // failed state.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

json scene(std::string name, json objects)
{
    return { { "scene", std::move(name) }, { "objects", std::move(objects) } };
}

json object(std::string name, json components, json children)
{
    return { { "name", std::move(name) }, { "components", std::move(components) }, { "children", std::move(children) } };
}

json uiObject(std::string name, Vec2 position, Vec2 size, json components, json children)
{
    // The two stock components come first; the caller's own follow them in component order.
    json all = json::array({
        { { "type", "RectTransform" }, { "anchoredPosition", { position.x, position.y } }, { "size", { size.x, size.y } } },
        { { "type", "Image" } },
    });
    for (auto& component : components)
        all.push_back(std::move(component));
    return object(std::move(name), std::move(all), std::move(children));
}

static ContentLibrary loadContent(const ContentFolder& folder, const GameContent& content, const ComponentRegistry& registry)
{
    folder.write("game.json", { { "firstScene", content.firstScene } });
    for (std::size_t i = 0; i < content.scenes.size(); ++i)
        folder.write("scenes/scene-" + std::to_string(i) + ".json", content.scenes[i]);
    for (std::size_t i = 0; i < content.templates.size(); ++i)
        folder.write("templates/template-" + std::to_string(i) + ".json", content.templates[i]);
    ContentErrors errors;
    ContentLibrary library = ContentLibrary::load(folder.path(), registry, errors);
    // A content error fails the test but does not stop it; the library is returned all the same.
    for (const ContentError& error : errors)
        ADD_FAILURE() << "test content: " << error.describe();
    return library;
}

// Hands back the registry it was given, so it can be filled inside a constructor's initialiser
// just before content is loaded against it.
static ComponentRegistry& withComponents(ComponentRegistry& registry, const std::function<void(ComponentRegistry&)>& addBehaviours)
{
    registerPlatformComponents(registry);
    registry.add<Recorder>("Recorder");
    if (addBehaviours)
        addBehaviours(registry);
    return registry;
}

// Content needs the folder and the registry, and the engine needs the content and the log. Members
// are initialised in the order of their declaration, so the class must keep that order.
TestGame::TestGame(const GameContent& content, const std::function<void(ComponentRegistry&)>& addBehaviours)
    : m_content(loadContent(m_folder, content, withComponents(m_registry, addBehaviours)))
    , m_engine(std::make_unique<Engine>(m_content, PreferenceStore(), m_log, 1))
{
    callRecord().clear();
    m_engine->start();
}

TestGame::~TestGame()
{
    // The engine goes first, so callbacks made while it shuts down are noted before the record is
    // emptied and cannot leak into the next test.
    m_engine.reset();
    callRecord().clear();
}

void TestGame::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

GameObject& TestGame::object(std::string_view name)
{
    if (GameObject* found = world().findByName(name))
        return *found;
    throw std::runtime_error("no active object \"" + std::string(name) + "\" in scene \"" + m_engine->scenes().activeScene() + "\"");
}

}
