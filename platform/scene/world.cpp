/*
 * Keeps scene objects in numbered slots, switches them on and off and frees them. allocate() fills
 * a slot and attach() files the object under its parent or among the roots; it stays inert until
 * bringToLife() marks it live, works out its active flag and runs its callbacks. Later switches go
 * through activationChanged(), which settles the flags of the whole subtree before turnedOff() and
 * turnedOn() run. Removal requests wait in m_removals for carryOutRemovals(), where removeNow()
 * disables, notifies and frees. Callbacks may change the lists meanwhile, so loops here go by
 * index, walk a copy or find nulled entries.
 */
#include "platform/scene/world.h"

#include "platform/scene/lifecycle_component.h"

#include <algorithm>
#include <cassert>

namespace sidethink {

World::World(Engine* engine)
    : m_engine(engine)
{
}

World::~World()
{
    // Shared states first, while the objects they served still exist: running
    // sequences, kept there, end before their behaviours are freed.
    m_sharedStates.clear();
    // Free without callbacks: the game is over and nothing may run any more.
    for (GameObject* root : std::vector<GameObject*>(m_roots))
        freeSubtree(*root);
    // freeSubtree() takes each root out of this very list, so the walk needs a copy of it.
    for (GameObject* root : std::vector<GameObject*>(m_templateRoots))
        freeSubtree(*root);
}

// The assert vanishes in builds with NDEBUG, so code that may run in a world without an engine has
// to ask hasEngine() first.
Engine& World::engine() const
{
    assert(m_engine && "this world runs without an engine");
    return *m_engine;
}

// Slot generations start at 1 and a default ObjectId has generation 0 and the highest index, so an
// unset id finds nothing. An id kept from an earlier tenant fails the generation comparison.
GameObject* World::resolve(ObjectId id) const
{
    if (id.index >= m_slots.size())
        return nullptr;
    const Slot& slot = m_slots[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

// Reuses the slot freed last before growing the array. Growth may move the slots but not the
// objects, which sit behind unique_ptr, so GameObject pointers stay valid. The new object is in no
// list yet: the caller sets m_template and then calls attach().
GameObject& World::allocate(std::string name)
{
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.object = std::make_unique<GameObject>(*this, ObjectId { index, slot.generation }, std::move(name));
    ++m_liveObjects;
    ++m_structureVersion;
    return *slot.object;
}

// m_template must be final before this call, because it decides which root list a parentless
// object joins, and detach() later looks in the list the same flag names.
void World::attach(GameObject& object, GameObject* parent)
{
    object.m_parent = parent;
    if (parent)
        parent->m_children.push_back(&object);
    else if (object.m_template)
        m_templateRoots.push_back(&object);
    else
        m_roots.push_back(&object);
}

void World::detach(GameObject& object)
{
    auto& siblings = object.m_parent ? object.m_parent->m_children : (object.m_template ? m_templateRoots : m_roots);
    std::erase(siblings, &object);
    object.m_parent = nullptr;
}

GameObject& World::build(std::string name, GameObject* parent)
{
    GameObject& object = allocate(std::move(name));
    // A child built under a template becomes part of that template, which keeps bringToLife() and
    // activation away from it.
    object.m_template = parent && parent->m_template;
    attach(object, parent);
    return object;
}

GameObject& World::buildTemplate(std::string name, GameObject* parent)
{
    GameObject& object = allocate(std::move(name));
    object.m_template = true;
    attach(object, parent);
    return object;
}

// The object goes live before the caller adds components to it, so componentAdded() runs each
// one's callbacks as it arrives. Under a template parent it stays inert.
GameObject& World::create(std::string name, GameObject* parent)
{
    GameObject& object = build(std::move(name), parent);
    bringToLife(object);
    return object;
}

void World::bringToLife(GameObject& root)
{
    GameObject* roots[] { &root };
    bringToLife(roots);
}

// Call it once for a tree: each call appends all the tree's behaviours to m_behaviours. Children
// are pushed last to first, so the stack yields the first child's subtree before the second child,
// and m_behaviours keeps hierarchy order.
void World::bringToLife(std::span<GameObject* const> roots)
{
    std::vector<GameObject*> on, off;
    for (GameObject* root : roots) {
        if (root->m_template)
            continue;
        // Every behaviour of the tree joins the lists now, active or not, so that an
        // object switched on later is updated in its place.
        std::vector<GameObject*> stack { root };
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            object->m_live = true;
            for (auto& component : object->m_components)
                if (auto* behaviour = dynamic_cast<LifecycleComponent*>(component.get()))
                    m_behaviours.push_back(behaviour);
            for (auto it = object->m_children.rbegin(); it != object->m_children.rend(); ++it)
                stack.push_back(*it);
        }
        // A top-level object counts as having an active parent. Only objects whose flag really
        // changes land in `on`, parents ahead of their children.
        refreshActivation(*root, root->m_parent ? root->m_parent->m_activeInHierarchy : true, on, off);
    }
    ++m_structureVersion;
    // Every tree is switched on before any callback runs, so a behaviour being
    // created can already find the objects of the other trees by name.
    for (GameObject* object : on)
        if (resolve(object->id()) == object && object->m_activeInHierarchy)
            turnedOn(*object);
}

// Sets the flags of a whole subtree and records just the objects that changed, running no
// callbacks. If a parent is switched off while one of its two children was already off by its own
// switch, `off` receives the parent and the other child, and the first child gets no second
// disabled callback.
void World::refreshActivation(GameObject& object, bool parentActive, std::vector<GameObject*>& on, std::vector<GameObject*>& off)
{
    const bool active = parentActive && object.m_activeSelf && !object.m_template;
    if (active != object.m_activeInHierarchy) {
        object.m_activeInHierarchy = active;
        (active ? on : off).push_back(&object);
    }
    for (GameObject* child : object.m_children)
        refreshActivation(*child, active, on, off);
}

void World::activationChanged(GameObject& object)
{
    ++m_structureVersion;
    // An object not yet brought to life only keeps its switch; bringToLife() reads it later.
    if (!object.m_live)
        return;
    std::vector<GameObject*> on, off;
    refreshActivation(object, object.m_parent ? object.m_parent->m_activeInHierarchy : true, on, off);
    // Flags first, callbacks after: a callback sees the final state of the tree.
    for (GameObject* changed : off)
        if (resolve(changed->id()) == changed)
            turnedOff(*changed);
    for (GameObject* changed : on)
        if (resolve(changed->id()) == changed && changed->m_activeInHierarchy)
            turnedOn(*changed);
}

void World::turnedOn(GameObject& object)
{
    // A component a callback adds now gets its own callbacks as it is added.
    const std::size_t count = object.m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An earlier callback (this object's or its parent's) may have switched it off.
        if (!object.m_activeInHierarchy)
            return;
        // Plain components are told too, ahead of the behaviour check.
        object.m_components[i]->switchedOn();
        auto* behaviour = dynamic_cast<LifecycleComponent*>(object.m_components[i].get());
        if (!behaviour)
            continue;
        // The flag is raised before the call, so switching the object off and on inside
        // onCreated() cannot run it a second time. It also stays raised, so later switches run
        // onEnabled() alone.
        if (!behaviour->m_created) {
            behaviour->m_created = true;
            behaviour->onCreated();
        }
        if (!object.m_activeInHierarchy)
            return; // a created callback switched it off again
        behaviour->onEnabled();
        // An object switched off and on again before its first frame is still waiting in the
        // queue, and must not be added twice.
        if (!behaviour->m_started && std::find(m_pendingStarts.begin(), m_pendingStarts.end(), behaviour) == m_pendingStarts.end())
            m_pendingStarts.push_back(behaviour);
    }
}

// Own work is stopped even for a behaviour that was never created, but only a created one hears
// onDisabled().
void World::turnedOff(GameObject& object)
{
    const std::size_t count = object.m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto* behaviour = dynamic_cast<LifecycleComponent*>(object.m_components[i].get())) {
            behaviour->stopOwnWork();
            if (behaviour->m_created)
                behaviour->onDisabled();
        }
    }
}

