#include "platform/content/content_library.h"

#include "platform/content/content_check.h"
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

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Every clip a built object plays moves as feel.json tunes it.
void tuneClips(GameObject& object, const AnimationClips& clips)
{
    if (Animation* animation = object.ui().animation)
        animation->tune(clips);
    for (GameObject* child : object.children())
        tuneClips(*child, clips);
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

// A scene's name as its file is most likely named: "Level 14" in "level-14.json",
// "level-014.json" too, as numbers are compared without the zeros that pad them.
std::string fileKey(std::string_view name)
{
    std::string key;
    bool inNumber = false;
    for (const char c : name) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (digit && c == '0' && !inNumber)
            continue;
        inNumber = digit;
        key += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// Whether `file` ("scenes/level-01.json") is named after `scene` ("Level 1").
bool namedAfter(const std::string& file, std::string_view scene)
{
    return fileKey(fs::path(file).stem().string()) == fileKey(scene);
}

// JSON text as it parses, without the spaces and line breaks between its values:
// what a tree is packed into, unpacked to the same tree.
std::string withoutSpaces(std::string_view text)
{
    std::string packed(text.size(), '\0');
    char* out = packed.data();
    bool inText = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inText) {
            *out++ = c;
            if (c == '\\' && at + 1 < text.size())
                *out++ = text[++at];
            else if (c == '"')
                inText = false;
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            *out++ = c;
            inText = c == '"';
        }
    }
    packed.resize(static_cast<std::size_t>(out - packed.data()));
    packed.shrink_to_fit();
    return packed;
}

// Every fault of reading is the file's, whatever the content folder is called.
// With `packed`, the file's text is kept there too, packed, once it parses.
std::optional<Json> readDocument(const fs::path& folder, const std::string& file, ContentErrors& errors, std::string* packed = nullptr)
{
    Result<std::string> read = readSmallFile(folder / file);
    if (!read) {
        report(errors, file, read.error().message);
        return std::nullopt;
    }
    Result<Json> document = parseJson(*read, file);
    if (!document) {
        errors.push_back({ file, document.error().where, {}, document.error().message });
        return std::nullopt;
    }
    if (packed)
        *packed = withoutSpaces(*read);
    return std::move(document).value();
}

// Checks the keys of a file's top level; answers false when it is no JSON object.
bool checkTopLevel(const Json& document, std::initializer_list<std::string_view> keys, const std::string& file, ContentErrors& errors)
{
    if (!document.isObject()) {
        report(errors, file, "expected a JSON object at the top, got " + describeJson(document));
        return false;
    }
    for (const auto& item : document.members())
        if (std::find(keys.begin(), keys.end(), item.key) == keys.end())
            report(errors, file, "unknown key " + inQuotes(item.key));
    return true;
}

std::optional<std::string> requiredText(const Json& document, const char* key, const std::string& file, ContentErrors& errors)
{
    auto found = document.find(key);
    if (!found) {
        report(errors, file, "missing " + inQuotes(key));
        return std::nullopt;
    }
    if (!found->isString() || found->text().empty()) {
        report(errors, file, inQuotes(key) + ": expected a text that is not empty, got " + describeJson(*found));
        return std::nullopt;
    }
    return found->get<std::string>();
}

void requireKind(const Json& document, const char* key, Json::Kind kind, std::string_view what, const std::string& file, ContentErrors& errors)
{
    auto found = document.find(key);
    if (!found)
        report(errors, file, "missing " + inQuotes(key));
    else if (found->kind() != kind)
        report(errors, file, inQuotes(key) + ": expected " + std::string(what) + ", got " + describeJson(*found));
}

}

void ContentLibrary::Document::pack()
{
    if (!packed.empty())
        parsed = nullptr;
}

// The packed text is the file's, which parsed and was checked, so it parses again,
// to the same tree, with no need to check it again.
const Json& ContentLibrary::Document::tree(Json& unpacked) const
{
    if (!parsed.isNull())
        return parsed;
    unpacked = parseKnownJson(packed);
    return unpacked;
}

