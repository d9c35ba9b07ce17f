#pragma once

#include "platform/behaviour/field_check.h"
#include "platform/behaviour/field_value.h"
#include "platform/behaviour/stored_call.h"
#include "platform/scene/component.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace sidethink {

class Component;
class ComponentRegistry;
class ReferenceRemap;

struct FieldInfo;

// The steps every field of one type shares, given the field: setting it, copying it
// and giving it the objects a copy refers to. A step a field has no use for is null.
struct FieldAccess {
    std::string (*set)(const FieldInfo&, Component&, FieldValue&&) = nullptr;
    void (*copy)(const FieldInfo&, const Component& from, Component& to) = nullptr;
    void (*remap)(const FieldInfo&, Component&, const ReferenceRemap&) = nullptr;
};

// A field that content may set. `set` answers an empty text, or what is wrong with the value.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // For component references: the component type content must point at.
    std::string componentType;
    bool (*acceptsComponent)(const Component&) = nullptr;
    // Content that leaves a required field out, null or empty is refused: the
    // component cannot do its job without it.
    bool required = false;
    // What is wrong with a value before it is set (out of range, an unknown name),
    // or an empty text; refused values are reported, never clamped or ignored.
    FieldCheck check;

    // How the value is reached: the steps of its type; for a field the class keeps
    // as a member, the class's own part of the component and the member's place in
    // it; for one behind the class's setter (and getter), those.
    const FieldAccess* access = nullptr;
    const std::byte* (*classPart)(const Component&) = nullptr;
    std::ptrdiff_t offset = 0;
    StoredCall setter;
    StoredCall getter;

    std::string set(Component& target, FieldValue&& value) const { return access->set(*this, target, std::move(value)); }
    // Behaviours are copied field by field, so only what content can set is copied;
    // a field with a setter and no getter cannot be (engine components, copied whole, have those).
    bool copies() const { return access->copy != nullptr; }
    void copy(const Component& from, Component& to) const { access->copy(*this, from, to); }
    bool remaps() const { return access->remap != nullptr; }
    void remap(Component& target, const ReferenceRemap& remap) const { access->remap(*this, target, remap); }
};

// Calls a class's method, kept as `method`, of the signature it was written for.
using OperationCall = void (*)(StoredCall method, Component&, const ButtonArgument&);

// A public operation that a button can be bound to: the class's method, and the
// call that knows its signature.
struct OperationInfo {
    std::string name;
    ArgumentKind argument;
    OperationCall call = nullptr;
    StoredCall method;

    void invoke(Component& target, const ButtonArgument& given) const { call(method, target, given); }
};

// A handler for a message sent up the hierarchy.
struct MessageInfo {
    std::string name;
    std::type_index argumentType;
    void (*call)(StoredCall handler, Component&, void* argument) = nullptr;
    StoredCall handler;

    void deliver(Component& target, void* argument) const { call(handler, target, argument); }
};

// What a component finds wrong with itself once its whole file is loaded: the
// field at fault and what is wrong.
struct LoadProblem {
    std::string field;
    std::string message;
};

// A step some classes take once every reference of their file is set, such as a
// button finding the operation it calls; empty for the others.
class AfterLoad {
public:
    using Call = std::optional<LoadProblem> (*)(StoredCall step, Component&, const ComponentRegistry&);

    AfterLoad() = default;
    AfterLoad(Call call, StoredCall step)
        : m_call(call)
        , m_step(step)
    {
    }

    explicit operator bool() const { return m_call != nullptr; }
    std::optional<LoadProblem> operator()(Component& target, const ComponentRegistry& registry) const { return m_call(m_step, target, registry); }

private:
    Call m_call = nullptr;
    StoredCall m_step;
};

// What the engine knows of one kind of component: how to make it, the fields
// content may set, the operations buttons may call and the messages it handles.
class ComponentClass {
public:
    ComponentClass(std::string name, std::string_view sourceFile, std::type_index type, std::function<std::unique_ptr<Component>()> factory, bool isBehaviour)
        : m_name(std::move(name))
        , m_sourceFile(sourceFile)
        , m_type(type)
        , m_factory(std::move(factory))
        , m_isBehaviour(isBehaviour)
    {
    }

    const std::string& name() const { return m_name; }
    // The file the class names itself in, as the compiler was given it; empty for
    // the engine's own components.
    std::string_view sourceFile() const { return m_sourceFile; }
    std::type_index type() const { return m_type; }
    bool isBehaviour() const { return m_isBehaviour; }

    std::unique_ptr<Component> create() const;

    const std::vector<FieldInfo>& fields() const { return m_fields; }
    const std::vector<OperationInfo>& operations() const { return m_operations; }
    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    const MessageInfo* message(std::string_view name) const;
    // Objects the component finds by name once alive; its file must hold each one.
    const std::vector<std::string>& lookups() const { return m_lookups; }
    // Objects it finds by name that the game's first scene keeps across scene
    // loads; its file or the first scene must hold each one.
    const std::vector<std::string>& keptLookups() const { return m_keptLookups; }

    // A new field, named and of a kind, reached through `access`; the builder fills in
    // the rest. Made here rather than in each description, which stays small.
    FieldInfo& addField(std::string_view name, FieldKind kind, const FieldAccess& access);
    // The field added last, for the builder's modifiers.
    FieldInfo& lastField() { return m_fields.back(); }
    void addLookup(std::string name) { m_lookups.push_back(std::move(name)); }
    void addKeptLookup(std::string name) { m_keptLookups.push_back(std::move(name)); }
    void addOperation(std::string_view name, ArgumentKind argument, OperationCall call, StoredCall method);
    void addMessage(MessageInfo message) { m_messages.push_back(std::move(message)); }

    const AfterLoad& afterLoad() const { return m_afterLoad; }
    void setAfterLoad(AfterLoad step) { m_afterLoad = std::move(step); }

private:
    std::string m_name;
    std::string_view m_sourceFile;
    std::type_index m_type;
    std::function<std::unique_ptr<Component>()> m_factory;
    bool m_isBehaviour;
    std::vector<FieldInfo> m_fields;
    std::vector<OperationInfo> m_operations;
    std::vector<MessageInfo> m_messages;
    std::vector<std::string> m_lookups;
    std::vector<std::string> m_keptLookups;
    AfterLoad m_afterLoad;
};

}