// On an object that is not live nothing more is needed, as bringToLife() will list the behaviour.
// On a live but inactive one it is listed now, and turnedOn() creates it at the first switch-on.
void World::componentAdded(GameObject& object, Component& component)
{
    ++m_structureVersion;
    auto* behaviour = dynamic_cast<LifecycleComponent*>(&component);
    if (!behaviour || !object.m_live)
        return;
    m_behaviours.push_back(behaviour);
    if (!object.m_activeInHierarchy)
        return;
    behaviour->m_created = true;
    behaviour->onCreated();
    // onCreated() may have switched the object off; turnedOn() then enables and queues the
    // behaviour when it comes back.
    if (object.m_activeInHierarchy) {
        behaviour->onEnabled();
        m_pendingStarts.push_back(behaviour);
    }
}

void World::runPendingStarts()
{
    // Starting one may bring others to life; they join the end of the list.
    for (std::size_t i = 0; i < m_pendingStarts.size(); ++i) {
        LifecycleComponent* behaviour = m_pendingStarts[i];
        // Null entries belong to removed behaviours. One whose object is inactive is passed over
        // but stays queued for a later call, since the clean-up below drops only null and started
        // entries. Testing m_started also makes a repeated entry harmless.
        if (!behaviour || behaviour->m_started || !behaviour->owner().m_activeInHierarchy)
            continue;
        behaviour->m_started = true;
        behaviour->onSceneStart();
    }
    std::erase_if(m_pendingStarts, [](LifecycleComponent* behaviour) { return !behaviour || behaviour->m_started; });
}