void ContentLibrary::packDocuments()
{
    for (Document& document : m_templates)
        document.pack();
    for (auto& [name, document] : m_scenes)
        document.pack();
}

ContentLibrary ContentLibrary::load(const fs::path& folder, const ComponentRegistry& registry, ContentErrors& errors, SceneChecks* checks)
{
    return load(folder, registry, errors, nullptr, checks, Reading::EachAsBuilt);
}

ContentLibrary ContentLibrary::loadStart(const fs::path& folder, const ComponentRegistry& registry, ContentErrors& errors, std::string_view alsoNeeded,
    SceneChecks* checks)
{
    std::vector<std::string> also;
    if (!alsoNeeded.empty())
        also.emplace_back(alsoNeeded);
    return load(folder, registry, errors, &also, checks, Reading::AllFirst);
}

std::optional<ContentLibrary::SceneDocument> ContentLibrary::readSceneDocument(const fs::path& folder, const std::string& file, ContentErrors& errors)
{
    std::string packed;
    auto document = readDocument(folder, file, errors, &packed);
    if (!document || !checkTopLevel(*document, { "scene", "objects" }, file, errors))
        return std::nullopt;
    requireKind(*document, "objects", Json::Kind::Array, "a list of objects", file, errors);
    auto name = requiredText(*document, "scene", file, errors);
    return SceneDocument { { file, std::move(*document), std::move(packed) }, std::move(name) };
}

