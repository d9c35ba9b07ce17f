#include "platform/content/object_builder.h"

#include "platform/behaviour/component_class.h"
#include "platform/behaviour/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <array>

namespace sidethink {

namespace {


constexpr std::array<std::string_view, 6> kObjectKeys { "name", "tag", "active", "position", "components", "children" };

std::string childPath(const std::string& parentPath, std::string_view name)
{
    return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
}

std::string placeInList(std::string_view list, std::size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string describeTarget(const ReferenceTarget& target)
{
    return target.kind == ReferenceTarget::Kind::Template ? "the template " + inQuotes(target.name) : "the object at " + inQuotes(target.name);
}

// The first object whose path from `candidates` is `path`; names need not be unique,
// so a dead end under one "Row" goes on to look under the next.
GameObject* findUnder(const std::vector<GameObject*>& candidates, std::string_view path)
{
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    for (GameObject* candidate : candidates) {
        if (candidate->name() != segment)
            continue;
        if (slash == std::string_view::npos)
            return candidate;
        if (GameObject* found = findUnder(candidate->children(), path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool holdsNamed(const std::vector<GameObject*>& objects, std::string_view name)
{
    return std::any_of(objects.begin(), objects.end(), [&](const GameObject* object) { return object->name() == name || holdsNamed(object->children(), name); });
}

bool namesEveryTarget(const std::vector<ReferenceTarget>& targets)
{
    return !targets.empty() && std::none_of(targets.begin(), targets.end(), [](const ReferenceTarget& target) { return target.kind == ReferenceTarget::Kind::None; });
}

bool isEmptyValue(const FieldValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return text->empty();
    if (const auto* texts = std::get_if<std::vector<std::string>>(&value))
        return texts->empty();
    return false;
}

}

ObjectBuilder::ObjectBuilder(const ComponentRegistry& registry, World& world, std::string file, ContentErrors& errors)
    : m_registry(registry)
    , m_world(world)
    , m_file(std::move(file))
    , m_errors(errors)
{
}

GameObject* ObjectBuilder::build(const Json& description, BuiltAs builtAs, std::string_view place)
{
    GameObject* root = buildObject(description, nullptr, {}, place, builtAs, 1);
    if (root)
        m_roots.push_back(root);
    return root;
}

GameObject* ObjectBuilder::buildObject(const Json& description, GameObject* parent, const std::string& parentPath, std::string_view place, BuiltAs builtAs, int depth)
{
    if (!description.isObject()) {
        report(parentPath, {}, std::string(place) + ": expected an object, got " + describeJson(description));
        return nullptr;
    }

    // An object without a usable name is still built, known by its place in the
    // file, so that the faults inside it are found in the same pass.
    std::string name(place);
    std::string nameProblem;
    auto named = description.find("name");
    if (!named)
        nameProblem = "missing \"name\"";
    else if (!named->isString())
        nameProblem = "\"name\": expected a text, got " + describeJson(*named);
    else if (named->text().empty())
        nameProblem = "\"name\" is empty";
    else {
        name = named->get<std::string>();
        if (name.find('/') != std::string::npos)
            nameProblem = "the name " + inQuotes(name) + " contains '/', which separates the parts of object paths";
    }
    const std::string path = childPath(parentPath, name);
    if (!nameProblem.empty())
        report(path, {}, nameProblem);
    for (const auto& item : description.members())
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), item.key) == kObjectKeys.end())
            report(path, {}, "unknown key " + inQuotes(item.key));

    GameObject& object = builtAs == BuiltAs::Template ? m_world.buildTemplate(name, parent) : m_world.build(name, parent);
    applyPlacement(object, description, path);

    // Components before children: a child's rectangle is laid out in its parent's.
    if (const Json* components = description.find("components")) {
        if (!components->isArray())
            report(path, {}, "\"components\": expected a list, got " + describeJson(*components));
        else
            for (std::size_t i = 0; i < components->size(); ++i)
                buildComponent(object, (*components)[i], path, placeInList("components", i), builtAs);
    }
    if (const Json* children = description.find("children")) {
        if (!children->isArray())
            report(path, {}, "\"children\": expected a list, got " + describeJson(*children));
        else if (depth == kDeepestObjectNesting && !children->empty())
            report(path, "children", "objects nest more than " + std::to_string(kDeepestObjectNesting) + " deep here; the children are not built");
        else
            for (std::size_t i = 0; i < children->size(); ++i)
                buildObject((*children)[i], &object, path, placeInList("children", i), builtAs, depth + 1);
    }
    return &object;
}

void ObjectBuilder::applyPlacement(GameObject& object, const Json& description, const std::string& path)
{
    auto read = [&](const char* key, FieldKind kind) -> std::optional<FieldValue> {
        auto found = description.find(key);
        if (!found)
            return std::nullopt;
        Result<FieldValue> value = parsePlainValue(*found, kind);
        if (!value) {
            report(path, {}, inQuotes(key) + ": " + value.error().message);
            return std::nullopt;
        }
        return std::move(*value);
    };
    if (auto tag = read("tag", FieldKind::Text))
        object.setTag(std::get<std::string>(std::move(*tag)));
    // Not yet alive, so switching it here runs no callbacks.
    if (auto active = read("active", FieldKind::Bool))
        object.setActive(std::get<bool>(*active));
    if (auto position = read("position", FieldKind::Vec3))
        object.setLocalPosition(std::get<Vec3>(*position));
}

void ObjectBuilder::buildComponent(GameObject& object, const Json& description, const std::string& path, std::string_view place, BuiltAs builtAs)
{
    const std::string where(place);
    if (!description.isObject()) {
        report(path, {}, where + ": expected an object, got " + describeJson(description));
        return;
    }
    auto type = description.find("type");
    if (!type) {
        report(path, {}, where + ": missing \"type\"");
        return;
    }
    if (!type->isString()) {
        report(path, {}, where + ": \"type\": expected a text, got " + describeJson(*type));
        return;
    }
    const ComponentClass* described = m_registry.find(type->text());
    if (!described) {
        report(path, {}, "unknown component type " + inQuotes(type->text()));
        return;
    }

    auto component = described->create();
    std::vector<PendingReference> references;
    std::vector<const FieldInfo*> written;
    for (const auto& item : description.members()) {
        const std::string& key = item.key;
        if (key == "type")
            continue;
        std::string fieldName = described->name() + "." + key;
        const FieldInfo* field = described->field(key);
        if (!field) {
            report(*component, path, std::move(fieldName), described->name() + " has no field " + inQuotes(key));
            continue;
        }
        written.push_back(field);
        if (isReferenceKind(field->kind)) {
            Result<std::vector<ReferenceTarget>> targets = parseReferenceTargets(item.value, field->kind);
            if (!targets)
                report(*component, path, std::move(fieldName), std::move(targets).error().message);
            else if (field->required && !namesEveryTarget(*targets))
                report(*component, path, std::move(fieldName), "required, but " + std::string(targets->empty() ? "empty" : "null"));
            else
                references.push_back({ component.get(), field, std::move(*targets), path, std::move(fieldName) });
            continue;
        }
        Result<FieldValue> value = parsePlainValue(item.value, field->kind);
        if (!value) {
            report(*component, path, std::move(fieldName), std::move(value).error().message);
            continue;
        }
        if (field->required && isEmptyValue(*value)) {
            report(*component, path, std::move(fieldName), "required, but empty");
            continue;
        }
        if (field->check)
            if (std::string refused = field->check(*value); !refused.empty()) {
                report(*component, path, std::move(fieldName), std::move(refused));
                continue;
            }
        std::string refused = field->set(*component, std::move(*value));
        if (!refused.empty())
            report(*component, path, std::move(fieldName), std::move(refused));
    }

    for (const FieldInfo& field : described->fields())
        if (field.required && std::find(written.begin(), written.end(), &field) == written.end())
            report(*component, path, described->name() + "." + field.name, "required, but missing");
    if (!described->lookups().empty() || !described->keptLookups().empty())
        m_lookups.push_back({ described, path, builtAs });

    // Only now, with its plain fields in place: attaching may act on them.
    Component& adopted = object.adoptComponent(std::move(component));
    for (PendingReference& reference : references)
        m_references.push_back(std::move(reference));
    if (described->afterLoad())
        m_afterLoad.push_back({ &adopted, described, path });
}

void ObjectBuilder::finish()
{
    for (const PendingReference& reference : m_references)
        resolve(reference);
    m_references.clear();
    // Binding a button looks at its target, so these steps wait for every reference.
    for (const PendingAfterLoad& pending : m_afterLoad)
        runAfterLoad(pending);
    m_afterLoad.clear();
    for (const PendingLookup& lookup : m_lookups)
        checkLookups(lookup);
    m_lookups.clear();
}

void ObjectBuilder::checkLookups(const PendingLookup& lookup)
{
    const std::string& className = lookup.described->name();
    // A template's copy finds its objects in the scene it is copied into, which its
    // own file cannot hold: the scenes' components of the class check those.
    if (lookup.builtAs == BuiltAs::SceneObject)
        for (const std::string& name : lookup.described->lookups())
            if (!holdsNamed(m_roots, name))
                report(lookup.objectPath, className, className + " looks up an object named " + inQuotes(name) + ", and this file has none");
    if (!m_firstScene)
        return;
    const std::vector<std::string>& kept = m_firstScene->names;
    for (const std::string& name : lookup.described->keptLookups())
        if (!holdsNamed(m_roots, name) && std::find(kept.begin(), kept.end(), name) == kept.end())
            report(lookup.objectPath, className,
                className + " looks up an object named " + inQuotes(name) + ", kept from the first scene, and neither this file nor " + inQuotes(m_firstScene->scene) + " has one");
}

GameObject* ObjectBuilder::findTarget(const ReferenceTarget& target) const
{
    switch (target.kind) {
    case ReferenceTarget::Kind::None: return nullptr;
    case ReferenceTarget::Kind::Path: return findPath(target.name);
    case ReferenceTarget::Kind::Template: return m_world.findTemplate(target.name);
    }
    return nullptr;
}

GameObject* ObjectBuilder::findPath(std::string_view path) const
{
    return findUnder(m_roots, path);
}

void ObjectBuilder::resolve(const PendingReference& reference)
{
    std::vector<GameObject*> found;
    bool complete = true;
    for (const ReferenceTarget& target : reference.targets) {
        GameObject* object = findTarget(target);
        if (target.kind != ReferenceTarget::Kind::None && !object) {
            const std::string missing = target.kind == ReferenceTarget::Kind::Template ? "no template " : "no object at ";
            report(*reference.component, reference.objectPath, reference.fieldName, missing + inQuotes(target.name));
            complete = false;
        }
        found.push_back(object);
    }
    if (!complete)
        return;

    FieldValue value;
    switch (reference.field->kind) {
    case FieldKind::Object:
        value = found.front() ? found.front()->ref() : ObjectRef();
        break;
    case FieldKind::ObjectList: {
        std::vector<ObjectRef> objects;
        for (GameObject* object : found)
            objects.push_back(object ? object->ref() : ObjectRef());
        value = std::move(objects);
        break;
    }
    case FieldKind::Component: {
        ComponentSlot slot;
        if (GameObject* object = found.front()) {
            const Component* match = nullptr;
            for (auto& candidate : object->components())
                if (reference.field->acceptsComponent && reference.field->acceptsComponent(*candidate)) {
                    match = candidate.get();
                    break;
                }
            if (!match) {
                const std::string wanted = reference.field->componentType.empty() ? "fitting component" : reference.field->componentType;
                report(*reference.component, reference.objectPath, reference.fieldName, describeTarget(reference.targets.front()) + " has no " + wanted);
                return;
            }
            slot = { object->ref(), match->indexOnOwner() };
        }
        value = slot;
        break;
    }
    default:
        return;
    }
    std::string refused = reference.field->set(*reference.component, std::move(value));
    if (!refused.empty())
        report(*reference.component, reference.objectPath, reference.fieldName, std::move(refused));
}

void ObjectBuilder::runAfterLoad(const PendingAfterLoad& pending)
{
    // A component already reported as wrong would only fail again for the same reason.
    if (m_faulty.contains(pending.component))
        return;
    if (auto failure = pending.described->afterLoad()(*pending.component, m_registry))
        report(pending.objectPath, std::move(failure->field), std::move(failure->message));
}

void ObjectBuilder::report(std::string objectPath, std::string field, std::string message)
{
    m_errors.push_back({ m_file, std::move(objectPath), std::move(field), std::move(message) });
}

void ObjectBuilder::report(const Component& component, std::string objectPath, std::string field, std::string message)
{
    m_faulty.insert(&component);
    report(std::move(objectPath), std::move(field), std::move(message));
}

}