// The first match in hierarchy order wins. The walk cannot stop early, so `found` guards against
// later objects of the same name.
GameObject* World::findByName(std::string_view name) const
{
    GameObject* found = nullptr;
    forEachActive([&](GameObject& object) {
        if (!found && object.m_name == name)
            found = &object;
    });
    return found;
}

// Looks at template roots only, not at the objects below them.
GameObject* World::findTemplate(std::string_view name) const
{
    for (GameObject* root : m_templateRoots)
        if (root->m_name == name)
            return root;
    return nullptr;
}

// An empty tag finds nothing; otherwise it would match every object that was never tagged.
GameObject* World::findByTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    forEachActive([&](GameObject& object) {
        if (!found && !tag.empty() && object.m_tag == tag)
            found = &object;
    });
    return found;
}

void World::findAllByTag(std::string_view tag, std::vector<GameObject*>& out) const
{
    out.clear();
    forEachActive([&](GameObject& object) {
        if (!tag.empty() && object.m_tag == tag)
            out.push_back(&object);
    });
}

// Builds one copy and recurses into the children, recording each original's id in `remap` and each
// copy in `made`. The active switch is copied but not the active flag, which bringToLife() works
// out. Being kept across scene loads is not copied either.
GameObject& World::copySubtree(const GameObject& original, GameObject* parent, BuiltAs builtAs, ReferenceRemap& remap, std::vector<GameObject*>& made)
{
    // Taken before the copy exists: a copy placed under its own original must not copy itself.
    const std::vector<GameObject*> children = original.m_children;
    GameObject& copy = builtAs == BuiltAs::Template ? buildTemplate(original.m_name, parent) : build(original.m_name, parent);
    copy.m_tag = original.m_tag;
    copy.m_activeSelf = original.m_activeSelf;
    copy.m_localPosition = original.m_localPosition;
    copy.m_localScale = original.m_localScale;
    remap.add(original.id(), copy.ref());
    made.push_back(&copy);
    for (auto& component : original.m_components) {
        auto cloned = component->clone();
        cloned->m_owner = &copy;
        // The index must equal the component's position, because ComponentRef finds it by that
        // position: the first gets 0, the second 1.
        cloned->m_index = static_cast<std::uint32_t>(copy.m_components.size());
        copy.m_components.push_back(std::move(cloned));
        copy.noteUiPart(*copy.m_components.back());
    }
    for (GameObject* child : children)
        copySubtree(*child, &copy, builtAs, remap, made);
    return copy;
}

GameObject& World::buildCopy(const GameObject& original, GameObject* parent, BuiltAs builtAs)
{
    ReferenceRemap remap;
    std::vector<GameObject*> made;
    GameObject& copy = copySubtree(original, parent, builtAs, remap, made);
    copy.m_placementChanged = true;
    // References are re-pointed only once the whole tree exists. A component on the first child
    // may refer to the second child, whose copy is not yet in `remap` while the first is being
    // copied.
    for (GameObject* object : made)
        for (auto& component : object->m_components)
            component->remapReferences(remap);
    return copy;
}