ContentLibrary ContentLibrary::load(const fs::path& folder, const ComponentRegistry& registry, ContentErrors& errors, const std::vector<std::string>* onlyScenes,
    SceneChecks* checks, Reading reading)
{
    const std::size_t errorsAtStart = errors.size();
    ContentLibrary library;
    library.m_registry = &registry;
    library.m_folder = folder;
    library.m_complete = onlyScenes == nullptr;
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
        SceneDocument read;
        bool kept = false;
    };
    auto add = [&](std::vector<Loaded>& loaded, SceneDocument file, std::string_view kind, ContentErrors& faults) {
        Loaded entry { std::move(file) };
        if (entry.read.name) {
            auto first = std::find_if(loaded.begin(), loaded.end(), [&](const Loaded& other) { return other.kept && other.read.name == entry.read.name; });
            entry.kept = first == loaded.end();
            if (!entry.kept)
                report(faults, entry.read.document.file, std::string(kind) + " " + inQuotes(*entry.read.name) + " is already defined in " + first->read.document.file);
        }
        loaded.push_back(std::move(entry));
    };

    std::vector<Loaded> scenes;
    auto readScenes = [&](const std::vector<std::string>& files) {
        for (const std::string& file : files)
            if (auto read = readSceneDocument(folder, file, errors))
                add(scenes, std::move(*read), "scene", errors);
    };
    const std::vector<std::string> sceneFiles = jsonFilesIn(folder, "scenes");
    // A start needs only the first scene (and a picture the scene it shows), most
    // often in the file named after it; when such a file is missing or names
    // another scene, every file is read to find them.
    std::vector<std::string> needed { library.m_firstScene };
    if (onlyScenes)
        for (const std::string& scene : *onlyScenes)
            if (!scene.empty() && std::find(needed.begin(), needed.end(), scene) == needed.end())
                needed.push_back(scene);
    auto isNeeded = [&](const Loaded& loaded) { return !onlyScenes || (loaded.kept && std::find(needed.begin(), needed.end(), loaded.read.name) != needed.end()); };
    const std::size_t errorsBefore = errors.size();
    bool guessed = onlyScenes != nullptr;
    for (const std::string& scene : needed) {
        auto file = std::find_if(sceneFiles.begin(), sceneFiles.end(), [&](const std::string& name) { return namedAfter(name, scene); });
        if (!guessed || file == sceneFiles.end()) {
            guessed = false;
            break;
        }
        const std::size_t before = scenes.size();
        readScenes({ *file });
        guessed = scenes.size() > before && scenes.back().read.name == scene;
    }

    // Everything is read one file at a time, each built and checked as it is read
    // and its tree let go before the next is read, so that no more than one scene's
    // tree and objects are held at once. The first scene's file is read first, for
    // the names of the objects it keeps, which every build checks its look-ups
    // against; it is found by its file's name, and where that finds no such file
    // (or one that another file comes before with the same scene), every file is
    // read first instead. Either way the faults are said in one order: every
    // scene file's reading, the templates' reading and building, every scene's
    // building.
    struct FirstRead {
        std::size_t at = 0;
        std::optional<SceneDocument> read;
        ContentErrors errors;
    } firstRead;
    bool eachAsBuilt = false;
    if (!onlyScenes && reading == Reading::EachAsBuilt) {
        auto file = std::find_if(sceneFiles.begin(), sceneFiles.end(), [&](const std::string& name) { return namedAfter(name, library.m_firstScene); });
        if (!library.m_firstScene.empty() && file != sceneFiles.end()) {
            firstRead.at = static_cast<std::size_t>(file - sceneFiles.begin());
            firstRead.read = readSceneDocument(folder, *file, firstRead.errors);
            eachAsBuilt = firstRead.read && firstRead.read->name == library.m_firstScene;
        }
    }
    if (!guessed && !eachAsBuilt) {
        // What the guess found is found again, in its place among the rest.
        errors.resize(errorsBefore);
        scenes.clear();
        readScenes(sceneFiles);
    }

    FirstSceneObjects first { library.m_firstScene, {} };
    if (eachAsBuilt) {
        first = objectsOf(library.m_firstScene, &firstRead.read->document);
    } else {
        auto firstFile = std::find_if(scenes.begin(), scenes.end(), [&](const Loaded& loaded) { return loaded.kept && loaded.read.name == library.m_firstScene; });
        first = objectsOf(library.m_firstScene, firstFile == scenes.end() ? nullptr : &firstFile->read.document);
    }

    // Said after every scene file's reading.
    ContentErrors ofBuilding;
    std::vector<Loaded> templates;
    for (const std::string& file : jsonFilesIn(folder, "templates")) {
        std::string packed;
        auto document = readDocument(folder, file, ofBuilding, &packed);
        if (!document || !checkTopLevel(*document, { "object" }, file, ofBuilding))
            continue;
        requireKind(*document, "object", Json::Kind::Object, "an object", file, ofBuilding);
        // A template is known by its object's name; building reports a bad one.
        std::optional<std::string> name;
        if (const Json* object = document->find("object"); object && object->isObject())
            if (const Json* named = object->find("name"); named && named->isString())
                name = named->get<std::string>();
        add(templates, { { file, std::move(*document), std::move(packed) }, std::move(name) }, "template", ofBuilding);
    }

    World scratch(nullptr);
    std::vector<const Document*> templateFiles;
    for (const Loaded& loaded : templates)
        templateFiles.push_back(&loaded.read.document);
    buildTemplateFiles(templateFiles, registry, scratch, ofBuilding, &first);
    for (GameObject* root : scratch.templateRoots())
        tuneClips(*root, library.m_feel.clips);

    ContentErrors ofScenes;
    std::size_t nextFile = 0;
    // The next scene file read, as an index into `scenes`; nothing once all are.
    auto nextScene = [&, readSoFar = std::size_t(0)]() mutable -> std::optional<std::size_t> {
        if (!eachAsBuilt)
            return readSoFar < scenes.size() ? std::optional(readSoFar++) : std::nullopt;
        while (nextFile < sceneFiles.size()) {
            const std::size_t at = nextFile++;
            std::optional<SceneDocument> read;
            if (at == firstRead.at) {
                errors.insert(errors.end(), firstRead.errors.begin(), firstRead.errors.end());
                read = std::move(firstRead.read);
            } else {
                read = readSceneDocument(folder, sceneFiles[at], errors);
            }
            if (read) {
                add(scenes, std::move(*read), "scene", errors);
                return scenes.size() - 1;
            }
        }
        return std::nullopt;
    };
    while (const std::optional<std::size_t> at = nextScene()) {
        Loaded& loaded = scenes[*at];
        if (eachAsBuilt && loaded.kept && loaded.read.name == library.m_firstScene && nextFile - 1 != firstRead.at) {
            // The first scene is in a file before the one named after it, so every
            // build so far checked against the wrong file's objects.
            errors.resize(errorsAtStart);
            if (checks)
                checks->forget();
            return load(folder, registry, errors, onlyScenes, checks, Reading::AllFirst);
        }
        if (isNeeded(loaded)) {
            const std::vector<GameObject*> roots = buildSceneFile(loaded.read.document, registry, scratch, ofScenes, &first);
            if (checks && loaded.kept) {
                for (GameObject* root : roots)
                    tuneClips(*root, library.m_feel.clips);
                checks->look({ *loaded.read.name, loaded.read.document.file, roots });
            }
            scratch.removeSceneObjects();
        }
        loaded.read.document.pack();
    }
    errors.insert(errors.end(), ofBuilding.begin(), ofBuilding.end());
    errors.insert(errors.end(), ofScenes.begin(), ofScenes.end());

    // Only what was built and checked is held: the rest is read again when asked for.
    for (Loaded& loaded : scenes)
        if (loaded.kept && isNeeded(loaded))
            library.m_scenes.emplace(*loaded.read.name, std::move(loaded.read.document));
    for (Loaded& loaded : templates)
        if (loaded.kept)
            library.m_templates.push_back(std::move(loaded.read.document));
    if (onlyScenes)
        for (const std::string& file : sceneFiles)
            if (std::none_of(library.m_scenes.begin(), library.m_scenes.end(), [&](const auto& scene) { return scene.second.file == file; }))
                library.m_unreadSceneFiles.push_back(file);

    if (!library.m_firstScene.empty() && !library.m_scenes.contains(library.m_firstScene))
        report(errors, "game.json", "\"firstScene\": " + inQuotes(library.m_firstScene) + " names no scene");
    return library;
}

