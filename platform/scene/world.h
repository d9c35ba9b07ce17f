#pragma once

#include "platform/scene/frame_clock.h"
#include "platform/scene/game_object.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sidethink {

class Engine;
class LifecycleComponent;

// Maps objects of a copied tree to their copies, so references inside the tree can
// be pointed into the copy while references outside it keep their target.
class ReferenceRemap {
public:
    void add(ObjectId original, ObjectRef copy) { m_copies.emplace(key(original), copy); }
    ObjectRef map(const ObjectRef& reference) const
    {
        if (!reference.isSet())
            return reference;
        auto found = m_copies.find(key(reference.id()));
        return found == m_copies.end() ? reference : found->second;
    }
    template<typename T>
    ComponentRef<T> map(const ComponentRef<T>& reference) const { return { map(reference.object()), reference.index() }; }

private:
    static std::uint64_t key(ObjectId id) { return (std::uint64_t(id.generation) << 32) | id.index; }
    std::unordered_map<std::uint64_t, ObjectRef> m_copies;
};

// What a build makes: objects of the game, or a template that only copies are made from.
enum class BuiltAs { SceneObject, Template };

// Where a copy of a template goes.
enum class CopyPlacement {
    KeepLocalPlacement, // under the parent, at the template's position relative to its parent
    AtWorldPosition,    // at a given world position (under the parent, when there is one)
};

// Owns every scene object and runs their lifecycle: made, switched on and off,
// removed. Objects are kept in slots with generations, so an ObjectRef can tell
// when its object is gone. Removal requests wait for the one point of the frame
// where they are carried out, so nothing is freed while a list is being walked.
class World {
public:
    explicit World(Engine* engine = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const;
    bool hasEngine() const { return m_engine != nullptr; }

    GameObject* resolve(ObjectId id) const;

    // Makes an object that is not yet part of the game: no callbacks run until it is
    // brought to life. Content loading and copying build whole trees this way.
    GameObject& build(std::string name, GameObject* parent);
    // Builds an object that belongs to a template and is never brought to life.
    GameObject& buildTemplate(std::string name, GameObject* parent);
    // Runs the created and enabled callbacks of a built tree, in hierarchy order, and
    // queues its scene-start callbacks.
    void bringToLife(GameObject& root);
    // The same for several trees at once, such as the roots of a scene.
    void bringToLife(std::span<GameObject* const> roots);
    // Makes an object that is part of the game at once (code that creates objects).
    GameObject& create(std::string name, GameObject* parent = nullptr);

    // Copies an object with its components and children and brings the copy to life.
    GameObject& copy(const GameObject& original, GameObject* parent, CopyPlacement placement, Vec3 worldPosition = {});
    // The same without bringing the copy to life (templates of templates, checks).
    GameObject& buildCopy(const GameObject& original, GameObject* parent, BuiltAs builtAs);

    // The top-level objects in the order they came; those kept across scene loads
    // stay where they were, so after a load they come before the new scene's.
    const std::vector<GameObject*>& roots() const { return m_roots; }
    const std::vector<GameObject*>& templateRoots() const { return m_templateRoots; }
    GameObject* findTemplate(std::string_view name) const;

    // Look-ups over the objects that are active, root by root in that order and in
    // hierarchy order within each.
    GameObject* findByName(std::string_view name) const;
    GameObject* findByTag(std::string_view tag) const;
    void findAllByTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template<typename Visit>
    void forEachActive(Visit&& visit) const
    {
        for (GameObject* root : m_roots)
            visitActive(*root, visit);
    }

    // Removal: queued by requestRemoval, carried out by carryOutRemovals.
    void requestRemoval(GameObject& object);
    void carryOutRemovals();
    // Removes every root that is not kept across scene loads, at once.
    void removeSceneObjects();
    void removeTemplates();

    // Live behaviours (the components that take part in their objects' lives), in
    // the order they came to life; a removed one is null until the frame's end.
    const std::vector<LifecycleComponent*>& behaviours() const { return m_behaviours; }
    // Runs the scene-start callback of every behaviour waiting for one whose object is active.
    void runPendingStarts();

    // Game time, moved on by the frame loop at the start of every frame.
    FrameClock clock() const { return m_clock; }
    void advanceClock(double deltaSeconds)
    {
        ++m_clock.frame;
        m_clock.time += deltaSeconds;
    }

    // State that one kind of behaviour shares among all its instances, such as the
    // one drag a set of draggable pictures allows. It is kept here rather than in
    // statics so that two engines in one process never share it; it is made on first
    // use and lives as long as the world, of which it is the first thing to go.
    // Anything it refers to should be held by handle, as scene objects come and go
    // under it. The running timed sequences are kept so too.
    template<typename State>
    State& sharedState()
    {
        std::shared_ptr<void>& slot = m_sharedStates[std::type_index(typeid(State))];
        if (!slot)
            slot = std::make_shared<State>();
        return *static_cast<State*>(slot.get());
    }

    std::size_t objectCount() const { return m_liveObjects; }

    // Moves on whenever objects or components come or go or switch on or off, so
    // walks that only need the tree's shape can keep what they found until it moves.
    std::uint64_t structureVersion() const { return m_structureVersion; }

private:
    friend class GameObject;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };

    GameObject& allocate(std::string name);
    void attach(GameObject& object, GameObject* parent);
    void detach(GameObject& object);
    void refreshActivation(GameObject& object, bool parentActive, std::vector<GameObject*>& turnedOn, std::vector<GameObject*>& turnedOff);
    void activationChanged(GameObject& object);
    void turnedOn(GameObject& object);
    void turnedOff(GameObject& object);
    void componentAdded(GameObject& object, Component& component);
    void removeNow(GameObject& object);
    void freeSubtree(GameObject& object);
    GameObject& copySubtree(const GameObject& original, GameObject* parent, BuiltAs builtAs, ReferenceRemap& remap, std::vector<GameObject*>& made);

    template<typename Visit>
    static void visitActive(GameObject& object, Visit& visit)
    {
        if (!object.activeInHierarchy())
            return;
        visit(object);
        for (std::size_t i = 0; i < object.children().size(); ++i)
            visitActive(*object.children()[i], visit);
    }

    Engine* m_engine;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_sharedStates;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<GameObject*> m_roots;
    std::vector<GameObject*> m_templateRoots;
    std::vector<ObjectRef> m_removals;
    std::vector<LifecycleComponent*> m_behaviours;
    std::vector<LifecycleComponent*> m_pendingStarts;
    FrameClock m_clock;
    std::size_t m_liveObjects = 0;
    std::uint64_t m_structureVersion = 0;
    bool m_behavioursRemoved = false;
};

}