GameObject& World::copy(const GameObject& original, GameObject* parent, CopyPlacement placement, Vec3 worldPosition)
{
    GameObject& made = buildCopy(original, parent, BuiltAs::SceneObject);
    // Placed before it comes to life, so its callbacks already see the final position. With
    // KeepLocalPlacement, `worldPosition` is ignored.
    if (placement == CopyPlacement::AtWorldPosition)
        made.setWorldPosition(worldPosition);
    bringToLife(made);
    return made;
}

// Queued as a reference rather than a pointer: if a parent and then its child are queued, the
// child is freed with the parent and its entry answers null when its turn comes.
void World::requestRemoval(GameObject& object)
{
    if (object.m_removalRequested)
        return;
    object.m_removalRequested = true;
    m_removals.push_back(object.ref());
}

void World::carryOutRemovals()
{
    // Removals requested by removal callbacks are carried out in the same pass.
    for (std::size_t i = 0; i < m_removals.size(); ++i)
        if (GameObject* object = m_removals[i].get())
            removeNow(*object);
    m_removals.clear();
    if (m_behavioursRemoved) {
        std::erase(m_behaviours, nullptr);
        std::erase(m_pendingStarts, nullptr);
        m_behavioursRemoved = false;
    }
}

void World::removeNow(GameObject& object)
{
    // Switching off first gives the subtree its disabled callbacks ahead of the removed ones.
    if (object.m_activeInHierarchy && !object.m_template) {
        object.m_activeSelf = false;
        activationChanged(object);
    }
    // Removal callbacks, children before their parent is gone.
    std::vector<GameObject*> stack { &object };
    std::vector<LifecycleComponent*> removed;
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        for (auto& component : current->m_components)
            if (auto* behaviour = dynamic_cast<LifecycleComponent*>(component.get()))
                removed.push_back(behaviour);
        // Last child pushed first, so the callbacks come in hierarchy order like the others.
        for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it)
            stack.push_back(*it);
    }
    for (LifecycleComponent* behaviour : removed) {
        // Behaviours that were active had this call from turnedOff() just before, so stopOwnWork()
        // has to tolerate a repeat.
        behaviour->stopOwnWork();
        if (behaviour->m_created)
            behaviour->onRemoved();
        // Nulled in place instead of erased, so positions in both lists hold for whoever is
        // walking them; carryOutRemovals() or removeSceneObjects() closes the gaps.
        std::replace(m_behaviours.begin(), m_behaviours.end(), behaviour, static_cast<LifecycleComponent*>(nullptr));
        std::replace(m_pendingStarts.begin(), m_pendingStarts.end(), behaviour, static_cast<LifecycleComponent*>(nullptr));
        m_behavioursRemoved = true;
    }
    if (resolve(object.id()) == &object)
        freeSubtree(object);
}

// Frees children before their parent and runs no lifecycle callbacks. The child list is copied
// because each child's detach() erases it from the original.
void World::freeSubtree(GameObject& object)
{
    for (GameObject* child : std::vector<GameObject*>(object.m_children))
        freeSubtree(*child);
    detach(object);
    Slot& slot = m_slots[object.m_id.index];
    // Moved on before the object is destroyed, so references to it answer null even during its
    // destructor. If slot 3 held generation 1, the old id {3, 1} is now dead and the next tenant
    // gets {3, 2}.
    ++slot.generation;
    m_freeSlots.push_back(object.m_id.index);
    --m_liveObjects;
    ++m_structureVersion;
    slot.object.reset();
}

// Only the root's own flag decides, so everything below a kept root stays. This closes the gaps in
// the behaviour lists at once, so it must not run while they are being walked.
void World::removeSceneObjects()
{
    for (GameObject* root : std::vector<GameObject*>(m_roots))
        if (!root->m_persistent)
            removeNow(*root);
    // Removal callbacks may have asked for kept objects to go; they go at the frame's end.
    std::erase_if(m_removals, [](const ObjectRef& removal) { return !removal; });
    std::erase(m_behaviours, nullptr);
    std::erase(m_pendingStarts, nullptr);
    m_behavioursRemoved = false;
}

// Templates go without callbacks, as bringToLife() never started them.
void World::removeTemplates()
{
    for (GameObject* root : std::vector<GameObject*>(m_templateRoots))
        freeSubtree(*root);
}

}
