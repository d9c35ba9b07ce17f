#pragma once

#include "platform/content/content_error.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sidethink {

class ContentLibrary;
class GameObject;
class World;

// A scene as a load builds it, once for every check: its roots, built without being
// brought to life, with its clips tuned as a played scene's are, in a world that
// holds the templates and no other scene.
struct BuiltScene {
    const std::string& name;
    const std::string& file; // relative to the content folder, for messages
    const std::vector<GameObject*>& roots;
};

// A rule of the game's content beyond what each component checks of its own
// fields, run on every scene a load reads and builds. It sees each scene it looks
// at once, in the load's one build of it, and adds every fault it finds there.
struct ContentCheck {
    // The scenes it looks at, in the order their faults are said; without a list,
    // every scene, by name.
    std::optional<std::vector<std::string>> scenes;
    std::function<void(const BuiltScene& scene, ContentErrors& errors)> eachScene;
    // Once the load's scenes are looked at, whatever the check finds in the
    // templates: `templates` holds them and no scene, and is left that way.
    std::function<void(World& templates, ContentErrors& errors)> afterScenes;

    bool looksAt(std::string_view scene) const;
};

// The checks over one load, which builds each scene once and shows it to every
// check that looks at it, then drops it. What each finds waits until the load is
// done, so that the faults come check by check, each check's in its own order of
// scenes, whatever order the load built them in.
class SceneChecks {
public:
    explicit SceneChecks(std::span<const ContentCheck> checks);

    // Runs every check that looks at the scene over this build of it.
    void look(const BuiltScene& scene);
    // Adds what the checks found to `errors`: after the load's own faults, as if
    // each check had run over `content`, the library the load made, on its own.
    void say(const ContentLibrary& content, ContentErrors& errors) const;
    // Lets go of what was found, for a load that starts again.
    void forget();

private:
    std::span<const ContentCheck> m_checks;
    // Each check's faults, by scene.
    std::vector<std::map<std::string, ContentErrors, std::less<>>> m_found;
};

}
