#pragma once

#include "platform/content/content_error.h"
#include "platform/feel/feel_settings.h"

#include "platform/json/json.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

class ComponentRegistry;
struct FirstSceneObjects;
class GameObject;
class SceneChecks;
class World;

// The game's content: every scene and template file, each read and checked before
// any of it is played. The folder holds
//     game.json        {"firstScene": "Menu"}
//     feel.json        the sizes and timings of the game's feedback (optional, see feel_reader.h)
//     scenes/*.json    {"scene": "Level 1", "objects": [ object, ... ]}
//     templates/*.json {"object": object}   (the template is known by its object's name)
// and an object is
//     {"name": "Tick", "tag": "...", "active": true, "position": [x, y, z],
//      "components": [{"type": "Image", "sprite": "...", ...}, ...],
//      "children": [ object, ... ]}
// A field that refers to an object holds its path from a root of the same file
// ("Canvas/Keypad/Key 7"), {"template": "HintBox"} for a template, or null for none.
// A button names its target by path, the behaviour class and operation, and an
// optional "argument" (an integer or a text). Colours are "#rrggbb" or "#rrggbbaa",
// vectors [x, y] or [x, y, z]. Files other than *.json are ignored; the rest are
// read in file-name order, so every machine reports the same faults in the same order.
// Refused as content errors: anything named *.json that is no small regular file (a
// folder, a pipe, a device, over 1 MiB), two keys of one name in any JSON object,
// arrays and objects nested more than 256 deep, objects nested more than 64 deep,
// a field value its component refuses (out of range, an unknown sprite name), a
// field its component marks required left out, null or empty, and an object a
// component finds by name that its scene's file does not hold (nor, for one the
// first scene keeps across scene loads, the first scene).
class ContentLibrary {
public:
    // Reads and checks everything under `folder`. Every error found is added to
    // `errors`. (A start that reads less goes through ContentLoader.)
    // Every scene is built once, and `checks`, when given, look at that build.
    static ContentLibrary load(const std::filesystem::path& folder, const ComponentRegistry& registry, ContentErrors& errors, SceneChecks* checks = nullptr);

    // Where a library that holds only some scenes gets a scene it has not read, the
    // first time that scene is asked for: a library of scenes read and checked (the
    // one asked for among them, or none when no file names it), or a load of
    // everything that found no error. Only the game's own thread asks.
    using LaterScenes = std::function<ContentLibrary(const ContentLibrary& asking, std::string_view scene)>;
    void readLaterScenesWith(LaterScenes later);
    // Takes the scenes of `checked`, scenes read and checked: all of them in place of
    // its own when `checked` is a load of everything, else beside its own.
    void adoptScenes(ContentLibrary&& checked);
    // Whether every scene file has been read and checked (a load of everything).
    bool complete() const { return m_complete; }

    const std::string& firstScene() const { return m_firstScene; }
    // The sizes and timings of the game's feedback, from feel.json.
    const FeelSettings& feel() const { return m_feel; }
    // Whether a scene of that name is held; a library that reads scenes when first
    // asked for reads it now.
    bool hasScene(std::string_view name) const;
    // The scenes held, by name: every scene once the library is complete.
    std::vector<std::string> sceneNames() const;
    // The file a scene was read from, relative to the content folder, for messages;
    // empty for a name that names no scene.
    std::string sceneFile(std::string_view name) const;
    const ComponentRegistry& registry() const { return *m_registry; }

    // Builds every template into the world as template objects, which are never part
    // of a scene and serve only to be copied.
    void buildTemplates(World& world) const;
    // Builds the scene's roots into the world without bringing them to life, in the
    // order the file lists them; nothing for a name that names no scene (asked for as
    // hasScene asks). The world's templates must be built first, for the references
    // to them.
    std::vector<GameObject*> buildScene(std::string_view name, World& world) const;

private:
    friend class ContentLoader;

    // A file's JSON: its tree while the load reads, builds and checks it, and its
    // text without spaces, which the tree takes several times the memory of; once
    // the file is built and checked only the text is kept, for the rest of the run.
    // A build then parses that file alone, so no more than one file's tree is held.
    struct Document {
        std::string file; // relative to the content folder, for messages
        Json parsed;
        std::string packed;

        // Lets the tree go.
        void pack();
        // The tree, `parsed` or parsed from `packed` into `unpacked`.
        const Json& tree(Json& unpacked) const;
    };

    // A scene file as read, with the name it goes by when it has a usable one.
    struct SceneDocument {
        Document document;
        std::optional<std::string> name;
    };
    static std::optional<SceneDocument> readSceneDocument(const std::filesystem::path& folder, const std::string& file, ContentErrors& errors);

    // Loading checks by building everything into a scratch world through these, and
    // real loads go through them too, so a check and a load can never disagree.
    // Templates are built in two steps, all roots first, so they may refer to each other.
    // A check gives the first scene's objects, for the look-ups of what it keeps.
    static void buildTemplateFiles(const std::vector<const Document*>& files, const ComponentRegistry& registry, World& world, ContentErrors& errors,
        const FirstSceneObjects* first = nullptr);
    static std::vector<GameObject*> buildSceneFile(const Document& file, const ComponentRegistry& registry, World& world, ContentErrors& errors,
        const FirstSceneObjects* first = nullptr);
    // The names of every object in a scene file, for the look-ups of what it keeps.
    static FirstSceneObjects objectsOf(const std::string& scene, const Document* file);

    // What a start needs first: game.json, feel.json, the templates, the first scene
    // and `alsoNeeded` when it names one, found in the files named after them
    // ("Level 14" in level-14.json or level-014.json) or else among all of them.
    // Only those scenes are built and checked, and only they are held.
    static ContentLibrary loadStart(const std::filesystem::path& folder, const ComponentRegistry& registry, ContentErrors& errors, std::string_view alsoNeeded,
        SceneChecks* checks);
    // Reads the scene `name` from the files `asking` has not read (the file named
    // after it first) and builds it to check it: a library of that scene alone, with
    // the templates and feel of `asking`, so that checks see only what is new.
    static ContentLibrary readLaterScene(const ContentLibrary& asking, std::string_view name, ContentErrors& errors, SceneChecks* checks);
    // Whether a load of everything reads each scene file as it builds it, holding
    // no more than one file's tree, or reads every file before it builds any.
    enum class Reading { EachAsBuilt, AllFirst };
    // Everything, or with `onlyScenes` a start's load of those and the first scene;
    // `checks` look at every scene the load holds, in its one build.
    static ContentLibrary load(const std::filesystem::path& folder, const ComponentRegistry& registry, ContentErrors& errors, const std::vector<std::string>* onlyScenes,
        SceneChecks* checks, Reading reading);
    // adoptScenes, for the const look-ups that read scenes when first asked for.
    void takeScenes(ContentLibrary&& checked) const;
    // Lets every file's tree go once the load's checks are done with them.
    void packDocuments();

    const ComponentRegistry* m_registry = nullptr;
    std::filesystem::path m_folder;
    std::string m_firstScene;
    FeelSettings m_feel;
    std::vector<Document> m_templates;
    // A library that reads scenes when first asked for fills these in from its
    // const look-ups; only the game's own thread makes them.
    mutable std::map<std::string, Document, std::less<>> m_scenes;
    // The scene files not read yet, relative to the content folder.
    mutable std::vector<std::string> m_unreadSceneFiles;
    mutable LaterScenes m_later;
    mutable bool m_complete = false;
};

}
