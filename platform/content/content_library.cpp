#include "platform/content/content_library.h"

#include "platform/content/feel_reader.h"

#include "platform/content/object_builder.h"
#include "platform/content/value_parser.h"
#include "platform/core/parse_json.h"
#include "platform/scene/world.h"
#include "platform/ui/animation.h"
#include "platform/core/small_file.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <system_error>

namespace sidethink {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

void report(ContentErrors& errors, const std::string& file, std::string message)
{
    errors.push_back({ file, {}, {}, std::move(message) });
}

// The JSON files of one subfolder as paths from the content folder, by file name
// so that messages and building come in the same order on every machine. Whatever
// is named *.json counts, so a folder or a pipe of that name is refused when read,
// not passed over as if it were not there.
std::vector<std::string> jsonFilesIn(const fs::path& folder, const std::string& subfolder)
{
    std::vector<std::string> names;
    std::error_code failed;
    for (fs::directory_iterator entry(folder / subfolder, failed), end; !failed && entry != end; entry.increment(failed))
        if (entry->path().extension() == ".json")
            names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        name = subfolder + "/" + name;
    return names;
}

// "Level 14" is most likely in "level-14.json".
std::string fileNameFor(std::string_view scene)
{
    std::string name;
    for (const char c : scene)
        name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".json";
}

// Every fault of reading is the file's, whatever the content folder is called.
std::optional<json> readDocument(const fs::path& folder, const std::string& file, ContentErrors& errors)
{
    Result<std::string> read = readSmallFile(folder / file);
    if (!read) {
        report(errors, file, read.error().message);
        return std::nullopt;
    }
    Result<json> document = parseJson(*read, file);
    if (!document) {
        errors.push_back({ file, document.error().where, {}, document.error().message });
        return std::nullopt;
    }
    return std::move(document).value();
}

// Checks the keys of a file's top level; answers false when it is no JSON object.
bool checkTopLevel(const json& document, std::initializer_list<std::string_view> keys, const std::string& file, ContentErrors& errors)
{
    if (!document.is_object()) {
        report(errors, file, "expected a JSON object at the top, got " + describeJson(document));
        return false;
    }
    for (const auto& item : document.items())
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
            report(errors, file, "unknown key " + inQuotes(item.key()));
    return true;
}

std::optional<std::string> requiredText(const json& document, const char* key, const std::string& file, ContentErrors& errors)
{
    auto found = document.find(key);
    if (found == document.end()) {
        report(errors, file, "missing " + inQuotes(key));
        return std::nullopt;
    }
    if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
        report(errors, file, inQuotes(key) + ": expected a text that is not empty, got " + describeJson(*found));
        return std::nullopt;
    }
    return found->get<std::string>();
}

void requireKind(const json& document, const char* key, json::value_t kind, std::string_view what, const std::string& file, ContentErrors& errors)
{
    auto found = document.find(key);
    if (found == document.end())
        report(errors, file, "missing " + inQuotes(key));
    else if (found->type() != kind)
        report(errors, file, inQuotes(key) + ": expected " + std::string(what) + ", got " + describeJson(*found));
}

}

