#pragma once

#include "platform/content/content_error.h"
#include "platform/content/value_parser.h"
#include "platform/scene/world.h"

#include "platform/json/json.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sidethink {

class Component;
class ComponentClass;
class ComponentRegistry;
class GameObject;
struct FieldInfo;

// Builds the objects of one content file into a world without bringing them to life,
// and notes everything wrong with them rather than stopping at the first fault.
// It works in two steps so that references may point anywhere: build() makes a
// root with its plain fields, components and children; finish() then points the
// reference fields at their targets and runs the after-load steps (a button binds). Between the two, other
// files may build their roots, so templates can refer to one another.
// The names of the objects the game's first scene holds, which it may keep across
// scene loads for the components of other files to find by name.
struct FirstSceneObjects {
    std::string scene;
    std::vector<std::string> names;
};

class ObjectBuilder {
public:
    // Far deeper than any real scene goes; deeper content is refused, so that
    // building, copying and removing objects never recurse past it.
    static constexpr int kDeepestObjectNesting = 64;

    // `file` is the file's path from the content folder, as messages show it.
    ObjectBuilder(const ComponentRegistry& registry, World& world, std::string file, ContentErrors& errors);

    // Checks the components' look-ups of kept objects against `first` too; without
    // it (a build of content already checked) they are not checked.
    void checkKeptAgainst(const FirstSceneObjects* first) { m_firstScene = first; }

    // Builds one root from its description. `place` says where the description sits
    // in the file ("objects[2]"); it stands in for the name when there is none.
    // Answers null when the description is no object at all.
    GameObject* build(const Json& description, BuiltAs builtAs, std::string_view place);

    // Resolves every reference of the file's roots, then runs the after-load steps.
    void finish();

    const std::vector<GameObject*>& roots() const { return m_roots; }

private:
    // A reference field waits for the whole file before it can be set.
    struct PendingReference {
        Component* component;
        const FieldInfo* field;
        std::vector<ReferenceTarget> targets;
        std::string objectPath;
        std::string fieldName;
    };
    // So does a class's after-load step.
    struct PendingAfterLoad {
        Component* component;
        const ComponentClass* described;
        std::string objectPath;
    };
    // A component that finds objects by name waits for the file, to see they are there.
    struct PendingLookup {
        const ComponentClass* described;
        std::string objectPath;
        BuiltAs builtAs;
    };

    GameObject* buildObject(const Json& description, GameObject* parent, const std::string& parentPath, std::string_view place, BuiltAs builtAs, int depth);
    void applyPlacement(GameObject& object, const Json& description, const std::string& path);
    void buildComponent(GameObject& object, const Json& description, const std::string& path, std::string_view place, BuiltAs builtAs);
    void checkLookups(const PendingLookup& lookup);
    void resolve(const PendingReference& reference);
    GameObject* findTarget(const ReferenceTarget& target) const;
    GameObject* findPath(std::string_view path) const;
    void runAfterLoad(const PendingAfterLoad& pending);

    void report(std::string objectPath, std::string field, std::string message);
    // Same, for a fault in a component: its after-load step is skipped, so a
    // button's fault is not reported a second time as a binding failure.
    void report(const Component& component, std::string objectPath, std::string field, std::string message);

    const ComponentRegistry& m_registry;
    World& m_world;
    std::string m_file;
    ContentErrors& m_errors;
    std::vector<GameObject*> m_roots;
    std::vector<PendingReference> m_references;
    std::vector<PendingAfterLoad> m_afterLoad;
    std::vector<PendingLookup> m_lookups;
    const FirstSceneObjects* m_firstScene = nullptr;
    std::unordered_set<const Component*> m_faulty;
};

}
