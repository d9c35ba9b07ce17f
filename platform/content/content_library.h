#pragma once

#include "platform/content/content_error.h"
#include "platform/feel/feel_settings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

class ComponentRegistry;
class GameObject;
class World;

// The game's content: every scene and template file, read and checked once at
// start. The folder holds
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
// a field value its component refuses (out of range, an unknown sprite name), and a
// field its component marks required left out, null or empty.
// How much of the content a load builds to check it.
enum class ContentChecks {
    // Everything: the game must not start unless no error is found.
    Everything,
    // Only what the first frame needs is read and checked: game.json, the templates
    // and the first scene's file (the one named after it, "Level 14" in
    // level-14.json, or, when that file names another scene, whichever of them all
    // does). The game must not leave its first scene before a load of everything
    // has found nothing, and then takes its scenes with adoptScenes.
    FirstScene,
};

class ContentLibrary {
public:
    // Reads and checks everything under `folder` (or what `checks` says). Every
    // error found is added to `errors`.
    // A FirstScene load also reads and checks `alsoNeeded`, when it names a scene.
    static ContentLibrary load(const std::filesystem::path& folder, const ComponentRegistry& registry, ContentErrors& errors,
        ContentChecks checks = ContentChecks::Everything, std::string_view alsoNeeded = {});
    // Takes every scene of `checked`, a load of everything that found no error, in
    // place of the few a FirstScene load holds.
    void adoptScenes(ContentLibrary&& checked);

    const std::string& firstScene() const { return m_firstScene; }
    // The sizes and timings of the game's feedback, from feel.json.
    const FeelSettings& feel() const { return m_feel; }
    bool hasScene(std::string_view name) const { return m_scenes.contains(name); }
    std::vector<std::string> sceneNames() const;
    // The file a scene was read from, relative to the content folder, for messages;
    // empty for a name that names no scene.
    std::string sceneFile(std::string_view name) const;
    const ComponentRegistry& registry() const { return *m_registry; }

    // Builds every template into the world as template objects, which are never part
    // of a scene and serve only to be copied.
    void buildTemplates(World& world) const;
    // Builds the scene's roots into the world without bringing them to life, in the
    // order the file lists them; nothing for a name that names no scene. The world's
    // templates must be built first, for the references to them.
    std::vector<GameObject*> buildScene(std::string_view name, World& world) const;

private:
    struct Document {
        std::string file; // relative to the content folder, for messages
        nlohmann::json json;
    };

    // Loading checks by building everything into a scratch world through these, and
    // real loads go through them too, so a check and a load can never disagree.
    // Templates are built in two steps, all roots first, so they may refer to each other.
    static void buildTemplateFiles(const std::vector<const Document*>& files, const ComponentRegistry& registry, World& world, ContentErrors& errors);
    static std::vector<GameObject*> buildSceneFile(const Document& file, const ComponentRegistry& registry, World& world, ContentErrors& errors);

    const ComponentRegistry* m_registry = nullptr;
    std::string m_firstScene;
    FeelSettings m_feel;
    std::map<std::string, Document, std::less<>> m_scenes;
    std::vector<Document> m_templates;
};

}