ContentLibrary ContentLibrary::readLaterScene(const ContentLibrary& asking, std::string_view name, ContentErrors& errors, SceneChecks* checks)
{
    ContentLibrary more;
    more.m_registry = asking.m_registry;
    more.m_folder = asking.m_folder;
    more.m_firstScene = asking.m_firstScene;
    more.m_feel = asking.m_feel;
    more.m_templates = asking.m_templates;

    const std::vector<std::string>& unread = asking.m_unreadSceneFiles;
    auto guess = std::find_if(unread.begin(), unread.end(), [&](const std::string& file) { return namedAfter(file, name); });
    std::optional<SceneDocument> found;
    if (guess != unread.end())
        if (auto read = readSceneDocument(asking.m_folder, *guess, errors); read && read->name == name)
            found = std::move(read);
    // Not where its name says: every file not read yet is read to find it, and any
    // fault they hold is the content's, found now.
    for (auto file = unread.begin(); !found && file != unread.end(); ++file)
        if (file != guess)
            if (auto read = readSceneDocument(asking.m_folder, *file, errors); read && read->name == name)
                found = std::move(read);
    if (!found)
        return more;

    // The first scene was read and checked at the start, so it is held.
    const auto firstFile = asking.m_scenes.find(asking.m_firstScene);
    const FirstSceneObjects first = objectsOf(asking.m_firstScene, firstFile == asking.m_scenes.end() ? nullptr : &firstFile->second);
    World scratch(nullptr);
    std::vector<const Document*> templateFiles;
    for (const Document& document : more.m_templates)
        templateFiles.push_back(&document);
    buildTemplateFiles(templateFiles, *more.m_registry, scratch, errors, &first);
    for (GameObject* root : scratch.templateRoots())
        tuneClips(*root, more.m_feel.clips);
    const std::vector<GameObject*> roots = buildSceneFile(found->document, *more.m_registry, scratch, errors, &first);
    if (checks) {
        for (GameObject* root : roots)
            tuneClips(*root, more.m_feel.clips);
        checks->look({ *found->name, found->document.file, roots });
    }
    more.m_scenes.emplace(*found->name, std::move(found->document));
    return more;
}