ContentLibrary ContentLibrary::load(const fs::path& folder, const ComponentRegistry& registry, ContentErrors& errors, ContentChecks checks, std::string_view alsoNeeded)
{
    ContentLibrary library;
    library.m_registry = &registry;
    std::error_code failed;
    if (!fs::is_directory(folder, failed)) {
        report(errors, folder.string(), "the content folder is missing");
        return library;
    }

    if (auto game = readDocument(folder, "game.json", errors); game && checkTopLevel(*game, { "firstScene" }, "game.json", errors))
        if (auto first = requiredText(*game, "firstScene", "game.json", errors))
            library.m_firstScene = *first;

    // The feel of the game is tuned in one optional file; without it every default holds.
    std::error_code noFeelFile;
    if (fs::exists(fs::symlink_status(folder / "feel.json", noFeelFile)))
        if (auto feel = readDocument(folder, "feel.json", errors))
            library.m_feel = readFeelSettings(*feel, "feel.json", errors);

    // A read file with the name it goes by. Files without a usable name, or with
    // one an earlier file took, are kept out of the library but still built once
    // to find their faults.
    struct Loaded {
        Document document;
        std::optional<std::string> name;
        bool kept = false;
    };
    auto add = [&](std::vector<Loaded>& loaded, Loaded file, std::string_view kind) {
        if (file.name) {
            auto first = std::find_if(loaded.begin(), loaded.end(), [&](const Loaded& other) { return other.kept && other.name == file.name; });
            file.kept = first == loaded.end();
            if (!file.kept)
                report(errors, file.document.file, std::string(kind) + " " + inQuotes(*file.name) + " is already defined in " + first->document.file);
        }
        loaded.push_back(std::move(file));
    };

    std::vector<Loaded> scenes;
    auto readScenes = [&](const std::vector<std::string>& files) {
        for (const std::string& file : files) {
            auto document = readDocument(folder, file, errors);
            if (!document || !checkTopLevel(*document, { "scene", "objects" }, file, errors))
                continue;
            requireKind(*document, "objects", json::value_t::array, "a list of objects", file, errors);
            auto name = requiredText(*document, "scene", file, errors);
            add(scenes, { { file, std::move(*document) }, std::move(name) }, "scene");
        }
    };
    const std::vector<std::string> sceneFiles = jsonFilesIn(folder, "scenes");
    // The first frame needs only the first scene (and a picture the scene it
    // shows), most often in the file named after it; when such a file is missing
    // or names another scene, every file is read to find them.
    std::vector<std::string> needed { library.m_firstScene };
    if (!alsoNeeded.empty() && alsoNeeded != library.m_firstScene)
        needed.emplace_back(alsoNeeded);
    auto isNeeded = [&](const Loaded& loaded) { return loaded.kept && std::find(needed.begin(), needed.end(), loaded.name) != needed.end(); };
    const std::size_t errorsBefore = errors.size();
    bool guessed = checks == ContentChecks::FirstScene;
    for (const std::string& scene : needed) {
        const std::string file = "scenes/" + fileNameFor(scene);
        if (!guessed || std::find(sceneFiles.begin(), sceneFiles.end(), file) == sceneFiles.end()) {
            guessed = false;
            break;
        }
        readScenes({ file });
        guessed = !scenes.empty() && scenes.back().name == scene;
    }
    if (!guessed) {
        // What the guess found is found again, in its place among the rest.
        errors.resize(errorsBefore);
        scenes.clear();
        readScenes(sceneFiles);
    }

    std::vector<Loaded> templates;
    for (const std::string& file : jsonFilesIn(folder, "templates")) {
        auto document = readDocument(folder, file, errors);
        if (!document || !checkTopLevel(*document, { "object" }, file, errors))
            continue;
        requireKind(*document, "object", json::value_t::object, "an object", file, errors);
        // A template is known by its object's name; building reports a bad one.
        std::optional<std::string> name;
        if (auto object = document->find("object"); object != document->end() && object->is_object())
            if (auto named = object->find("name"); named != object->end() && named->is_string())
                name = named->get<std::string>();
        add(templates, { { file, std::move(*document) }, std::move(name) }, "template");
    }

    {
        World scratch(nullptr);
        std::vector<const Document*> templateFiles;
        for (const Loaded& loaded : templates)
            templateFiles.push_back(&loaded.document);
        buildTemplateFiles(templateFiles, registry, scratch, errors);
        for (const Loaded& loaded : scenes)
            if (checks == ContentChecks::Everything || isNeeded(loaded))
                buildSceneFile(loaded.document, registry, scratch, errors);
    }

    for (Loaded& loaded : scenes)
        if (loaded.kept)
            library.m_scenes.emplace(*loaded.name, std::move(loaded.document));
    for (Loaded& loaded : templates)
        if (loaded.kept)
            library.m_templates.push_back(std::move(loaded.document));

    if (!library.m_firstScene.empty() && !library.hasScene(library.m_firstScene))
        report(errors, "game.json", "\"firstScene\": " + inQuotes(library.m_firstScene) + " names no scene");
    return library;
}

void ContentLibrary::adoptScenes(ContentLibrary&& checked)
{
    m_scenes = std::move(checked.m_scenes);
}

std::vector<std::string> ContentLibrary::sceneNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_scenes)
        names.push_back(entry.first);
    return names;
}

std::string ContentLibrary::sceneFile(std::string_view name) const
{
    auto found = m_scenes.find(name);
    return found == m_scenes.end() ? std::string() : found->second.file;
}

namespace {

// Every clip a built object plays moves as feel.json tunes it.
void tuneClips(GameObject& object, const AnimationClips& clips)
{
    if (Animation* animation = object.ui().animation)
        animation->tune(clips);
    for (GameObject* child : object.children())
        tuneClips(*child, clips);
}

}

void ContentLibrary::buildTemplates(World& world) const
{
    std::vector<const Document*> files;
    for (const Document& document : m_templates)
        files.push_back(&document);
    // Loading reported every fault already; the game does not start with any.
    ContentErrors reported;
    buildTemplateFiles(files, *m_registry, world, reported);
    for (GameObject* root : world.templateRoots())
        tuneClips(*root, m_feel.clips);
}

std::vector<GameObject*> ContentLibrary::buildScene(std::string_view name, World& world) const
{
    auto found = m_scenes.find(name);
    if (found == m_scenes.end())
        return {};
    ContentErrors reported;
    std::vector<GameObject*> roots = buildSceneFile(found->second, *m_registry, world, reported);
    for (GameObject* root : roots)
        tuneClips(*root, m_feel.clips);
    return roots;
}

void ContentLibrary::buildTemplateFiles(const std::vector<const Document*>& files, const ComponentRegistry& registry, World& world, ContentErrors& errors)
{
    std::vector<ObjectBuilder> builders;
    builders.reserve(files.size());
    for (const Document* file : files) {
        ObjectBuilder& builder = builders.emplace_back(registry, world, file->file, errors);
        if (auto object = file->json.find("object"); object != file->json.end() && object->is_object())
            builder.build(*object, BuiltAs::Template, "object");
    }
    for (ObjectBuilder& builder : builders)
        builder.finish();
}

std::vector<GameObject*> ContentLibrary::buildSceneFile(const Document& file, const ComponentRegistry& registry, World& world, ContentErrors& errors)
{
    ObjectBuilder builder(registry, world, file.file, errors);
    if (auto objects = file.json.find("objects"); objects != file.json.end() && objects->is_array())
        for (std::size_t i = 0; i < objects->size(); ++i)
            builder.build((*objects)[i], BuiltAs::SceneObject, "objects[" + std::to_string(i) + "]");
    builder.finish();
    return builder.roots();
}

}