void ContentLibrary::readLaterScenesWith(LaterScenes later)
{
    if (!m_complete)
        m_later = std::move(later);
}

void ContentLibrary::adoptScenes(ContentLibrary&& checked)
{
    takeScenes(std::move(checked));
}

void ContentLibrary::takeScenes(ContentLibrary&& checked) const
{
    if (checked.m_complete) {
        m_scenes = std::move(checked.m_scenes);
        m_unreadSceneFiles.clear();
        m_complete = true;
        m_later = nullptr;
        return;
    }
    for (auto& [name, document] : checked.m_scenes) {
        std::erase(m_unreadSceneFiles, document.file);
        m_scenes.insert_or_assign(name, std::move(document));
    }
}

bool ContentLibrary::hasScene(std::string_view name) const
{
    if (m_scenes.contains(name))
        return true;
    if (!m_later)
        return false;
    takeScenes(m_later(*this, name));
    return m_scenes.contains(name);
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
    if (!hasScene(name))
        return {};
    auto found = m_scenes.find(name);
    if (found == m_scenes.end())
        return {};
    ContentErrors reported;
    std::vector<GameObject*> roots = buildSceneFile(found->second, *m_registry, world, reported);
    for (GameObject* root : roots)
        tuneClips(*root, m_feel.clips);
    return roots;
}

void ContentLibrary::buildTemplateFiles(const std::vector<const Document*>& files, const ComponentRegistry& registry, World& world, ContentErrors& errors,
    const FirstSceneObjects* first)
{
    // Every template's tree is kept until all are finished, as they may refer to each other.
    std::vector<Json> unpacked(files.size());
    std::vector<ObjectBuilder> builders;
    builders.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Document* file = files[i];
        ObjectBuilder& builder = builders.emplace_back(registry, world, file->file, errors);
        builder.checkKeptAgainst(first);
        const Json& document = file->tree(unpacked[i]);
        if (const Json* object = document.find("object"); object && object->isObject())
            builder.build(*object, BuiltAs::Template, "object");
    }
    for (ObjectBuilder& builder : builders)
        builder.finish();
}

namespace {

void addObjectNames(const Json& objects, std::vector<std::string>& names)
{
    if (!objects.isArray())
        return;
    for (const Json& object : objects) {
        if (!object.isObject())
            continue;
        if (const Json* name = object.find("name"); name && name->isString())
            names.push_back(name->get<std::string>());
        if (const Json* children = object.find("children"))
            addObjectNames(*children, names);
    }
}

}

FirstSceneObjects ContentLibrary::objectsOf(const std::string& scene, const Document* file)
{
    FirstSceneObjects objects { scene, {} };
    if (!file)
        return objects;
    Json unpacked;
    const Json& document = file->tree(unpacked);
    if (const Json* roots = document.find("objects"))
        addObjectNames(*roots, objects.names);
    return objects;
}

std::vector<GameObject*> ContentLibrary::buildSceneFile(const Document& file, const ComponentRegistry& registry, World& world, ContentErrors& errors,
    const FirstSceneObjects* first)
{
    ObjectBuilder builder(registry, world, file.file, errors);
    builder.checkKeptAgainst(first);
    Json unpacked;
    const Json& document = file.tree(unpacked);
    if (const Json* objects = document.find("objects"); objects && objects->isArray())
        for (std::size_t i = 0; i < objects->size(); ++i)
            builder.build((*objects)[i], BuiltAs::SceneObject, "objects[" + std::to_string(i) + "]");
    builder.finish();
    return builder.roots();
}

}
